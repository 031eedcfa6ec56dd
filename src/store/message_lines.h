// Walks the lines of one message from the reader standing at its start:
// past the separator line (text encodings) or the 4-byte length (binary
// encodings), up to the next separator line, the end of the file, or the
// end of the message's length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/encoding.h"

namespace tolvane {

class TLineReader;

class TMessageLines {
 public:
  TMessageLines(TLineReader& reader, TEncoding encoding);

  // The separator line the message began with; empty for binary messages.
  [[nodiscard]] const std::string& SeparatorLine() const { return Separator_; }

  // The next line of the message, headers and body alike; false at its end.
  // The next message's separator line is left unread.
  bool Next(std::string_view& line);

 private:
  TLineReader& Reader_;
  TEncoding Encoding_;
  bool Binary_;
  std::string Separator_;
  std::uint64_t Remaining_;  // binary: bytes of the message not yet read
};

}  // namespace tolvane
