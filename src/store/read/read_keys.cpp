// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/read/read_keys.h"

#include <charconv>
#include <new>

#include "common/ascii_text.h"
#include "store/extraction.h"
#include "store/group.h"
#include "store/index/article_links.h"
#include "store/index/indexed_file.h"
#include "store/index/line_reader.h"
#include "store/index/message_lines.h"

namespace tolvane {
namespace {

// The blanks around a Message-ID that its digest leaves out.
std::string_view TrimmedId(std::string_view id) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!id.empty() && blank(id.front())) id.remove_prefix(1);
  while (!id.empty() && blank(id.back())) id.remove_suffix(1);
  return id;
}

// The Message-ID header's value as the index digests it: its lines joined
// (their line ends left out), blanks around it trimmed; "" without one.
TResultOf<std::string> MessageIdValue(const TGroup& area, const TArticle& article) {
  TLineReader reader(64 * 1024);
  if (TResult opened = OpenArticle(area, article, reader); opened.Failed()) return opened.Problem();
  TMessageLines lines(reader, area.Format, article);
  if (!lines.StartsWhereIndexed()) {
    if (reader.Error().Failed()) return reader.Error().Problem();
    return TProblem{TProblemKind::Refused, area.FileName, 0, std::string(kMessageFileChanged)};
  }
  std::string value;
  bool found = false;
  bool inValue = false;
  std::string_view line;
  while (lines.Next(line)) {
    if (lines.LineStart() && (line[0] == '\n' || line.starts_with("\r\n"))) break;
    if (lines.LineStart() && !IsBlank(line[0])) {
      // The first Message-ID counts.
      inValue = !found && StartsWithIgnoringAsciiCase(line, "Message-ID:");
      if (inValue) {
        found = true;
        line.remove_prefix(11);
      }
    }
    if (!inValue) continue;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    value += line;
  }
  if (reader.Error().Failed()) return reader.Error().Problem();
  return std::string(TrimmedId(value));
}

}  // namespace

std::optional<std::uint64_t> ReadKeyDigest(std::string_view text) {
  if (text.starts_with(kNoIdPrefix)) {
    const std::string_view hex = text.substr(kNoIdPrefix.size());
    std::uint64_t digest = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), digest, 16);
    if (error != std::errc() || end != hex.data() + hex.size() || hex.size() != 16 || digest == 0) return std::nullopt;
    return digest;
  }
  const std::uint64_t digest = MessageIdDigest(text);
  if (digest == 0) return std::nullopt;
  return digest;
}

std::string NoIdKeyText(std::uint64_t digest) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text(kNoIdPrefix);
  for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(digest >> shift) & 0xf];
  return text;
}

std::uint64_t ArticleDigest(const TGroup& area, std::size_t position) {
  return position < area.Articles.Count() ? area.Articles.Links(position).MessageId : 0;
}

TResultOf<TReadKey> ArticleReadKey(const TGroup& area, std::size_t position) {
  try {
    if (position >= area.Articles.Count()) {
      return TProblem{TProblemKind::NotFound, area.FileName, 0, "The article is not in the area's index"};
    }
    const std::uint64_t digest = area.Articles.Links(position).MessageId;
    if ((digest & kHeaderLinesDigestBit) != 0) return TReadKey{digest, NoIdKeyText(digest)};
    const TResultOf<std::string> id = MessageIdValue(area, area.Articles.At(position));
    if (id.Failed()) return id.Problem();
    // The ID as written, when it gives the index's digest back; otherwise
    // (a file changed under the index, a header read otherwise) the digest
    // itself, so the mark is found again whatever the text.
    if (MessageIdDigest(id.Value()) == digest) return TReadKey{digest, id.Value()};
    return TReadKey{digest, NoIdKeyText(digest)};
  } catch (const std::bad_alloc&) {
    return TProblem{TProblemKind::OutOfMemory, area.FileName, 0, "Not enough memory to read the article's headers"};
  }
}

}  // namespace tolvane
