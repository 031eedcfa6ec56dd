// SPDX-License-Identifier: GPL-3.0-or-later
// The five message-file layouts, selected by the first encoding letter of an
// area: `u` ("#! rnews " lines), `m` ("From " lines), `M` (four Ctrl-A
// characters), `b` and `B` (a 4-byte big-endian length before each message).
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane {

// The message-file encoding an area's first encoding letter selects.
enum class TEncoding {
  Rnews,       // `u`: news, each message after a "#! rnews " line
  Mbox,        // `m`: mail, each message from a "From " line on
  Mmdf,        // `M`: mail between lines of four Ctrl-A characters
  BinaryMail,  // `b`: mail, each message after its 4-byte length
  BinaryNews,  // `B`: news, each message after its 4-byte length
  Unknown,     // any other letter: the file opens, no line starts a message
};

enum class TLayout {
  Separated,  // each message starts with a separator line
  Binary,     // each message follows its 4-byte length
  Unknown,    // no line is ever a separator line
};

// The encoding selected by the first of `letters` (Unknown when empty).
[[nodiscard]] TEncoding EncodingOf(std::string_view letters);

[[nodiscard]] TLayout LayoutOf(TEncoding encoding);

// True for the news encodings `u` and `B`, whose areas take follow-ups.
[[nodiscard]] bool IsNewsEncoding(TEncoding encoding);

// The text a separator line begins with, or empty for binary and unknown
// encodings.
[[nodiscard]] std::string_view SeparatorOf(TEncoding encoding);

// True if `line` is a separator line of the encoding.
[[nodiscard]] bool IsMessageStart(TEncoding encoding, std::string_view line);

// The 4-byte big-endian length of a binary message.
[[nodiscard]] std::uint32_t DecodeLength(const unsigned char bytes[4]);

}  // namespace tolvane
