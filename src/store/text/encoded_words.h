// SPDX-License-Identifier: GPL-3.0-or-later
// Header text that carries RFC 2047 encoded-words ("=?UTF-8?Q?Gr=C3=BC=C3=9Fe?=",
// "=?ISO-8859-1?B?R3L832U=?="), decoded into UTF-8: the one decoder of the
// list (whose author and subject are decoded when indexed, so the order
// compares what the sender meant), the article window and the quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// `text` with every encoded-word replaced by its text in UTF-8. A word is
// "=?" charset ["*" language] "?" encoding "?" encoded-text "?=": the
// encoding is Q ("_" a blank, "=XX" a byte in hex) or B (base64), in either
// letter case; the charset, in any letter case, is anything iconv converts
// (UTF-8, ISO-8859-x, Windows-125x, KOI8-R, ...); a language after "*" is
// ignored. Words that follow each other with only blanks, tabs or line
// breaks between them are joined without that white space, and a character
// split between two such words of one charset comes out whole. A word in an
// unknown charset, with bad Q or base64 text, another encoding letter, no
// closing "?=", or bytes its charset does not allow, is left as written, as
// is all text outside the words. Control characters that a word decodes to
// (a line feed, say) become blanks, so a decoded value stays one line.
[[nodiscard]] std::string DecodeEncodedWords(std::string_view text);

// The same for text that was cut short and may end inside an encoded-word,
// like a header value cut where indexing stops looking: of that last, unfinished word, the
// leading whole characters it decodes to are shown and the rest of it stays
// as written, starting at the first escape or base64 group that is not shown
// whole. The decoded text therefore never ends in part of a character.
[[nodiscard]] std::string DecodeCutEncodedWords(std::string_view text);

// A header value as the list and the attribution line of a reply show it:
// undeclared 8-bit bytes as UTF-8 where valid, else as Windows-1252, then
// its encoded-words decoded.
[[nodiscard]] std::string DecodeHeaderValue(std::string_view value);

// True when `text` may hold an encoded-word, so plain text skips decoding.
[[nodiscard]] inline bool HasEncodedWord(std::string_view text) { return text.find("=?") != std::string_view::npos; }

}  // namespace tolvane
