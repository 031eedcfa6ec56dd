// Text as lines, for tests that build or compare line-oriented output.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::test {

// Each text followed by a line feed.
[[nodiscard]] std::string Lines(std::initializer_list<std::string_view> lines);

// The lines of `text`, each with its line feed; a last line without one
// comes as it is.
[[nodiscard]] std::vector<std::string> SplitLines(std::string_view text);

}  // namespace tolvane::test
