// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the charsets articles and headers declare, made UTF-8 for the
// reader: UTF-8 checked as it stands, everything else through iconv.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// The length of the well-formed UTF-8 sequence at the start of `bytes`
// (no overlong forms, surrogates or code points beyond Unicode), or 0 when
// none starts there.
[[nodiscard]] std::size_t Utf8SequenceLength(std::string_view bytes);

// The length of the longest leading part of `bytes` that is whole, valid
// UTF-8 characters.
[[nodiscard]] std::size_t ValidUtf8Prefix(std::string_view bytes);

// The number of leading bytes of `text` that fit in `limit` bytes without
// splitting a UTF-8 character.
[[nodiscard]] std::size_t CutOnCharacter(std::string_view text, std::size_t limit);

// True when a C1 control character (U+0080 to U+009F) in UTF-8 starts at
// `at`: terminals take some of them as CSI or OSC, as they do ESC.
[[nodiscard]] constexpr bool IsC1ControlAt(std::string_view text, std::size_t at) {
  return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xC2 &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

// Makes UTF-8 text safe to show on one line: every ASCII control character
// (C0 and DEL: a tab, a line feed, an escape) and every C1 one (U+0080 to
// U+009F, which terminals may take as CSI or OSC) becomes one blank.
void BlankControls(std::string& utf8);

// Appends the code point `c` as UTF-8; no character (0), a surrogate or a
// value past Unicode as U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

// Valid UTF-8 as it stands, every other byte as Windows-1252: the reading
// of text whose charset is not declared.
[[nodiscard]] std::string Utf8OrWindows1252(std::string_view bytes);

// Every byte as Windows-1252 (its five undefined bytes as the C1 controls
// of the same value).
[[nodiscard]] std::string Windows1252(std::string_view bytes);

// The charset a label that mail declares stands for, as browsers read
// labels: the label table of the WHATWG Encoding Standard (ASCII blanks
// around it ignored, any letter case; "gb2312" and "gbk" as GB18030,
// "iso-8859-1" and "us-ascii" as windows-1252, "ks_c_5601-1987" as CP949,
// "iso-8859-8-i" as ISO-8859-8), with the names mail uses that the table
// lacks ("latin-1", "cp-850", every name of UTF-7). The result is the name
// the converter takes. A label that is not in the table is given as
// written, blanks trimmed: the Standard's "replacement" labels among them
// ("iso-2022-kr", "iso-2022-cn"), which the converter reads.
[[nodiscard]] std::string_view CharsetOfLabel(std::string_view label);

struct TConverted {
  std::string Utf8;
  std::size_t Used = 0;      // leading bytes of the input that were converted before the first fault
  std::size_t Replaced = 0;  // sequences shown as U+FFFD (DecodeInCharset)
};

// `bytes` in the charset `label` names (CharsetOfLabel) as UTF-8, as far as
// they are whole, valid characters in it; nothing for a charset the
// converter does not know or a name that is no charset name (iconv's "//"
// suffixes among them).
[[nodiscard]] std::optional<TConverted> ConvertToUtf8(std::string_view label, std::string_view bytes);

// The same, reading on past faults: every sequence that is no character of
// the charset, and a sequence cut short at the end, becomes one U+FFFD,
// counted in Replaced. Used is then the whole input.
[[nodiscard]] std::optional<TConverted> DecodeInCharset(std::string_view label, std::string_view bytes);

}  // namespace tolvane
