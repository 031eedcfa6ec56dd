// SPDX-License-Identifier: GPL-3.0-or-later
// The text finder against a plain search over texts of every length around
// its sixteen-place steps, with letters, the bytes that differ from letters
// only in bit 0x20, and bytes outside ASCII.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "common/ascii_text.h"
#include "common/text_finder.h"

namespace tolvane {
namespace {

std::size_t PlainFind(std::string_view haystack, std::string_view text, bool matchCase) {
  const auto equal = [&](char a, char b) { return matchCase ? a == b : AsciiLower(a) == AsciiLower(b); };
  const auto at = std::search(haystack.begin(), haystack.end(), text.begin(), text.end(), equal);
  return at == haystack.end() && !text.empty() ? std::string_view::npos
                                               : static_cast<std::size_t>(at - haystack.begin());
}

TEST(TextFinder, AgreesWithAPlainSearch) {
  std::mt19937 random(5);
  const std::string alphabet = "aAbB@`[{zZ\xc3\xa9 ";
  const auto text = [&](std::size_t size) {
    std::string made;
    for (std::size_t i = 0; i < size; ++i) made += alphabet[random() % alphabet.size()];
    return made;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string needle = text(1 + random() % 4);
    const std::string haystack = text(random() % 70);
    const bool matchCase = random() % 2 == 0;
    const TTextFinder finder(needle, matchCase);
    ASSERT_EQ(finder.Find(haystack), PlainFind(haystack, needle, matchCase))
        << "'" << needle << "' in '" << haystack << "', match case " << matchCase;
  }
}

TEST(TextFinder, Edges) {
  EXPECT_EQ(TTextFinder("", false).Find("abc"), 0u);
  EXPECT_EQ(TTextFinder("abc", false).Find("ab"), std::string_view::npos);
  // The last place of a long text, past every whole step.
  const std::string longText = std::string(100, 'x') + "Tea";
  EXPECT_EQ(TTextFinder("TEA", false).Find(longText), 100u);
  EXPECT_EQ(TTextFinder("TEA", true).Find(longText), std::string_view::npos);
  EXPECT_TRUE(TTextFinder("re: t", false).StartOf("Re: Tea"));
  EXPECT_FALSE(TTextFinder("Ünï", false).In("ünï"));  // case counts outside ASCII
  EXPECT_TRUE(TTextFinder("Ünï", false).HasNonAscii());
}

}  // namespace
}  // namespace tolvane
