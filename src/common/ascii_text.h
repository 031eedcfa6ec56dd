// Letter case and blanks of ASCII text, the way every file format of the
// program compares names and trims values: bytes outside A-Z and a-z are
// never folded, whatever the locale.
#pragma once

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
  if (part.size() > text.size()) return false;
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (EqualIgnoringAsciiCase(text.substr(at, part.size()), part)) return true;
  }
  return false;
}

// `text` without the blanks (spaces and tabs) at either end.
[[nodiscard]] constexpr std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace tolvane
