// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/list_rows.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

#include "common/ascii_text.h"
#include "store/extraction.h"
#include "store/group.h"
#include "store/index/line_reader.h"
#include "store/index/message_lines.h"
#include "store/text/mail_date.h"

namespace tolvane {
namespace {

// A message ID's digest; 0 stands for none, so no ID gives it.
std::uint64_t IdDigest(std::string_view id) {
  std::uint64_t digest = 0xcbf29ce484222325ull;
  for (const char c : id) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return digest == 0 ? 1 : digest;
}

// The message IDs ("<...>") of a header value, first to last.
std::vector<std::string_view> MessageIds(std::string_view value) {
  std::vector<std::string_view> ids;
  for (std::size_t open = value.find('<'); open != std::string_view::npos; open = value.find('<', open + 1)) {
    const std::size_t close = value.find('>', open + 1);
    if (close == std::string_view::npos) break;
    ids.push_back(value.substr(open, close + 1 - open));
    open = close;
  }
  return ids;
}

// The header values threading reads, unfolded.
struct THeaders {
  std::string MessageId;
  std::string References;
  std::string InReplyTo;
  std::string Date;
};

void ReadHeaders(TMessageLines& lines, THeaders& headers) {
  const std::pair<std::string_view, std::string*> fields[] = {{"message-id:", &headers.MessageId},
                                                              {"references:", &headers.References},
                                                              {"in-reply-to:", &headers.InReplyTo},
                                                              {"date:", &headers.Date}};
  std::string* unfolding = nullptr;
  std::string_view line;
  while (lines.Next(line)) {
    if (!lines.LineStart()) {
      if (unfolding) *unfolding += line;
      continue;
    }
    if (line == "\n" || line == "\r\n") return;
    if (unfolding && (line[0] == ' ' || line[0] == '\t')) {
      *unfolding += line;
      continue;
    }
    unfolding = nullptr;
    for (const auto& [name, value] : fields) {
      if (StartsWithIgnoringAsciiCase(line, name)) {
        value->assign(line.substr(name.size()));
        unfolding = value;
        break;
      }
    }
  }
}

TThreadArticle ThreadArticleOf(const THeaders& headers, std::string_view subject) {
  TThreadArticle article;
  article.Subject = subject;
  if (const auto ids = MessageIds(headers.MessageId); !ids.empty()) article.Id = IdDigest(ids.front());
  // The ID answered: the last reference, else what In-Reply-To names.
  if (const auto references = MessageIds(headers.References); !references.empty()) {
    article.Parent = IdDigest(references.back());
  } else if (const auto answered = MessageIds(headers.InReplyTo); !answered.empty()) {
    article.Parent = IdDigest(answered.front());
  }
  if (const auto date = ParseMailDate(TrimBlanks(headers.Date))) article.Date = *date;
  return article;
}

// The list positions in the order of the articles in their file.
std::vector<std::uint32_t> PositionsInFileOrder(const TGroup& area) {
  const std::size_t count = area.Articles.Count();
  // The records number their messages from 0: each goes to its place.
  constexpr std::uint32_t kFree = UINT32_MAX;
  std::vector<std::uint32_t> positions(count, kFree);
  bool placed = true;
  for (std::uint32_t p = 0; p < count && placed; ++p) {
    const auto number = static_cast<std::size_t>(area.Articles.At(p).Number);
    placed = number < count && positions[number] == kFree;
    if (placed) positions[number] = p;
  }
  if (placed) return positions;
  for (std::uint32_t p = 0; p < count; ++p) positions[p] = p;
  std::sort(positions.begin(), positions.end(),
            [&](std::uint32_t a, std::uint32_t b) { return area.Articles.At(a).Number < area.Articles.At(b).Number; });
  return positions;
}

}  // namespace

TResultOf<std::vector<TThreadArticle>> ReadThreadArticles(const TGroup& area) {
  try {
    const std::size_t count = area.Articles.Count();
    std::vector<TThreadArticle> articles(count);
    if (count == 0) return articles;
    TLineReader reader;
    THeaders headers;
    for (const std::uint32_t position : PositionsInFileOrder(area)) {
      const TArticle& record = area.Articles.At(position);
      if (reader.Descriptor() < 0) {
        if (TResult opened = OpenArticle(area, record, reader); opened.Failed()) return opened.Problem();
      } else if (!reader.Seek(record.Offset)) {
        return TProblem{TProblemKind::CannotRead, area.FileName, 0, "Cannot reach an article in the message file"};
      }
      headers = {};
      TMessageLines lines(reader, area.Format, record);
      ReadHeaders(lines, headers);
      articles[position] = ThreadArticleOf(headers, record.Subject());
    }
    if (reader.Error().Failed()) return reader.Error().Problem();
    return articles;
  } catch (const std::bad_alloc&) {
    return TProblem{TProblemKind::OutOfMemory, area.FileName, 0, "Not enough memory to thread the articles"};
  }
}

std::vector<std::uint32_t> SortedPositions(const TGroup& area, std::span<const TThreadArticle> articles, TSortBy sort) {
  std::vector<std::uint32_t> positions(area.Articles.Count());
  for (std::uint32_t p = 0; p < positions.size(); ++p) positions[p] = p;
  const TArticleIndex& index = area.Articles;
  switch (sort) {
    case TSortBy::Subject:
      break;
    case TSortBy::Date:
      if (articles.size() == positions.size()) {
        std::stable_sort(positions.begin(), positions.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return articles[a].Date < articles[b].Date; });
      }
      break;
    case TSortBy::Author: {
      std::vector<std::string> keys(positions.size());
      for (std::uint32_t p = 0; p < positions.size(); ++p) keys[p] = AsciiLowered(index.At(p).From());
      std::stable_sort(positions.begin(), positions.end(),
                       [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
      break;
    }
    case TSortBy::Lines:
      std::stable_sort(positions.begin(), positions.end(),
                       [&](std::uint32_t a, std::uint32_t b) { return index.At(a).Lines < index.At(b).Lines; });
      break;
  }
  return positions;
}

TResultOf<TThreadTree> ListRows(const TGroup& area, const TListChoice& choice) {
  std::vector<TThreadArticle> articles;
  if (choice.Threads || choice.Sort == TSortBy::Date) {
    TResultOf<std::vector<TThreadArticle>> read = ReadThreadArticles(area);
    if (read.Failed()) return read.Problem();
    articles = std::move(read.Value());
  }
  std::vector<std::uint32_t> order = SortedPositions(area, articles, choice.Sort);
  if (choice.Threads)
    return ThreadArticles(articles, choice.Sort == TSortBy::Subject ? std::span<const std::uint32_t>{} : order);
  TThreadTree rows(order.size());
  for (std::uint32_t row = 0; row < rows.size(); ++row) rows[row] = {order[row], 0, row + 1};
  return rows;
}

}  // namespace tolvane
