// SPDX-License-Identifier: GPL-3.0-or-later
// The display file of the article windows: reading it whole for the text
// control, and turning its bytes into the characters a reader expects.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

// The largest display file the text control takes, in bytes; a longer one
// goes to the external viewer.
inline constexpr std::size_t kMaxDisplayBytes = 32766;

// The display file's bytes, read in one read when it is a regular file of 1
// to kMaxDisplayBytes bytes. Problems: CannotOpen when it cannot be opened
// or is not a regular file, BadFormat when its length is outside that
// window, CannotRead when the read fails or gives fewer bytes than the
// length.
TResultOf<std::string> ReadDisplayFile(const std::string& path);

// The charset named by the Content-Type header of the header part of
// `bytes` (the lines before the first empty line), without quotes; empty
// when there is none.
[[nodiscard]] std::string DeclaredCharset(std::string_view bytes);

// `bytes` made UTF-8 for the reader, line ends as they are. In the charset
// a label names (CharsetOfLabel: every label browsers know, and the names
// mail uses besides), each sequence that is no character of it as one
// U+FFFD, counted; with no label, or one that names no charset the
// converter knows, every valid UTF-8 sequence as UTF-8 and every other byte
// as Windows-1252.
struct TCharsetText {
  std::string Utf8;
  bool UnknownCharset = false;  // `charset` names no charset the converter knows
  std::size_t Replaced = 0;     // sequences shown as U+FFFD
};
[[nodiscard]] TCharsetText TextInCharset(std::string_view bytes, std::string_view charset);

// Header lines as they stand made UTF-8: ASCII without an escape as it is;
// in `charset` when they are wholly valid in it, otherwise as undeclared text (valid UTF-8 as it is, every
// other byte as Windows-1252), since mailers write raw header bytes in
// whatever charset they like.
[[nodiscard]] std::string HeaderBytesAsUtf8(std::string_view bytes, std::string_view charset);

// CR LF pairs made line feeds; a lone CR stays.
[[nodiscard]] std::string LineFeedsOnly(std::string text);

// Header lines with the RFC 2047 encoded-words of every header decoded, a
// header and its continuation lines at once; the lines stay as they are.
[[nodiscard]] std::string DecodeHeaderLines(std::string_view lines);

// The text of an extracted article as UTF-8 for the text control: decoded
// by the declared charset when the bytes are valid in it; otherwise every
// valid UTF-8 sequence as UTF-8 and every other byte as Windows-1252. CR LF
// pairs become line feeds, and every header's encoded-words are decoded.
// For text that is not MIME-parsed: notices, and articles without a header.
[[nodiscard]] std::string DisplayText(std::string_view bytes);

}  // namespace tolvane
