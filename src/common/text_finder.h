// SPDX-License-Identifier: GPL-3.0-or-later
// Finding one text in many: the text prepared once (lowered when letter
// case does not count), then a scan that looks at its first and last bytes
// sixteen places at a time and compares the rest only where both agree.
// Letter case counts, when it does not, only outside ASCII, as in every
// search of the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

class TTextFinder {
 public:
  TTextFinder(std::string_view text, bool matchCase);

  // Whether the text stands in `haystack`; an empty text stands everywhere.
  [[nodiscard]] bool In(std::string_view haystack) const { return Find(haystack) != std::string_view::npos; }
  // Where it first stands in `haystack`, or npos.
  [[nodiscard]] std::size_t Find(std::string_view haystack) const;
  // Whether `haystack` starts with the text.
  [[nodiscard]] bool StartOf(std::string_view haystack) const;

  [[nodiscard]] bool MatchCase() const { return MatchCase_; }
  // Whether the text holds a byte outside ASCII.
  [[nodiscard]] bool HasNonAscii() const { return NonAscii_; }
  // Whether it holds a blank, a tab or a line end.
  [[nodiscard]] bool HasBlank() const { return Text_.find_first_of(" \t\r\n") != std::string::npos; }

 private:
  [[nodiscard]] bool EqualAt(const char* at) const;

  std::string Text_;  // lowered when case does not count
  bool MatchCase_;
  bool NonAscii_ = false;
  // The first and last bytes, and whether each is a letter whose case is
  // to be ignored (compared with bit 0x20 set).
  unsigned char First_ = 0;
  unsigned char Last_ = 0;
  bool FoldFirst_ = false;
  bool FoldLast_ = false;
};

}  // namespace tolvane
