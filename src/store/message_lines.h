// Walks the lines of one indexed message from the reader standing at its
// start: past the separator line (text encodings) or the 4-byte length
// (binary encodings), up to the next separator line, the end of the file,
// or the end of the bytes the message had when it was indexed, whichever
// comes first. A copy never reads past that end, so it cannot read what it
// appends to the same file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/encoding.h"

namespace tolvane {

class TLineReader;
struct TArticle;

class TMessageLines {
 public:
  // `format` is the encoding of the area whose file holds the message.
  TMessageLines(TLineReader& reader, TEncoding format, const TArticle& article);

  // The separator line the message began with; empty for binary messages.
  [[nodiscard]] const std::string& SeparatorLine() const { return Separator_; }

  // The next line of the message, headers and body alike; false at its end.
  // The next message's separator line is left unread.
  bool Next(std::string_view& line);

 private:
  TLineReader& Reader_;
  TEncoding Encoding_;
  std::string Separator_;
  std::uint64_t Remaining_;  // bytes of the message not yet read
};

}  // namespace tolvane
