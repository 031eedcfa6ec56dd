// SPDX-License-Identifier: GPL-3.0-or-later
// Walks the lines of one indexed message from the reader standing at its
// start: past the separator line (text encodings) or the 4-byte length
// (binary encodings), up to the next separator line, the end of the file,
// or the end of the bytes the message had when it was indexed, whichever
// comes first. A copy never reads past that end, so it cannot read what it
// appends to the same file. A line longer than kMaxLinePiece comes in
// pieces, so no line of any length needs to be held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "store/index/encoding.h"

namespace tolvane {

class TLineReader;
struct TArticle;

// The longest piece of a line that Next gives at once.
inline constexpr std::size_t kMaxLinePiece = 256 * 1024;

class TMessageLines {
 public:
  // `format` is the encoding of the area whose file holds the message.
  TMessageLines(TLineReader& reader, TEncoding format, const TArticle& article);

  // The separator line the message began with, or its first piece when it
  // is longer (Next then gives the rest); empty for binary messages.
  [[nodiscard]] const std::string& SeparatorLine() const { return Separator_; }

  // The next line of the message, headers and body alike, or the next
  // piece of a long one; false at its end. The next message's separator
  // line is left unread.
  bool Next(std::string_view& line);
  // Like Next, but as many whole lines at once as the reader holds (up to
  // kMaxLinePiece bytes, never past the next separator line), for a copy
  // that takes every line as it is; a long line still comes in pieces.
  bool NextLines(std::string_view& lines);

  // Whether what Next gave last starts a line; false for the later pieces
  // of a long line, which only a line start's rules (a separator, ">From ",
  // a quote prefix, a header name) must not be applied to.
  [[nodiscard]] bool LineStart() const { return LineStart_; }
  // Whether the message starts where the reader stood as it was indexed:
  // with a separator line (text encodings), or with the length it was
  // indexed with (binary encodings). An offset into a file rewritten since
  // may land anywhere; then Next gives nothing and the message is not
  // whole, so no copy is made from there.
  [[nodiscard]] bool StartsWhereIndexed() const { return StartsWhereIndexed_; }
  // Once Next has said there is no more: whether every byte the message
  // was indexed with was read (a message of unknown length always is). A
  // file cut or rewritten since it was indexed ends the message early.
  [[nodiscard]] bool Whole() const {
    return StartsWhereIndexed_ && (Remaining_ == 0 || Remaining_ == std::numeric_limits<std::uint64_t>::max());
  }

 private:
  TLineReader& Reader_;
  TEncoding Encoding_;
  std::string Separator_;
  std::uint64_t Remaining_;  // bytes of the message not yet read
  bool StartsWhereIndexed_ = false;
  bool LineStart_ = true;  // the last piece given starts a line
  bool MidLine_ = false;   // the next byte to read is inside a line

  // Reads the next piece within the message; false at its end.
  bool NextPiece(std::string_view& piece);
};

}  // namespace tolvane
