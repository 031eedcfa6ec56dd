// SPDX-License-Identifier: GPL-3.0-or-later
// HTML made text with libxml2's HTML parser (recovering from broken markup,
// never touching the network) and a walk of the tree it builds: block
// elements break lines, inline ones keep the text flowing, blanks collapse
// as a browser collapses them, preformatted text stays as it stands.
#include "store/text/mime/html_text.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>

#include "common/ascii_text.h"
#include "store/text/charsets.h"
#include "store/text/mime/html_entities.h"

namespace tolvane {
namespace {

[[nodiscard]] bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

[[nodiscard]] bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (const std::string_view each : names) {
    if (name == each) return true;
  }
  return false;
}

// What an element does to the lines of the text.
enum class TBreak { None, Line, Paragraph };

[[nodiscard]] TBreak BreakOf(std::string_view name) {
  if (IsOneOf(name, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "dl", "table", "blockquote", "pre", "hr"})) {
    return TBreak::Paragraph;
  }
  if (IsOneOf(name, {"div",      "li",         "tr",      "dt",     "dd",     "address", "center", "form",
                     "fieldset", "section",    "article", "header", "footer", "nav",     "aside",  "main",
                     "figure",   "figcaption", "caption", "tbody",  "thead",  "tfoot",   "body",   "html"})) {
    return TBreak::Line;
  }
  return TBreak::None;
}

// Builds the text: blanks collapsed, at most one empty line in a row.
class TTextBuilder {
 public:
  void Space() { PendingSpace_ = !Text_.empty() && Text_.back() != '\n' && Text_.back() != '\t'; }
  void Break(TBreak kind) {
    if (kind == TBreak::None) return;  // an inline tag: the blanks around it stay
    PendingSpace_ = false;
    if (Text_.empty()) return;
    const bool atLineStart = Text_.back() == '\n';
    const bool afterEmptyLine = atLineStart && (Text_.size() < 2 || Text_[Text_.size() - 2] == '\n');
    if (!atLineStart) Text_ += '\n';
    if (kind == TBreak::Paragraph && !afterEmptyLine) Text_ += '\n';
  }
  // A line break of its own (br): a second one in a row leaves an empty line.
  void NewLine() {
    PendingSpace_ = false;
    Text_ += '\n';
  }
  void Tab() {
    PendingSpace_ = false;
    if (!Text_.empty() && Text_.back() != '\n') Text_ += '\t';
  }
  // Text as it is (inside pre).
  void AddAsItStands(std::string_view text) {
    if (PendingSpace_) Text_ += ' ';
    PendingSpace_ = false;
    Text_ += text;
  }
  // Text with its runs of blanks collapsed to one.
  void AddFlowing(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
      if (IsSpace(text[at])) {
        Space();
        ++at;
        continue;
      }
      std::size_t run = at;
      while (run < text.size() && !IsSpace(text[run])) ++run;
      AddAsItStands(text.substr(at, run - at));
      at = run;
    }
  }
  [[nodiscard]] bool EndsWith(std::string_view text) const { return std::string_view(Text_).ends_with(text); }
  std::string Finish() {
    while (!Text_.empty() && (Text_.back() == '\n' || Text_.back() == ' ' || Text_.back() == '\t')) Text_.pop_back();
    if (!Text_.empty()) Text_ += '\n';
    return std::move(Text_);
  }

 private:
  std::string Text_;
  bool PendingSpace_ = false;
};

// `html` with the references libxml2 would not read as a browser does
// written as numeric ones: HTML5's names it lacks ("&check;"), and the
// numbers 128 to 159, which browsers read as Windows-1252 ("&#150;", a
// dash).
[[nodiscard]] std::string BrowserReferences(std::string_view html) {
  std::string out;
  out.reserve(html.size());
  std::size_t at = 0;
  while (at < html.size()) {
    const std::size_t amp = html.find('&', at);
    if (amp == std::string_view::npos) break;
    out.append(html.substr(at, amp - at));
    at = amp + 1;
    std::size_t end = at;
    const bool numeric = end < html.size() && html[end] == '#';
    if (numeric) {
      ++end;
      const bool hex = end < html.size() && (html[end] == 'x' || html[end] == 'X');
      if (hex) ++end;
      const std::size_t digits = end;
      std::uint32_t value = 0;
      while (end < html.size() && end - digits < 8) {
        const char c = AsciiLower(html[end]);
        const int digit = c >= '0' && c <= '9' ? c - '0' : (hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1);
        if (digit < 0) break;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        ++end;
      }
      if (end > digits && value >= 0x80 && value <= 0x9F) {
        // The byte read as Windows-1252, as the undeclared text is.
        const std::string character = Windows1252(std::string(1, static_cast<char>(value)));
        out += character;
        at = end < html.size() && html[end] == ';' ? end + 1 : end;
        continue;
      }
    } else {
      while (end < html.size() && end - at < 40 &&
             ((html[end] >= 'a' && html[end] <= 'z') || (html[end] >= 'A' && html[end] <= 'Z') ||
              (html[end] >= '0' && html[end] <= '9'))) {
        ++end;
      }
      if (end > at && end < html.size() && html[end] == ';') {
        const std::u32string characters = Html5Entity(html.substr(at, end - at));
        if (!characters.empty()) {
          for (const char32_t c : characters) out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
          at = end + 1;
          continue;
        }
      }
    }
    out += '&';
  }
  out.append(html.substr(std::min(at, html.size())));
  return out;
}

[[nodiscard]] std::string_view NameOf(const xmlNode* node) {
  return node->name != nullptr ? std::string_view(reinterpret_cast<const char*>(node->name)) : std::string_view();
}

[[nodiscard]] std::string Attribute(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return {};
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// The text of a node and all below it, blanks collapsed.
[[nodiscard]] std::string TextBelow(const xmlNode* node) {
  std::string text;
  xmlChar* content = xmlNodeGetContent(node);
  if (content != nullptr) {
    text = reinterpret_cast<const char*>(content);
    xmlFree(content);
  }
  std::string collapsed;
  bool space = false;
  for (const char c : text) {
    if (IsSpace(c)) {
      space = !collapsed.empty();
      continue;
    }
    if (space) collapsed += ' ';
    space = false;
    collapsed += c;
  }
  return collapsed;
}

// A link's address worth showing after its text: one that is not the text
// itself (nor the text with "mailto:" before it), nor a fragment or script.
[[nodiscard]] std::string ShownAddress(const xmlNode* link) {
  std::string address = Attribute(link, "href");
  while (!address.empty() && IsSpace(address.back())) address.pop_back();
  while (!address.empty() && IsSpace(address.front())) address.erase(0, 1);
  if (address.empty() || address.starts_with('#') || StartsWithIgnoringAsciiCase(address, "javascript:")) return {};
  const std::string text = TextBelow(link);
  if (text == address || "mailto:" + text == address || text + "/" == address || text == address + "/") return {};
  if (StartsWithIgnoringAsciiCase(address, "mailto:") && EqualIgnoringAsciiCase(address.substr(7), text)) return {};
  return address;
}

// Walks the tree in document order, without recursion (the parser's depth
// limit aside, a deep tree costs no stack).
class TWalker {
 public:
  // Walks `root` and all below it.
  void Walk(const xmlNode* root) {
    const xmlNode* node = root;
    while (true) {
      const bool descend = Enter(node);
      if (descend && node->children != nullptr) {
        node = node->children;
        continue;
      }
      if (descend) Leave(node);
      while (node != root && node->next == nullptr) {
        node = node->parent;
        Leave(node);
      }
      if (node == root) break;
      node = node->next;
    }
  }

  std::string Finish() { return Text_.Finish(); }

 private:
  // Starts a node; false when what is below it is not walked.
  bool Enter(const xmlNode* node) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      const std::string_view text =
          node->content != nullptr ? std::string_view(reinterpret_cast<const char*>(node->content)) : "";
      if (InPre_ > 0) {
        Text_.AddAsItStands(text);
      } else {
        Text_.AddFlowing(text);
      }
      return false;
    }
    if (node->type != XML_ELEMENT_NODE) return false;
    const std::string_view name = NameOf(node);
    if (IsOneOf(name, {"script", "style", "head", "title", "template", "noscript"})) return false;
    if (name == "br") {
      Text_.NewLine();
      return false;
    }
    if (name == "img") {
      const std::string alt = Attribute(node, "alt");
      if (!alt.empty()) Text_.AddFlowing(alt);
      return false;
    }
    if (IsOneOf(name, {"td", "th"})) {
      Text_.Tab();
      return true;
    }
    Text_.Break(BreakOf(name));
    if (name == "pre") ++InPre_;
    return true;
  }

  void Leave(const xmlNode* node) {
    if (node->type != XML_ELEMENT_NODE) return;
    const std::string_view name = NameOf(node);
    if (name == "pre" && InPre_ > 0) --InPre_;
    if (name == "a") {
      if (const std::string address = ShownAddress(node); !address.empty()) {
        Text_.AddAsItStands(" <" + address + ">");
      }
      return;
    }
    Text_.Break(BreakOf(name));
  }

  TTextBuilder Text_;
  int InPre_ = 0;
};

struct TFreeDocument {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

}  // namespace

std::string HtmlText(std::string_view html) {
  static std::once_flag started;
  std::call_once(started, [] { xmlInitParser(); });
  const std::string source = BrowserReferences(html);
  // The text is UTF-8 already (converted from the part's charset): a meta
  // tag's charset is not followed.
  const int options = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                      HTML_PARSE_IGNORE_ENC | HTML_PARSE_COMPACT;
  const std::unique_ptr<xmlDoc, TFreeDocument> document(
      htmlReadMemory(source.data(), static_cast<int>(source.size()), nullptr, "UTF-8", options));
  if (document == nullptr) return {};
  TWalker walker;
  for (const xmlNode* node = document->children; node != nullptr; node = node->next) walker.Walk(node);
  std::string text = walker.Finish();
  // The parser gives what it cannot read as UTF-8 as it stands; the
  // display text is UTF-8 throughout.
  if (ValidUtf8Prefix(text) != text.size()) text = Utf8OrWindows1252(text);
  return text;
}

}  // namespace tolvane
