// SPDX-License-Identifier: GPL-3.0-or-later
// Wide scans over buffered bytes of a message file, many bytes a step: the
// body line counter, and the header walker that finds the header lines the
// article scanner takes. Each comes in the widest form the processor has
// (AVX2, else SSE2, else a byte at a time), chosen once at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace tolvane {

enum class TScanPath {
  Bytes,  // a byte at a time, on every processor
  Sse2,   // 16 bytes a load
  Avx2,   // 32 bytes a load
};

// Whether this processor (and build) runs `path`.
[[nodiscard]] bool ScanPathRuns(TScanPath path);
// The widest path that runs here.
[[nodiscard]] TScanPath WidestScanPath();

// Whether the `readable` bytes at p begin with `separator` (false for an
// empty one), compared in place: a separator is a few bytes, fewer than a
// call to memcmp costs at each of the line starts that are looked at.
[[nodiscard]] inline bool StartsWithSeparator(const char* p, std::size_t readable, std::string_view separator) {
  if (separator.empty() || readable < separator.size()) return false;
  for (std::size_t i = 0; i < separator.size(); ++i) {
    if (p[i] != separator[i]) return false;
  }
  return true;
}
[[nodiscard]] inline bool StartsWithSeparator(std::string_view bytes, std::string_view separator) {
  return StartsWithSeparator(bytes.data(), bytes.size(), separator);
}

struct TLineCount {
  static constexpr std::size_t kNoStop = std::numeric_limits<std::size_t>::max();
  std::uint64_t LineFeeds = 0;
  std::size_t Stop = kNoStop;  // where a separator line starts
};

// Counts the line feeds in p[0, n). With a separator, stops at the first
// line start p[i + 1] after a line feed at i < n whose bytes begin with it,
// and counts the line feeds before it; p[0] itself is not looked at.
// `readable` (at least n) bytes from p on may be looked at.
[[nodiscard]] TLineCount CountLines(const char* p, std::size_t n, std::size_t readable, std::string_view separator,
                                    TScanPath path = WidestScanPath());

// Up to four first bytes of the lines that matter; repeat one to want fewer.
struct TLineMarks {
  char Marks[4];

  [[nodiscard]] bool Has(char c) const { return c == Marks[0] || c == Marks[1] || c == Marks[2] || c == Marks[3]; }
};

// The first bytes of the header lines the article scanner takes: the line
// feed of the blank line, F and S (From:, Subject:) and the separator's.
[[nodiscard]] TLineMarks HeaderMarks(std::string_view separator);

// The article scanner's header walker: the first line start t of p[0, n)
// whose line feed p[t - 1] stands at or after `from` and whose line is one
// the scanner takes: the blank line, a line that begins with `separator`
// (when it is not empty), "From: " or "Subject: ", or a line that begins
// with one of their first bytes less than 9 bytes before n, which only the
// caller can tell. n when there is none. Looks at p[from, n) only.
[[nodiscard]] std::size_t NextHeaderLine(const char* p, std::size_t from, std::size_t n, std::string_view separator,
                                         TScanPath path = WidestScanPath());

// The scans of one path, called through with no choice of path on each
// call, for callers that make many short scans.
struct TScanLoops {
  TLineCount (*CountLines)(const char* p, std::size_t n, std::size_t readable, std::string_view separator);
  std::size_t (*NextHeaderLine)(const char* p, std::size_t from, std::size_t n, std::string_view separator);
};
[[nodiscard]] const TScanLoops& ScanLoopsOf(TScanPath path);

}  // namespace tolvane
