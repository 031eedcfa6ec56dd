// SPDX-License-Identifier: GPL-3.0-or-later
// Dates of mail and news: reading the Date header of an article, and the
// classic form ("Thu Dec 24 17:04:16 2026") that a mailbox's "From " line
// carries, which mail clients look for to tell a message from a body line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// Seconds since 1970-01-01 00:00:00 UTC.
using TUtcSeconds = std::int64_t;

// The moment a Date header value names, converted to UTC: "[Thu,] 24 Dec
// 2026 17:04:16 +0100", with the obsolete forms mail and news still carry
// (two-digit years, zone names such as GMT or EST, no seconds, comments such
// as "(CET)"); a value without a zone is taken as UTC. Nothing when the
// value is no such date or names a day that does not exist.
[[nodiscard]] std::optional<TUtcSeconds> ParseMailDate(std::string_view value);

// Reads Date values one after another as ParseMailDate reads each, in fewer
// steps where a value's day (weekday, day, month and year as written) is
// the one of the value read before, as it mostly is in a file of articles
// in the order they came.
class TMailDateReader {
 public:
  [[nodiscard]] std::optional<TUtcSeconds> Read(std::string_view value);

  // The start of the last value of the common form read, up to the end of
  // its year, as two numbers (the second cut to its length), and the days
  // from 1970-01-01 it names.
  struct TDay {
    std::uint64_t Head = 0;
    std::uint64_t Tail = 0;
    std::int64_t Days = 0;
    bool Known = false;
  };

 private:
  TDay Day_;
};

// `time` in the classic form of a mailbox separator line, in UTC, the day of
// the month padded with a blank: "Thu Dec 24 17:04:16 2026",
// "Mon Jan  4 09:00:00 2027". Years before 1 or after 9999 are clamped.
[[nodiscard]] std::string ClassicDate(TUtcSeconds time);

// True when `line` (a "From " line, with or without its line end) names a
// sender and then carries a classic date: "From a@b Thu Dec 24 17:04:16
// 2026", also with a zone before the year or more text after it, as some
// mail programs write it.
[[nodiscard]] bool HasClassicDate(std::string_view line);

}  // namespace tolvane
