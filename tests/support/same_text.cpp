// SPDX-License-Identifier: GPL-3.0-or-later
#include "same_text.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tolvane::test {
namespace {

// Bytes shown on each side of the first difference.
constexpr std::size_t kAround = 40;

// The bytes of `text` from `from`, at most 2 * kAround of them, with
// controls and bytes past ASCII escaped.
std::string Excerpt(std::string_view text, std::size_t from) {
  std::string shown;
  for (const char c : text.substr(std::min(from, text.size()), 2 * kAround)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      shown += "\\n";
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace

::testing::AssertionResult SameText(std::string_view actual, std::string_view expected) {
  const auto differs = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  if (differs.first == actual.end() && differs.second == expected.end()) return ::testing::AssertionSuccess();
  const auto at = static_cast<std::size_t>(differs.first - actual.begin());
  const std::size_t from = at > kAround ? at - kAround : 0;
  return ::testing::AssertionFailure() << "the texts differ: " << actual.size() << " bytes against " << expected.size()
                                       << " expected, first at offset " << at << "\n  from offset " << from
                                       << ", actual:   \"" << Excerpt(actual, from) << "\"\n  from offset " << from
                                       << ", expected: \"" << Excerpt(expected, from) << "\"";
}

}  // namespace tolvane::test
