// The header walker: finds, many bytes at a time, the header lines whose
// first byte can matter to the article scanner, so that the scanner looks
// at a few lines of each message instead of every one.
#pragma once

#include <cstddef>

namespace tolvane {

// Up to four first bytes of the lines that matter; repeat one to want fewer.
struct TLineMarks {
  char Marks[4];

  [[nodiscard]] bool Has(char c) const {
    return c == Marks[0] || c == Marks[1] || c == Marks[2] || c == Marks[3];
  }
};

// The first line start t in (from, n) of the bytes p[0, n) whose first byte
// is one of `marks`, that is the first t with p[t - 1] a line feed, t - 1 at
// or after `from`, and marks.Has(p[t]); n when there is none. Looks at
// p[from, n) only.
[[nodiscard]] std::size_t NextMarkedLine(const char* p, std::size_t from, std::size_t n, const TLineMarks& marks);

}  // namespace tolvane
