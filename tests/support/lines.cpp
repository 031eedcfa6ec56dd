// SPDX-License-Identifier: GPL-3.0-or-later
#include "lines.h"

#include <gtest/gtest.h>

#include <regex>

namespace tolvane::test {

// Joins and splits text at line feeds, and strips the dates from separator lines for comparison.
// The stripping goes through the splitter, so line ends survive and the pieces rejoin unchanged
// apart from the dates. Both public variants share one routine and differ only in whether an
// undated separator fails the test.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto feed = text.find('\n');
    const std::size_t size = feed == std::string_view::npos ? text.size() : feed + 1;
    lines.emplace_back(text.substr(0, size));
    text.remove_prefix(size);
  }
  return lines;
}

namespace {

std::string StripSeparatorDates(std::string_view folder, bool undatedFails) {
  static const std::regex dated(kDatedSeparatorPattern);
  std::string text;
  for (const std::string& line : SplitLines(folder)) {
    if (!line.starts_with("From ")) {
      text += line;
      continue;
    }
    // The line end is kept out of the match, as the pattern ends at the year, and is put back
    // afterwards.
    const std::size_t end = line.find_last_not_of("\r\n") + 1;
    if (!std::regex_match(line.substr(0, end), dated)) {
      if (undatedFails) ADD_FAILURE() << "separator line without a classic date: " << line;
      text += line;
      continue;
    }
    // The search starts at 5, past "From ", and finds the space after the sender: "From - Thu Dec
    // 24 17:04:16 2026" becomes "From -".
    text += line.substr(0, line.find(' ', 5)) + line.substr(end);
  }
  return text;
}

}  // namespace

std::string WithoutSeparatorDates(std::string_view folder) { return StripSeparatorDates(folder, true); }

std::string WithoutAnySeparatorDates(std::string_view folder) { return StripSeparatorDates(folder, false); }

}  // namespace tolvane::test
