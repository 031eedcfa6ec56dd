// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/folder.h"

#include <ctime>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "common/append_file.h"
#include "common/ascii_text.h"
#include "common/file_io.h"
#include "store/extraction.h"
#include "store/group.h"
#include "store/index/line_reader.h"
#include "store/index/message_lines.h"
#include "store/text/mail_date.h"

namespace tolvane {
namespace {

// The pieces of one folder entry, written to the folder; it remembers the
// last byte so that the entry can end with a line feed.
class TEntryWriter {
 public:
  explicit TEntryWriter(TAppendFile& folder) : Folder_(folder) {}

  void Write(std::string_view bytes) {
    if (bytes.empty()) return;
    Folder_.Write(bytes);
    Last_ = bytes.back();
  }

  // Adds a line feed when the entry's last line has none, so the next
  // entry's "From " line starts a line.
  void End() {
    if (Last_ != '\n') Write("\n");
  }

 private:
  TAppendFile& Folder_;
  char Last_ = '\n';
};

// Bounds the Date value a header scan keeps: no date is nearly this long.
constexpr std::size_t kMaxDateValue = 1000;

// The sender word of a separator line made for an area: the area's name
// with each blank or control character as "_", "unknown" when it is empty.
std::string SenderWord(std::string_view name) {
  if (name.empty()) return "unknown";
  std::string word(name);
  for (char& c : word) {
    if (c == ' ' || IsAsciiControl(c)) c = '_';
  }
  return word;
}

// When the article was written, as its Date header says; nothing when it
// has none that parses. Reads the header lines of its own copy of the
// message, up to the empty line that ends them. A read error here only
// costs the date: the copy itself reads the message again and reports it.
std::optional<TUtcSeconds> ArticleDate(const TGroup& area, const TArticle& article) {
  TLineReader reader;
  if (OpenArticle(area, article, reader).Failed()) return std::nullopt;
  TMessageLines lines(reader, area.Format, article);
  std::optional<std::string> value;
  bool inDate = false;
  std::string_view line;
  bool first = true;
  while (lines.Next(line)) {
    // The later pieces of a long line are no header line; a Date value is
    // bounded before it gets that long.
    if (!lines.LineStart()) continue;
    // A binary mail message may start with a "From " line of its own.
    if (std::exchange(first, false) && line.starts_with("From ")) continue;
    if (line == "\n" || line == "\r\n") break;
    if (inDate && (line.starts_with(' ') || line.starts_with('\t'))) {
      if (value->size() < kMaxDateValue) value->append(line.substr(0, kMaxDateValue - value->size()));
      continue;
    }
    inDate = !value && StartsWithIgnoringAsciiCase(line, "Date:");
    if (inDate) value = std::string(line.substr(5, kMaxDateValue));
  }
  return value ? ParseMailDate(*value) : std::nullopt;
}

// The date a separator line gets: the article's own, else the time of saving.
std::string EntryDate(const TGroup& area, const TArticle& article) {
  const std::optional<TUtcSeconds> written = ArticleDate(area, article);
  return ClassicDate(written ? *written : static_cast<TUtcSeconds>(std::time(nullptr)));
}

// A separator line the message brings along: unchanged when it carries a
// date, which mail clients need to tell it from a body line; otherwise its
// sender word and the article's date, with its own line end.
std::string CopiedSeparator(std::string_view line, const TGroup& area, const TArticle& article) {
  // The first piece of a longer line is kept as it is, so the rest of the
  // line still follows it on the same line.
  if (HasClassicDate(line) || !line.ends_with('\n')) return std::string(line);
  const std::size_t end = line.find_last_not_of("\r\n") + 1;
  const std::string_view lineEnd = line.substr(end);
  const std::string_view rest = line.substr(5, end - 5);
  const std::size_t begin = rest.find_first_not_of(" \t");
  const std::string_view sender = begin == std::string_view::npos
                                      ? std::string_view()
                                      : rest.substr(begin, rest.find_first_of(" \t", begin) - begin);
  return "From " + SenderWord(sender) + " " + EntryDate(area, article) + std::string(lineEnd.empty() ? "\n" : lineEnd);
}

// A mailbox message brings its own separator line, and none of its lines
// can begin with "From ".
void WriteMailboxEntry(TMessageLines& lines, const TGroup& area, const TArticle& article, TEntryWriter& entry) {
  entry.Write(CopiedSeparator(lines.SeparatorLine(), area, article));
  std::string_view line;
  while (lines.Next(line)) entry.Write(line);
}

// Every other message gets a "From " line naming the area and the date,
// unless a binary mail message already starts with a "From " line; after the
// entry's first line, a line that begins with "From " is written as ">From "
// so it cannot split the entry when the folder is read back.
void WriteEscapedEntry(TMessageLines& lines, const TGroup& area, const TArticle& article, TEntryWriter& entry) {
  std::string_view line;
  bool haveLine = lines.Next(line);
  if (area.Format == TEncoding::BinaryMail && haveLine && line.starts_with("From ")) {
    entry.Write(CopiedSeparator(line, area, article));
    haveLine = lines.Next(line);
  } else {
    entry.Write("From " + SenderWord(area.Name) + " " + EntryDate(area, article) + "\n");
  }
  for (; haveLine; haveLine = lines.Next(line)) {
    if (lines.LineStart() && line.starts_with("From ")) entry.Write(">");
    entry.Write(line);
  }
}

// Writes the entry of the article of `area` the reader stands at.
void WriteEntry(const TGroup& area, TLineReader& reader, const TArticle& article, TAppendFile& folder) {
  TMessageLines lines(reader, area.Format, article);
  TEntryWriter entry(folder);
  if (area.Format == TEncoding::Mbox) {
    WriteMailboxEntry(lines, area, article, entry);
  } else {
    WriteEscapedEntry(lines, area, article, entry);
  }
  entry.End();
}

}  // namespace

void TGroup::MakeFolder(const std::string& path) {
  FileName = path;
  Name = "Folder -- " + path;
  SetEncoding("m");
  Description.clear();
  Count = 0;
  ListedCount = 0;
}

TResult TGroup::SaveArticle(const std::string& folderPath, std::size_t position) {
  try {
    if (position >= Articles.Count()) {
      return TProblem{TProblemKind::NotFound, FileName, 0, "No article at position " + std::to_string(position)};
    }
    if (IsSameFile(folderPath, FileName)) {
      return TProblem{TProblemKind::Refused, folderPath, 0, std::string(kFolderIsMessageFile)};
    }
    TArticle& article = Articles.At(position);
    TLineReader reader;
    if (TResult opened = OpenArticle(*this, article, reader); opened.Failed()) return opened;
    TAppendFile folder;
    if (TResult opened = folder.Open(folderPath, "folder"); opened.Failed()) return opened;
    // A last entry cut short (a crash, a kill in the middle of a save) gets
    // its line feed, so this entry's "From " line starts a line of its own
    // and the cut one stays readable as what it is.
    if (folder.Start() > 0) {
      const TResultOf<std::string> last = folder.ReadAt(folder.Start() - 1, 1);
      if (last.Failed()) return last.Problem();
      if (last.Value() != "\n") folder.Write("\n");
    }

    WriteEntry(*this, reader, article, folder);
    // An article that could not be read whole is not saved in part.
    if (reader.Error().Failed()) {
      folder.Rollback();
      return reader.Error();
    }
    if (TResult committed = folder.Commit(false); committed.Failed()) return committed;

    article.Flags |= TArticle::Saved;
    if (View_ != nullptr) View_->UpdateLine(position);
    return {};
  } catch (const std::bad_alloc&) {
    // Memory ran out (a long header value, a line piece): told, not ended on.
    return TProblem{TProblemKind::OutOfMemory, FileName, 0, "Not enough memory to save the article"};
  }
}

}  // namespace tolvane
