// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/text/mime/html_text.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "common/ascii_text.h"
#include "store/text/charsets.h"

namespace tolvane {
namespace {

[[nodiscard]] bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 40> kEntities = {{
    {"eacute", 0xE9},  {"egrave", 0xE8},  {"ecirc", 0xEA},   {"aacute", 0xE1},   {"agrave", 0xE0},  {"acirc", 0xE2},
    {"auml", 0xE4},    {"ouml", 0xF6},    {"uuml", 0xFC},    {"Auml", 0xC4},     {"Ouml", 0xD6},    {"Uuml", 0xDC},
    {"szlig", 0xDF},   {"ccedil", 0xE7},  {"ntilde", 0xF1},  {"oacute", 0xF3},   {"iacute", 0xED},  {"uacute", 0xFA},
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},      {"apos", '\''},    {"nbsp", 0xA0},
    {"copy", 0xA9},    {"reg", 0xAE},     {"trade", 0x2122}, {"hellip", 0x2026}, {"mdash", 0x2014}, {"ndash", 0x2013},
    {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C}, {"rdquo", 0x201D},  {"euro", 0x20AC},  {"laquo", 0xAB},
    {"raquo", 0xBB},   {"middot", 0xB7},  {"bull", 0x2022},  {"shy", 0xAD},
}};

// The character of the reference at the start of `text` ("&amp;", "&#233;",
// "&#xE9;") and its length, or 0 when none starts there.
std::size_t Reference(std::string_view text, std::uint32_t& character) {
  const std::size_t end = text.find(';');
  if (end == std::string_view::npos || end < 2 || end > 12) return 0;
  const std::string_view body = text.substr(1, end - 1);
  if (body[0] == '#') {
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    std::uint32_t value = 0;
    for (const char c : digits) {
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (hex && AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f') digit = AsciiLower(c) - 'a' + 10;
      if (digit < 0) return 0;
      value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
      if (value > 0x10FFFF) value = 0x110000;  // stays out of range, never wraps
    }
    character = value;
    return end + 1;
  }
  for (const auto& [name, value] : kEntities) {
    if (body == name) {
      character = value;
      return end + 1;
    }
  }
  return 0;
}

// What a tag does to the lines of the text.
enum class TBreak { None, Line, Newline, Paragraph };

[[nodiscard]] TBreak BreakOf(std::string_view name, bool closing) {
  const auto any = [name](std::initializer_list<std::string_view> tags) {
    for (const std::string_view tag : tags) {
      if (name == tag) return true;
    }
    return false;
  };
  if (any({"p", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "table", "blockquote", "pre", "hr"})) {
    return TBreak::Paragraph;
  }
  if (closing) return name == "div" ? TBreak::Line : TBreak::None;
  if (name == "br") return TBreak::Newline;
  if (any({"div", "li", "tr", "dt", "dd"})) return TBreak::Line;
  return TBreak::None;
}

// Builds the text: blanks collapsed, at most one empty line in a row.
class TTextBuilder {
 public:
  void Space() { PendingSpace_ = !Text_.empty() && Text_.back() != '\n'; }
  void Break(TBreak kind) {
    PendingSpace_ = false;
    if (kind == TBreak::None || Text_.empty()) return;
    const bool atLineStart = Text_.back() == '\n';
    const bool afterEmptyLine = atLineStart && (Text_.size() < 2 || Text_[Text_.size() - 2] == '\n');
    if (!atLineStart) Text_ += '\n';
    if ((kind == TBreak::Paragraph || (kind == TBreak::Newline && atLineStart)) && !afterEmptyLine) Text_ += '\n';
  }
  void Add(std::string_view text) {
    if (PendingSpace_) Text_ += ' ';
    PendingSpace_ = false;
    Text_ += text;
  }
  std::string Finish() {
    while (!Text_.empty() && Text_.back() == '\n') Text_.pop_back();
    if (!Text_.empty()) Text_ += '\n';
    return std::move(Text_);
  }

 private:
  std::string Text_;
  bool PendingSpace_ = false;
};

// The position after the closing tag `</name ...>` from `from` on, or the end.
std::size_t SkipPast(std::string_view html, std::size_t from, std::string_view name) {
  for (std::size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
    if (EqualIgnoringAsciiCase(html.substr(at + 2, name.size()), name)) {
      const std::size_t close = html.find('>', at);
      return close == std::string_view::npos ? html.size() : close + 1;
    }
  }
  return html.size();
}

}  // namespace

std::string HtmlText(std::string_view html) {
  TTextBuilder text;
  std::size_t at = 0;
  while (at < html.size()) {
    const char c = html[at];
    if (c == '<') {
      if (html.substr(at, 4) == "<!--") {
        const std::size_t end = html.find("-->", at + 4);
        at = end == std::string_view::npos ? html.size() : end + 3;
        continue;
      }
      std::size_t nameStart = at + 1;
      const bool closing = nameStart < html.size() && html[nameStart] == '/';
      if (closing) ++nameStart;
      std::size_t nameEnd = nameStart;
      while (nameEnd < html.size() &&
             ((html[nameEnd] >= 'a' && html[nameEnd] <= 'z') || (html[nameEnd] >= 'A' && html[nameEnd] <= 'Z') ||
              (html[nameEnd] >= '0' && html[nameEnd] <= '9'))) {
        ++nameEnd;
      }
      if (nameEnd == nameStart && html.substr(nameStart, 1) != "!" && html.substr(nameStart, 1) != "?") {
        text.Add("<");  // a lone "<" is text
        ++at;
        continue;
      }
      std::string name;
      for (std::size_t i = nameStart; i < nameEnd; ++i) name += AsciiLower(html[i]);
      // The tag ends at the first ">" outside quotes.
      std::size_t end = nameEnd;
      char quote = 0;
      while (end < html.size() && (quote != 0 || html[end] != '>')) {
        if (quote == 0 && (html[end] == '"' || html[end] == '\'')) {
          quote = html[end];
        } else if (quote != 0 && html[end] == quote) {
          quote = 0;
        }
        ++end;
      }
      at = end < html.size() ? end + 1 : html.size();
      if (!closing && (name == "script" || name == "style" || name == "head" || name == "title")) {
        at = SkipPast(html, at, name);
      } else {
        text.Break(BreakOf(name, closing));
      }
      continue;
    }
    if (IsSpace(c)) {
      text.Space();
      ++at;
      continue;
    }
    if (c == '&') {
      std::uint32_t character = 0;
      if (const std::size_t length = Reference(html.substr(at), character); length > 0) {
        std::string decoded;
        AppendUtf8(decoded, character == 0xA0 ? ' ' : character);
        text.Add(decoded);
        at += length;
        continue;
      }
    }
    std::size_t run = at + 1;
    while (run < html.size() && html[run] != '<' && html[run] != '&' && !IsSpace(html[run])) ++run;
    text.Add(html.substr(at, run - at));
    at = run;
  }
  return text.Finish();
}

}  // namespace tolvane
