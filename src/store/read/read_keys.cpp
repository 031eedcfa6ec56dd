// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/read/read_keys.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <utility>
#include <vector>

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
// (their line ends left out), blanks around it trimmed; "" without one. The
// reader stands at the article's start.
TResultOf<std::string> MessageIdValue(TLineReader& reader, TEncoding format, const TArticle& article) {
  TMessageLines lines(reader, format, article);
  std::string value;
  bool found = false;
  bool inValue = false;
  std::string_view line;
  while (lines.Next(line)) {
    if (lines.LineStart() && (line[0] == '\n' || line.starts_with("\r\n"))) break;
    if (lines.LineStart() && !IsBlank(line[0])) {
      // The first Message-ID counts: its lines end where the next field starts.
      if (found) break;
      inValue = StartsWithIgnoringAsciiCase(line, "Message-ID:");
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

// The key of `article`, whose index digest is `digest`, the reader (open on
// the area's file) taken to it when its headers must be read.
TResultOf<TReadKey> KeyOf(const TGroup& area, const TArticle& article, std::uint64_t digest, TLineReader& reader) {
  if ((digest & kHeaderLinesDigestBit) != 0) return TReadKey{digest, NoIdKeyText(digest)};
  if (!reader.Seek(article.Offset)) {
    return MakeProblem(TProblemKind::CannotRead, area.FileName, 0,
                       TOLVANE_PROBLEM_TEXT("Problem", "Cannot reach the article in the message file"));
  }
  const TResultOf<std::string> id = MessageIdValue(reader, area.Format, article);
  if (id.Failed()) return id.Problem();
  // The ID as written, when it gives the index's digest back; otherwise
  // (a file changed under the index, a header read otherwise) the digest
  // itself, so the mark is found again whatever the text.
  if (MessageIdDigest(id.Value()) == digest) return TReadKey{digest, id.Value()};
  return TReadKey{digest, NoIdKeyText(digest)};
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

TResult ReadArticleKeys(const TGroup& area, std::span<const std::size_t> positions, const TTakeKey& take,
                        std::atomic<std::size_t>* done) {
  TResult first;
  const auto fail = [&first](TProblem problem) {
    if (first.Ok()) first = std::move(problem);
  };
  try {
    // In the file's order, so that one reader goes through the file once.
    std::vector<std::pair<std::uint64_t, std::size_t>> inFile;  // offset, position
    inFile.reserve(positions.size());
    for (const std::size_t position : positions) {
      if (position < area.Articles.Count()) {
        inFile.emplace_back(area.Articles.At(position).Offset, position);
      } else {
        fail(MakeProblem(TProblemKind::NotFound, area.FileName, 0,
                         TOLVANE_PROBLEM_TEXT("Problem", "The article is not in the area's index")));
      }
    }
    std::sort(inFile.begin(), inFile.end());
    TLineReader reader(64 * 1024);
    std::optional<TResult> opened;  // once an article's headers are to be read
    for (std::size_t k = 0; k < inFile.size(); ++k) {
      const std::size_t position = inFile[k].second;
      const TArticle& article = area.Articles.At(position);
      const std::uint64_t digest = area.Articles.Links(position).MessageId;
      if ((digest & kHeaderLinesDigestBit) == 0 && !opened) opened = OpenArticle(area, article, reader);
      TResultOf<TReadKey> key = (digest & kHeaderLinesDigestBit) == 0 && opened->Failed()
                                    ? TResultOf<TReadKey>(opened->Problem())
                                    : KeyOf(area, article, digest, reader);
      if (key.Ok()) {
        take(position, std::move(key).Value());
      } else {
        fail(key.Problem());
      }
      if (done != nullptr) done->store(k + 1, std::memory_order_relaxed);
    }
  } catch (const std::bad_alloc&) {
    fail(MakeProblem(TProblemKind::OutOfMemory, area.FileName, 0,
                     TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory to read the article's headers")));
  }
  return first;
}

TResultOf<TReadKey> ArticleReadKey(const TGroup& area, std::size_t position) {
  std::optional<TReadKey> found;
  const TResult read =
      ReadArticleKeys(area, std::span(&position, 1), [&found](std::size_t, TReadKey key) { found = std::move(key); });
  if (read.Failed()) return read.Problem();
  return std::move(*found);
}

}  // namespace tolvane
