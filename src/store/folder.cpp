// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/folder.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "common/append_file.h"
#include "common/ascii_text.h"
#include "common/file_io.h"
#include "store/extraction.h"
#include "store/group.h"
#include "store/index/indexed_file.h"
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
// has none that parses. Reads the header lines of the message through the
// reader of the message file, up to the empty line that ends them. A read
// error here only costs the date: the copy reads the message again and
// reports it.
std::optional<TUtcSeconds> ArticleDate(const TGroup& area, TLineReader& reader, const TArticle& article) {
  if (!reader.Seek(article.Offset)) return std::nullopt;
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
std::string EntryDate(const TGroup& area, TLineReader& reader, const TArticle& article) {
  const std::optional<TUtcSeconds> written = ArticleDate(area, reader, article);
  return ClassicDate(written ? *written : static_cast<TUtcSeconds>(std::time(nullptr)));
}

// A separator line the message brings along (a line that begins with
// "From "): unchanged when it carries a date, which mail clients need to
// tell it from a body line; otherwise its sender word and the article's
// date, with its own line end.
std::string CopiedSeparator(std::string_view line, const std::function<std::string()>& date) {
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
  return "From " + SenderWord(sender) + " " + date() + std::string(lineEnd.empty() ? "\n" : lineEnd);
}

// A mailbox message brings its own separator line, and none of its lines
// can begin with "From ".
void WriteMailboxEntry(TMessageLines& lines, const std::function<std::string()>& date, TEntryWriter& entry) {
  entry.Write(CopiedSeparator(lines.SeparatorLine(), date));
  std::string_view line;
  while (lines.NextLines(line)) entry.Write(line);
}

// Every other message gets a "From " line naming the area and the date,
// unless a binary mail message already starts with a "From " line; after the
// entry's first line, a line that begins with "From " is written as ">From "
// so it cannot split the entry when the folder is read back.
void WriteEscapedEntry(TMessageLines& lines, const TGroup& area, const std::string& date, TEntryWriter& entry) {
  std::string_view line;
  bool haveLine = lines.Next(line);
  if (area.Format == TEncoding::BinaryMail && haveLine && line.starts_with("From ")) {
    entry.Write(CopiedSeparator(line, [&] { return date; }));
    haveLine = lines.Next(line);
  } else {
    entry.Write("From " + SenderWord(area.Name) + " " + date + "\n");
  }
  for (; haveLine; haveLine = lines.Next(line)) {
    if (lines.LineStart() && line.starts_with("From ")) entry.Write(">");
    entry.Write(line);
  }
}

// Writes the entry of the article of `area` through the reader of its
// message file. A read error, or an article that did not come whole (the
// file was cut or rewritten since it was indexed), is the problem; the
// caller then takes the entry back.
TResult WriteEntry(const TGroup& area, TLineReader& reader, const TArticle& article, TAppendFile& folder) {
  const auto cannotReach = [&] {
    return MakeProblem(TProblemKind::CannotRead, area.FileName, 0,
                       TOLVANE_PROBLEM_TEXT("Problem", "Cannot reach the article in the message file"));
  };
  // An offset that no longer starts the message (the file rewritten since)
  // gives no entry at all.
  const auto changed = [&] { return MakeProblem(TProblemKind::Refused, area.FileName, 0, kMessageFileChanged); };
  TEntryWriter entry(folder);
  if (area.Format == TEncoding::Mbox) {
    if (!reader.Seek(article.Offset)) return cannotReach();
    TMessageLines lines(reader, area.Format, article);
    if (!lines.StartsWhereIndexed()) return reader.Error().Failed() ? reader.Error() : changed();
    // Most mailbox messages bring a dated "From " line: their Date header
    // is read only for one that does not, and the copy goes on from where
    // it stood.
    const auto date = [&] {
      const std::uint64_t at = reader.Position();
      std::string found = EntryDate(area, reader, article);
      if (!reader.Seek(at)) found.clear();
      return found;
    };
    WriteMailboxEntry(lines, date, entry);
    entry.End();
    if (reader.Error().Failed()) return reader.Error();
    if (!lines.Whole()) return changed();
    return {};
  }
  const std::string date = EntryDate(area, reader, article);
  if (!reader.Seek(article.Offset)) return cannotReach();
  TMessageLines lines(reader, area.Format, article);
  if (!lines.StartsWhereIndexed()) return reader.Error().Failed() ? reader.Error() : changed();
  WriteEscapedEntry(lines, area, date, entry);
  entry.End();
  if (reader.Error().Failed()) return reader.Error();
  if (!lines.Whole()) return changed();
  return {};
}

// Entries are flushed to the folder together, about this many bytes at a
// time; the locks are let go for a program that waits about this often.
constexpr std::uint64_t kKeepBytes = 256 << 10;
constexpr std::chrono::milliseconds kLookForWaiters{50};
// How many entries ahead an article's bytes are fetched: a selection in
// the list's order lies here and there in the message file, and waiting
// for each article's first bytes and its record took about a third of a
// save of 10,000 short articles (bench/save_bench: 7.4 ms instead of 10-12).
constexpr std::size_t kReadAhead = 16;

// Opens the folder for the entries, a cut last entry given its line feed.
TResult OpenFolder(TAppendFile& folder, const std::string& path) {
  if (TResult opened = folder.Open(
          path, TOLVANE_PROBLEM_TEXT("Problem",
                                     "The folder is in use: another program holds its lock. Nothing was written."));
      opened.Failed())
    return opened;
  // A last entry cut short (a crash, a kill in the middle of a save) gets
  // its line feed, so this entry's "From " line starts a line of its own
  // and the cut one stays readable as what it is.
  if (folder.Start() > 0) {
    const TResultOf<std::string> last = folder.ReadAt(folder.Start() - 1, 1);
    if (last.Failed()) return last.Problem();
    if (last.Value() != "\n") folder.Write("\n");
  }
  return {};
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

TSaveOutcome TGroup::SaveArticles(const std::string& folderPath, const std::vector<std::size_t>& positions,
                                  const TSaveProgress& progress, const TCancelFlag* cancel) const {
  TSaveOutcome outcome;
  try {
    for (const std::size_t position : positions) {
      if (position >= Articles.Count()) {
        outcome.Result =
            MakeProblem(TProblemKind::NotFound, FileName, 0,
                        {TOLVANE_PROBLEM_TEXT("Problem", "No article at position %1"), std::to_string(position)});
        return outcome;
      }
    }
    if (positions.empty()) return outcome;
    if (IsSameFile(folderPath, FileName)) {
      outcome.Result = MakeProblem(TProblemKind::Refused, folderPath, 0, kFolderIsMessageFile);
      return outcome;
    }
    // One reader over the message file for the whole selection, reading in
    // place: each article's own bytes are all that is read of it.
    TLineReader reader(64 << 10);
    if (reader.Open(FileName, TLineReader::TReading::Mapped).Failed()) {
      outcome.Result = MakeProblem(TProblemKind::CannotOpen, FileName, 0, kCannotOpenGroupFile);
      return outcome;
    }
    const auto stillIndexed = [&]() -> TResult {
      if (IndexedFile_ && !IsIndexedFile(reader.Descriptor(), *IndexedFile_)) {
        return MakeProblem(TProblemKind::Refused, FileName, 0, kMessageFileChanged);
      }
      return {};
    };
    if (outcome.Result = stillIndexed(); outcome.Result.Failed()) return outcome;
    TAppendFile folder;
    if (outcome.Result = OpenFolder(folder, folderPath); outcome.Result.Failed()) return outcome;

    // The entries written since the folder last kept what it was given;
    // `next` is the first position not written yet.
    std::size_t next = 0;
    std::uint64_t pendingBytes = 0;
    auto lastLook = std::chrono::steady_clock::now();
    // Keeps the pending entries (the message file checked first); on a
    // failure they are written again one at a time, each kept at once, so
    // only the entry that fails is taken back.
    // A retry only follows a take-back that left the folder as it was
    // kept, and only when there was more than the one entry to take back.
    const auto retry = [&](std::uint64_t keptEnd) {
      return next - outcome.Saved > 1 && FileSize(folderPath).value_or(0) == keptEnd && stillIndexed().Ok();
    };
    const auto keep = [&]() -> TResult {
      const std::uint64_t keptEnd = folder.Start();
      TResult kept = stillIndexed();
      if (kept.Ok()) kept = folder.Keep();
      if (kept.Ok()) {
        outcome.Saved = next;
        pendingBytes = 0;
        return {};
      }
      folder.Rollback();
      if (!retry(keptEnd)) return kept;
      if (TResult opened = OpenFolder(folder, folderPath); opened.Failed()) return opened;
      for (std::size_t k = outcome.Saved; k < next; ++k) {
        TResult one = WriteEntry(*this, reader, Articles.At(positions[k]), folder);
        if (one.Ok()) one = folder.Keep();
        if (one.Failed()) {
          folder.Rollback();
          return one;
        }
        outcome.Saved = k + 1;
      }
      pendingBytes = 0;
      return kept;
    };
    while (next < positions.size()) {
      if (IsCancelled(cancel)) {
        if (next > outcome.Saved) outcome.Result = keep();
        outcome.Cancelled = outcome.Result.Ok();
        // A folder made for nothing goes again.
        folder.Rollback();
        return outcome;
      }
      // The bytes of an article a few entries on are fetched while this
      // one is written, and the record of one further on.
      if (next + 2 * kReadAhead < positions.size()) __builtin_prefetch(&Articles.At(positions[next + 2 * kReadAhead]));
      if (next + kReadAhead < positions.size()) {
        const TArticle& later = Articles.At(positions[next + kReadAhead]);
        reader.Prefetch(later.Offset, later.Length);
      }
      const TArticle& article = Articles.At(positions[next]);
      const std::uint64_t keptEnd = folder.Start();
      if (TResult written = WriteEntry(*this, reader, article, folder); written.Failed()) {
        // The entries before it go in; this one is taken back.
        folder.Rollback();
        ++next;
        const bool again = retry(keptEnd);
        --next;
        TResult kept = again ? OpenFolder(folder, folderPath) : TResult{};
        for (std::size_t k = outcome.Saved; again && kept.Ok() && k < next; ++k) {
          kept = WriteEntry(*this, reader, Articles.At(positions[k]), folder);
          if (kept.Ok()) kept = folder.Keep();
          if (kept.Ok()) outcome.Saved = k + 1;
        }
        folder.Rollback();
        outcome.Result = kept.Failed() ? kept : written;
        return outcome;
      }
      pendingBytes += article.Length == TArticle::LongText ? kKeepBytes : article.Length;
      ++next;
      const auto now = std::chrono::steady_clock::now();
      const bool look = now - lastLook >= kLookForWaiters;
      if (pendingBytes >= kKeepBytes || look || next == positions.size()) {
        if (outcome.Result = keep(); outcome.Result.Failed()) return outcome;
        if (progress) progress(outcome.Saved, positions.size());
      }
      if (look) {
        lastLook = now;
        if (folder.OthersWait()) {
          if (outcome.Result = folder.LetOthersIn(TOLVANE_PROBLEM_TEXT(
                  "Problem", "The folder is in use: another program holds its lock. Nothing was written."));
              outcome.Result.Failed())
            return outcome;
        }
      }
    }
    outcome.Result = folder.Commit(false);
    return outcome;
  } catch (const std::bad_alloc&) {
    // Memory ran out (a long header value, a line piece): told, not ended on.
    outcome.Result = MakeProblem(TProblemKind::OutOfMemory, FileName, 0,
                                 TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory to save the article"));
    return outcome;
  }
}

void TGroup::MarkSaved(const std::vector<std::size_t>& positions) {
  for (const std::size_t position : positions) {
    if (position >= Articles.Count()) continue;
    Articles.At(position).Flags |= TArticle::Saved;
    if (View_ != nullptr) View_->UpdateLine(position);
  }
}

TResult TGroup::SaveArticle(const std::string& folderPath, std::size_t position) {
  const TSaveOutcome saved = SaveArticles(folderPath, {position});
  if (saved.Saved == 1) MarkSaved({position});
  return saved.Result;
}

}  // namespace tolvane
