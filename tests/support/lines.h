// SPDX-License-Identifier: GPL-3.0-or-later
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

// A folder's separator line as mail clients require it: "From", the sender
// word, and the classic date ("Thu Dec 24 17:04:16 2026"), without its
// line end.
inline constexpr const char* kDatedSeparatorPattern =
    R"(^From \S+ (Mon|Tue|Wed|Thu|Fri|Sat|Sun) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ \d]\d \d\d:\d\d:\d\d \d{4}$)";

// `folder` with the date taken off every separator line (every line that
// begins with "From "), for comparing entries whose date is the time of
// saving; a separator line that does not match kDatedSeparatorPattern fails
// the test and stays as it is.
[[nodiscard]] std::string WithoutSeparatorDates(std::string_view folder);

// The same for the expected side of such a comparison, where separator lines
// without a date are fine.
[[nodiscard]] std::string WithoutAnySeparatorDates(std::string_view folder);

}  // namespace tolvane::test
