// The five message-file layouts, selected by the first encoding letter of an
// area: `u` ("#! rnews " lines), `m` ("From " lines), `M` (four Ctrl-A
// characters), `b` and `B` (a 4-byte big-endian length before each message).
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane {

enum class TLayout {
  Separated,  // each message starts with a separator line
  Binary,     // each message follows its 4-byte length
  Unknown,    // no line is ever a separator line
};

[[nodiscard]] TLayout LayoutOf(char encoding);

// The text a separator line begins with, or empty for binary and unknown
// encodings.
[[nodiscard]] std::string_view SeparatorOf(char encoding);

// True if `line` is a separator line of the encoding.
[[nodiscard]] bool IsMessageStart(char encoding, std::string_view line);

// The 4-byte big-endian length of a binary message.
[[nodiscard]] std::uint32_t DecodeLength(const unsigned char bytes[4]);

}  // namespace tolvane
