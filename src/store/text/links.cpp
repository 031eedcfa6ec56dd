// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/text/links.h"

#include <algorithm>
#include <array>

#include "store/index/article_index.h"
#include "store/index/article_links.h"

namespace tolvane {
namespace {

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A character a link may hold: printable ASCII other than a blank, a quote
// or an angle bracket. Anything else (a control character, a byte of a
// character beyond ASCII) ends it.
bool InLink(char c) { return c > ' ' && c < 0x7f && c != '"' && c != '<' && c != '>' && c != '`'; }

// A character of a Message-ID between its brackets: printable ASCII other
// than a blank and the specials that cannot stand unquoted in one.
bool InMessageId(char c) {
  constexpr std::string_view kSpecials = "<>()[]\\,;:\"";
  return c > ' ' && c < 0x7f && kSpecials.find(c) == std::string_view::npos;
}

// A scheme may start here: at the text's start or after a character that
// cannot be part of a word or of a scheme.
bool AtWordStart(std::string_view text, std::size_t at) {
  if (at == 0) return true;
  const char before = text[at - 1];
  return !IsAlnum(before) && before != '.' && before != '-' && before != '+' && before != '_' && before != '@' &&
         before != '/';
}

// The length of the run of link characters at `at`, with sentence
// punctuation left off its end.
std::size_t LinkRun(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && InLink(text[end])) ++end;
  constexpr std::string_view kClosing = ".,;:!?']}";
  while (end > at) {
    const char last = text[end - 1];
    if (kClosing.find(last) != std::string_view::npos) {
      --end;
      continue;
    }
    if (last == ')') {
      const std::string_view run = text.substr(at, end - at);
      if (std::count(run.begin(), run.end(), '(') < std::count(run.begin(), run.end(), ')')) {
        --end;
        continue;
      }
    }
    break;
  }
  return end - at;
}

// The length of a bracketed Message-ID "<local@domain>" at `at`, or 0.
std::size_t MessageIdAt(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '<') return 0;
  std::size_t end = at + 1;
  while (end < text.size() && InMessageId(text[end])) ++end;
  if (end >= text.size() || text[end] != '>') return 0;
  const std::string_view inside = text.substr(at + 1, end - at - 1);
  const std::size_t atSign = inside.find('@');
  if (atSign == 0 || atSign == std::string_view::npos || atSign + 1 == inside.size() ||
      inside.find('@', atSign + 1) != std::string_view::npos) {
    return 0;
  }
  return end + 1 - at;
}

// The length of the link at `at` and its kind, or 0 when none starts here.
std::size_t LinkAt(std::string_view text, std::size_t at, TLinkKind& kind) {
  const std::string_view rest = text.substr(at);
  if (rest[0] == '<') {
    kind = TLinkKind::Article;
    return MessageIdAt(text, at);
  }
  if (!AtWordStart(text, at)) return 0;
  constexpr std::array<std::string_view, 3> kWebSchemes = {"http://", "https://", "ftp://"};
  for (const std::string_view scheme : kWebSchemes) {
    if (!StartsWithNoCase(rest, scheme)) continue;
    const std::size_t length = LinkRun(text, at);
    kind = TLinkKind::Web;
    // Something has to follow the slashes: a host, at least.
    const std::string_view after = text.substr(at + scheme.size(), length > scheme.size() ? length - scheme.size() : 0);
    return after.find_first_not_of('/') != std::string_view::npos ? length : 0;
  }
  if (StartsWithNoCase(rest, "mailto:")) {
    const std::size_t length = LinkRun(text, at);
    const std::string_view address = text.substr(at + 7, length > 7 ? length - 7 : 0);
    const std::size_t atSign = address.find('@');
    kind = TLinkKind::Mail;
    return atSign != std::string_view::npos && atSign > 0 && atSign + 1 < address.find('?') &&
                   atSign + 1 < address.size()
               ? length
               : 0;
  }
  if (StartsWithNoCase(rest, "news:")) {
    kind = TLinkKind::Article;
    if (const std::size_t id = MessageIdAt(text, at + 5); id > 0) return 5 + id;
    const std::size_t length = LinkRun(text, at);
    // Without brackets an article is named by an id with an "@"; a name
    // without one is a newsgroup.
    std::size_t end = at + 5;
    while (end < at + length && InMessageId(text[end])) ++end;
    const std::string_view id = text.substr(at + 5, end - at - 5);
    const std::size_t atSign = id.find('@');
    if (atSign == std::string_view::npos || atSign == 0 || atSign + 1 == id.size()) return 0;
    return end - at;
  }
  return 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<TLink> FindLinks(std::string_view text) {
  std::vector<TLink> links;
  std::size_t at = 0;
  while (at < text.size()) {
    TLinkKind kind = TLinkKind::Web;
    const std::size_t length = LinkAt(text, at, kind);
    if (length == 0) {
      ++at;
      continue;
    }
    links.push_back({at, length, kind});
    at += length;
  }
  return links;
}

std::string LinkTarget(std::string_view text, const TLink& link) {
  const std::string_view written = text.substr(link.Begin, link.Length);
  switch (link.Kind) {
    case TLinkKind::Web:
      return std::string(written);
    case TLinkKind::Mail: {
      std::string_view address = written.substr(7);
      address = address.substr(0, address.find('?'));
      std::string target;
      for (std::size_t i = 0; i < address.size(); ++i) {
        const int high = address[i] == '%' && i + 2 < address.size() ? HexValue(address[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(address[i + 2]) : -1;
        const int decoded = high * 16 + low;
        // Only printable characters are decoded: an escaped line break must
        // never reach the message's header lines.
        if (high >= 0 && low >= 0 && decoded >= ' ' && decoded < 0x7f) {
          target += static_cast<char>(decoded);
          i += 2;
        } else {
          target += address[i];
        }
      }
      return target;
    }
    case TLinkKind::Article: {
      std::string_view id = written;
      if (StartsWithNoCase(id, "news:")) id.remove_prefix(5);
      if (!id.empty() && id.front() == '<') return std::string(id);
      return "<" + std::string(id) + ">";
    }
  }
  return {};
}

std::optional<std::size_t> FindArticleById(const TArticleIndex& index, std::string_view id) {
  const std::uint64_t digest = MessageIdDigest(id);
  if (digest == 0) return std::nullopt;
  for (std::size_t position = 0; position < index.Count(); ++position) {
    if (index.Links(position).MessageId == digest) return position;
  }
  return std::nullopt;
}

}  // namespace tolvane
