// SPDX-License-Identifier: GPL-3.0-or-later
// An article as its sender wrote it: the MIME structure read, transfer
// encodings undone and text made UTF-8, for the article window, the viewer,
// the command line's show and the quote of a reply. The article's own bytes
// stay untouched: copies are made from the message file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"

namespace tolvane {

struct TArticle;
class TGroup;
class TFileWriter;

// The most of one text part that is shown or quoted; the rest is cut with
// a line that says so. As much as the article window shows.
inline constexpr std::size_t kMaxTextPartBytes = std::size_t{16} << 20;
// An article with a header line longer than this (its own or a part's) is
// shown as it stands, not read as MIME: no header needs such a line, and
// the MIME reader would hold it whole. Long lines of a body (an unwrapped
// base64 attachment) are read in pieces, in bounded memory.
inline constexpr std::size_t kMaxMimeLineBytes = std::size_t{1} << 20;

// The longest line of an article that the MIME reader holds whole, fed
// the article's lines, or pieces of them, in order: its header lines, and
// in the body each line that starts with "--" (a boundary) and the lines
// after it up to an empty line (a part's header lines).
class THeldLines {
 public:
  // `piece` is a line or a piece of one; `startsLine` when it starts one.
  void Add(std::string_view piece, bool startsLine) {
    if (startsLine) {
      Length_ = 0;
      const bool empty = piece == "\n" || piece == "\r\n";
      if (empty) {
        InHeaders_ = false;
      } else if (!InHeaders_ && piece.starts_with("--")) {
        InHeaders_ = true;
      }
      Held_ = InHeaders_;
    }
    Length_ += piece.size();
    if (Held_ && Length_ > Longest_) Longest_ = Length_;
  }
  [[nodiscard]] std::uint64_t Longest() const { return Longest_; }

 private:
  bool InHeaders_ = true;
  bool Held_ = true;
  std::uint64_t Length_ = 0;
  std::uint64_t Longest_ = 0;
};
// The header lines at the start of an article's `bytes`: up to the first
// empty line.
[[nodiscard]] inline std::string_view ArticleHeaderLines(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t feed = bytes.find('\n', at);
    const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed + 1;
    const std::string_view line = bytes.substr(at, end - at);
    if (line == "\n" || line == "\r\n") break;
    at = end;
  }
  return bytes.substr(0, at);
}

// The longest line of an article's `bytes` that the MIME reader holds
// whole, as THeldLines counts it. In the body only lines that start with
// "--", and those after them up to an empty line, are held; every other
// body line is passed over without being measured, by looking only at its
// dashes, of which base64 has none. With `dashLines`, the places of the
// body's lines that start with "--" are added to it in order (where its
// boundary lines are to be found), so that they are looked for only once.
[[nodiscard]] inline std::uint64_t LongestHeldLine(std::string_view bytes,
                                                   std::vector<std::uint64_t>* dashLines = nullptr) {
  std::uint64_t longest = 0;
  bool held = true;  // the article's header lines come first
  bool inBody = false;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (!held) {
      // The next line that starts with "--".
      std::size_t dash = at;
      while ((dash = bytes.find('-', dash)) != std::string_view::npos) {
        if ((dash == 0 || bytes[dash - 1] == '\n') && dash + 1 < bytes.size() && bytes[dash + 1] == '-') break;
        ++dash;
      }
      if (dash == std::string_view::npos) break;
      at = dash;
      held = true;
    }
    const std::size_t feed = bytes.find('\n', at);
    const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed + 1;
    const std::string_view line = bytes.substr(at, end - at);
    if (line == "\n" || line == "\r\n") {
      held = false;
      inBody = true;
    } else {
      if (dashLines != nullptr && inBody && line.starts_with("--")) dashLines->push_back(at);
      longest = std::max<std::uint64_t>(longest, line.size());
    }
    at = end;
  }
  return longest;
}

// Parts nested deeper than this are one line each.
inline constexpr int kMaxPartDepth = 20;

// A part of an article that is not shown as text.
struct TAttachment {
  std::size_t Number = 0;  // its number in the display text, from 1
  std::string Name;        // the file name the sender gave, decoded; may be empty or unsafe as a path
  std::string Type;        // the media type, "application/pdf"
  std::uint64_t Size = 0;  // its bytes, decoded
  // The size is reckoned from the encoded length (base64: three quarters),
  // not counted by decoding: the label says "about".
  bool SizeEstimated = false;
  // Its encoded text breaks off (a truncated mail): saved, it lacks its end.
  bool Incomplete = false;
};

struct TArticleText {
  // What the reader shows: the header lines with their encoded-words
  // decoded, an empty line, then the text parts in order, each other part
  // one line "[Attachment N: NAME, TYPE, SIZE]", and one line for each
  // part that could not be read whole. UTF-8, lines end with a line feed.
  std::string Display;
  // The text parts alone, for a reply's quote: no header, no attachment,
  // no note; at most kMaxTextPartBytes.
  std::string Quote;
  std::vector<TAttachment> Attachments;
};

// The text of an article held in memory: its header lines, an empty line
// and its body.
[[nodiscard]] TArticleText ReadArticleText(std::string_view bytes);

// The text of an article of `area`, read from its message file (a mailbox
// article's separator line stays the first line shown).
[[nodiscard]] TResultOf<TArticleText> ReadArticleText(const TGroup& area, const TArticle& article);

// Which header lines the reader is shown: the short list of ShortHeaders
// (display_text.h), or every line.
enum class THeaderLines { Short, All };

// Writes the display text of the article to `path` (created or
// truncated), for the text control and the external viewer, with the
// header lines `headers` asks for, and gives the article's text with
// Display as written.
[[nodiscard]] TResultOf<TArticleText> WriteDisplayFile(const TGroup& area, const TArticle& article,
                                                       const std::string& path, THeaderLines headers);

// Writes attachment `number` (as TAttachment::Number) of the article,
// decoded, to `out`; NotFound when the article has no such attachment.
TResult WriteAttachment(const TGroup& area, const TArticle& article, std::size_t number, TFileWriter& out);

// "512 bytes", "12.5 KB", "3.2 MB".
[[nodiscard]] std::string SizeText(std::uint64_t bytes);

// "NAME, TYPE, SIZE", as the display text and the save dialog name an
// attachment; "(no name)" stands for a name the sender did not give, the
// size is "about SIZE" when estimated, and ", incomplete" follows for one
// whose encoded text breaks off.
[[nodiscard]] std::string AttachmentLabel(const TAttachment& attachment);

}  // namespace tolvane
