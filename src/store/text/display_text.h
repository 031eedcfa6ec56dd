// SPDX-License-Identifier: GPL-3.0-or-later
// The display file of the article windows: reading it whole for the text
// control, and turning its bytes into the characters a reader expects.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

// The largest display file the text control takes, in bytes (16 MB); a
// longer one goes to the external viewer.
inline constexpr std::size_t kMaxDisplayBytes = std::size_t{16} << 20;
// The longest line it takes: the text control lays a line out whole, in
// time that grows with the square of its length (a line of a megabyte
// takes seconds), so a longer one goes to the viewer too.
inline constexpr std::size_t kMaxDisplayLineBytes = std::size_t{64} << 10;

// The display file's bytes, read in one read when it is a regular file of 1
// to kMaxDisplayBytes bytes with no line longer than kMaxDisplayLineBytes.
// Problems: CannotOpen when it cannot be opened or is not a regular file,
// BadFormat when its length or a line is outside those bounds (the text
// then says so as a reader would: "the article has no text", "its text is
// 17.2 MB, more than the window shows (16.0 MB)", "it has a line of 1.0 MB,
// longer than the window shows (64.0 KB)"),
// CannotRead when the read fails or gives fewer bytes than the length.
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

// The headers a reader is shown by default, in the order they are shown.
inline constexpr std::string_view kShortHeaderNames[] = {"From",     "To",      "Cc",   "Newsgroups",  "Followup-To",
                                                         "Reply-To", "Subject", "Date", "Organization"};

// A display text with its header block cut to kShortHeaderNames: each of
// those headers (every instance, in the article's order) unfolded onto one
// line, the blanks of each fold made one space, in the order of the list;
// every other header line and a mailbox separator line left out. The body
// stays as it is. A text whose first lines are not header lines (a notice,
// an article without a header) is given back whole.
[[nodiscard]] std::string ShortHeaders(std::string_view display);

}  // namespace tolvane
