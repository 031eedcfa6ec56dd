// Indexing a message file: one pass from start to end that makes a TArticle
// for every message, looking only at the header lines that fill the list
// (From: and Subject:) and counting body lines in bulk.
#include <new>

#include "common/file_io.h"
#include "store/encoding.h"
#include "store/group.h"
#include "store/line_reader.h"

namespace tolvane {
namespace {

// How many bytes pass between two progress reports.
constexpr std::uint64_t kProgressStep = 4 << 20;

// The author shown for a From value: the comment between the first "(" and
// the last ")" when at least four characters stand before that ")",
// otherwise the whole value.
std::string_view AuthorOf(std::string_view value) {
  const auto open = value.find('(');
  if (open == std::string_view::npos) return value;
  const std::string_view comment = value.substr(open + 1);
  const auto close = comment.rfind(')');
  if (close == std::string_view::npos || close < 4) return value;
  return comment.substr(0, close);
}

std::string_view WithoutLineFeed(std::string_view line) {
  return line.ends_with('\n') ? line.substr(0, line.size() - 1) : line;
}

// Reads one message from just after its separator line (or its length)
// and fills the article's author, subject and body line count. `limit` is
// the message's length for binary encodings.
void ScanArticle(TLineReader& reader, TArticle& article, std::string_view separator,
                 std::uint64_t limit) {
  std::uint64_t remaining = limit;
  std::int32_t lines = 1;  // a message without a blank line shows one line
  std::string_view line;
  while (remaining > 0 && reader.NextLine(line, remaining)) {
    if (limit != TLineReader::kNoLimit) remaining -= line.size();
    if (!separator.empty() && line[0] == separator[0] && line.starts_with(separator)) {
      // The next message starts here; it was just read, so this stays in
      // the buffer.
      [[maybe_unused]] const bool back = reader.Seek(reader.Position() - line.size());
      break;
    }
    if (line[0] == '\n') {
      const std::uint64_t body = reader.SkipLinesUntil(separator, remaining);
      lines = body > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(body);
      break;
    }
    if (line[0] == 'F' && line.starts_with("From: ")) {
      article.From.Assign(AuthorOf(WithoutLineFeed(line.substr(6))));
    } else if (line[0] == 'S' && line.starts_with("Subject: ")) {
      std::string_view subject = WithoutLineFeed(line.substr(9));
      subject.remove_prefix(std::min(subject.find_first_not_of(" \t"), subject.size()));
      article.Subject.Assign(subject);
    }
  }
  article.Lines = lines;
}

// After an MMDF delimiter line: true (and the reader moved past them) when
// only empty lines follow up to the next delimiter or the end of the file,
// so the line closed the message before it and opens none.
bool OnlyEmptyLinesFollow(TLineReader& reader, TEncoding encoding) {
  const std::uint64_t start = reader.Position();
  std::string_view line;
  while (reader.NextLine(line)) {
    if (line == "\n") continue;
    const bool closing = IsMessageStart(encoding, line);
    [[maybe_unused]] const bool back =
        reader.Seek(closing ? reader.Position() - line.size() : start);
    return closing;
  }
  return true;
}

}  // namespace

TResult TGroup::LoadArticles(const TIndexProgress& progress) {
  if (Loaded) return {};
  // Marked first, so a file that cannot be read is not tried again.
  Loaded = true;
  Count = 0;
  TLineReader reader;
  if (reader.Open(FileName).Failed()) {
    return TProblem{TProblemKind::CannotOpen, FileName, 0, std::string(kCannotOpenGroupFile)};
  }

  const TLayout layout = LayoutOf(Format);
  const std::string_view separator = SeparatorOf(Format);
  const std::uint64_t fileSize = progress ? FileSize(FileName).value_or(0) : 0;
  std::uint64_t nextReport = kProgressStep;
  std::vector<TArticle> found;
  try {
    std::int32_t number = 0;
    for (;;) {
      if (progress && reader.Position() >= nextReport) {
        progress(reader.Position(), fileSize);
        nextReport = reader.Position() + kProgressStep;
      }
      TArticle article;
      article.Group = this;
      article.Offset = reader.Position();
      if (layout == TLayout::Binary) {
        unsigned char length[4];
        const std::size_t got = reader.ReadBytes(reinterpret_cast<char*>(length), 4);
        if (got == 0) break;
        // Bytes too few for a length still make an (empty) message.
        article.Length = got == 4 ? DecodeLength(length) : 0;
        ScanArticle(reader, article, separator, article.Length);
      } else {
        std::string_view line;
        if (!reader.NextLine(line)) break;
        if (!IsMessageStart(Format, line)) {
          return TProblem{TProblemKind::BadFormat, FileName, 0, std::string(kLineNotInFormat)};
        }
        if (Format == TEncoding::Mmdf && OnlyEmptyLinesFollow(reader, Format)) continue;
        ScanArticle(reader, article, separator, TLineReader::kNoLimit);
      }
      article.Number = number++;
      found.push_back(article);
    }
    Articles.Build(std::move(found));
  } catch (const std::bad_alloc&) {
    Articles.Build({});
    return TProblem{TProblemKind::OutOfMemory, FileName, 0, "Not enough memory to index the file"};
  }
  Count = static_cast<std::int64_t>(Articles.Count());
  return reader.Error();
}

}  // namespace tolvane
