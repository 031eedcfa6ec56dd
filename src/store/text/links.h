// SPDX-License-Identifier: GPL-3.0-or-later
// The links in an article's display text: web and FTP addresses, mail
// addresses to write to, and references to other articles, found by their
// scheme (or, for a Message-ID, by its angle brackets) so the article window
// can show and follow them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

enum class TLinkKind {
  Web,      // http:, https:, ftp:; opened by the desktop's browser
  Mail,     // mailto:; a new mail to the address
  Article,  // news:<id>, news:id or a bare <id@host>; the article it names
};

// One link: where it stands in the text (bytes), what kind it is.
struct TLink {
  std::size_t Begin = 0;
  std::size_t Length = 0;
  TLinkKind Kind = TLinkKind::Web;
  bool operator==(const TLink&) const = default;
};

// Every link in `text`, in order, none overlapping. A scheme counts only at
// the start of a word, letter case aside; a link ends at a blank, a control
// character, a quote, or an angle bracket, and punctuation that closes a
// sentence or a phrase (". , ; : ! ? ) ] } ' \"") is left off its end, a
// ")" only when the link holds no "(" it closes. A scheme with nothing after
// it is no link. A bare "<local@domain>" is an article reference; news:
// groups ("news:comp.lang.c") are not, since there is no article to open.
[[nodiscard]] std::vector<TLink> FindLinks(std::string_view text);

// What a link points at: the address of a Web link as written, the
// recipient of a Mail link (without "mailto:" and any "?..." part, with
// %XX escapes decoded), the Message-ID of an Article link with its angle
// brackets ("<id@host>").
[[nodiscard]] std::string LinkTarget(std::string_view text, const TLink& link);

class TArticleIndex;

// The first position in `index` of the article with Message-ID `id` (as
// written, brackets included), found by its digest; none when no article
// there has it.
[[nodiscard]] std::optional<std::size_t> FindArticleById(const TArticleIndex& index, std::string_view id);

}  // namespace tolvane
