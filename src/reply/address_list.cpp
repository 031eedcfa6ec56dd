// SPDX-License-Identifier: GPL-3.0-or-later
#include "reply/address_list.h"

#include "common/ascii_text.h"

namespace tolvane {
namespace {

// Whether one piece of a list holds an address of its own: in angle
// brackets, or bare with an "@" (not "Smith" out of "Smith, John <j@x>").
bool HasOwnAddress(std::string_view piece) {
  // A "<" settles the matter alone: "j@x <" has no address despite its "@", since nothing closes
  // the bracket.
  if (piece.find('<') != std::string_view::npos) return !MailboxAddress(piece).empty();
  return piece.find('@') != std::string_view::npos;
}

}  // namespace

// One pass over the text, cutting at each list comma. The pieces are untrimmed views into `value`,
// which must outlive them. There is at least one piece: an empty value gives one empty piece, and
// "a,,b" gives three.
std::vector<std::string_view> SplitAtListCommas(std::string_view value) {
  std::vector<std::string_view> pieces;
  bool quoted = false;
  bool bracketed = false;
  int comments = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // Quotes and comments are entered only from outside both, so the two states never overlap: a
    // parenthesis in a quoted string is plain text, and so is a quote in a comment.
    if (quoted || comments > 0) {
      if (c == '\\') {
        // Steps over the escaped character, so the inner quote in "a\"b, c" does not end the
        // string and its comma does not split.
        ++i;
      } else if (quoted) {
        quoted = c != '"';
      } else if (c == '(') {
        ++comments;
      } else if (c == ')') {
        --comments;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      comments = 1;
    } else if (c == '<') {
      bracketed = true;
    } else if (c == '>') {
      bracketed = false;
    } else if (c == ',' && !bracketed) {
      pieces.push_back(value.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last piece has no comma behind it. An unclosed quote, comment or bracket makes it run to
  // the end of the value.
  pieces.push_back(value.substr(start));
  return pieces;
}

}  // namespace tolvane

namespace tolvane {

std::string MailboxAddress(std::string_view mailbox) {
  const auto open = mailbox.find('<');
  if (open == std::string_view::npos) return std::string(mailbox);
  const std::string_view rest = mailbox.substr(open + 1);
  const auto close = rest.rfind('>');
  return close == std::string_view::npos ? std::string() : std::string(rest.substr(0, close));
}

std::vector<std::string_view> Mailboxes(std::string_view value) {
  std::vector<std::string_view> pieces = SplitAtListCommas(value);
  for (std::string_view& piece : pieces) piece = TrimBlanks(piece);
  // A single piece is returned without the address test, so a bare "ann" is still one mailbox.
  if (pieces.size() > 1) {
    for (const std::string_view piece : pieces) {
      if (!HasOwnAddress(piece)) return {TrimBlanks(value)};
    }
  }
  return pieces;
}

}  // namespace tolvane
