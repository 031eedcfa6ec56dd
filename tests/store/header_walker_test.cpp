// The header walker against a plain byte-by-byte search of the same bytes,
// from every kind of start and end, so that its wide steps and the bytes
// left over after them are all covered.
#include "store/header_walker.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tolvane {
namespace {

std::size_t PlainNextMarkedLine(const std::string& bytes, std::size_t from, std::size_t n, const TLineMarks& marks) {
  for (std::size_t i = from; i + 1 < n; ++i) {
    if (bytes[i] == '\n' && marks.Has(bytes[i + 1])) return i + 1;
  }
  return n;
}

TEST(HeaderWalker, FindsTheLinesAPlainSearchFinds) {
  std::mt19937 random(13);
  // Line feeds and marks often, and in runs, so that they meet the ends of
  // the wide steps.
  const std::string alphabet = "\n\n\nFSx#\x01 ";
  const TLineMarks mboxMarks{{'\n', 'F', 'S', 'F'}};
  const TLineMarks newsMarks{{'\n', 'F', 'S', '#'}};
  for (int round = 0; round < 4000; ++round) {
    std::string bytes(random() % 200, 'x');
    for (char& c : bytes) c = random() % 3 == 0 ? alphabet[random() % alphabet.size()] : 'x';
    const std::size_t n = bytes.empty() ? 0 : random() % (bytes.size() + 1);
    const std::size_t from = n == 0 ? 0 : random() % (n + 1);
    for (const TLineMarks& marks : {mboxMarks, newsMarks}) {
      ASSERT_EQ(NextMarkedLine(bytes.data(), from, n, marks), PlainNextMarkedLine(bytes, from, n, marks))
          << "round " << round << ", from " << from << ", n " << n;
    }
  }
}

}  // namespace
}  // namespace tolvane
