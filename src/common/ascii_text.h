// SPDX-License-Identifier: GPL-3.0-or-later
// Letter case and blanks of ASCII text, the way every file format of the
// program compares names and trims values: bytes outside A-Z and a-z are
// never folded, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

[[nodiscard]] constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
[[nodiscard]] constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// True when `a` and `b` differ at most in the letter case of ASCII letters.
[[nodiscard]] constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// True when `text` starts with `prefix`, ASCII letter case aside.
[[nodiscard]] constexpr bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// True when `part` stands anywhere in `text`, ASCII letter case aside; an
// empty part stands everywhere.
[[nodiscard]] constexpr bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  if (part.size() > text.size()) return false;
  const char first = AsciiLower(part.front());
  const std::string_view rest = part.substr(1);
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (AsciiLower(text[at]) == first && EqualIgnoringAsciiCase(text.substr(at + 1, rest.size()), rest)) return true;
  }
  return false;
}

// `text` with every ASCII capital letter made small: the form names are
// compared in when their letter case does not count.
[[nodiscard]] inline std::string AsciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = AsciiLower(c);
  return lowered;
}

// True when `text` ends with `suffix`, ASCII letter case aside.
[[nodiscard]] constexpr bool EndsWithIgnoringAsciiCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

// A blank: a space or a tab, what header and INI syntax skip.
[[nodiscard]] constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// An ASCII control character: C0 (below 0x20) or DEL.
[[nodiscard]] constexpr bool IsAsciiControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// `text` without the blanks (spaces and tabs) at either end.
[[nodiscard]] constexpr std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace tolvane
