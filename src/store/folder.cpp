#include "store/folder.h"

#include "common/file_io.h"
#include "store/extraction.h"
#include "store/group.h"
#include "store/line_reader.h"
#include "store/message_lines.h"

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

// A mailbox message brings its own separator line, and none of its lines
// can begin with "From ".
void WriteMailboxEntry(TMessageLines& lines, TEntryWriter& entry) {
  entry.Write(lines.SeparatorLine());
  std::string_view line;
  while (lines.Next(line)) entry.Write(line);
}

// Every other message gets a "From " line naming the area, unless a binary
// mail message already starts with one; after the entry's first line, a line
// that begins with "From " is written as ">From " so it cannot split the
// entry when the folder is read back.
void WriteEscapedEntry(TMessageLines& lines, TEncoding format, std::string_view areaName, TEntryWriter& entry) {
  std::string_view line;
  bool haveLine = lines.Next(line);
  if (format == TEncoding::BinaryMail && haveLine && line.starts_with("From ")) {
    entry.Write(line);
    haveLine = lines.Next(line);
  } else {
    entry.Write("From " + std::string(areaName) + "\n");
  }
  for (; haveLine; haveLine = lines.Next(line)) {
    if (line.starts_with("From ")) entry.Write(">");
    entry.Write(line);
  }
}

// Writes the entry of the article of `area` the reader stands at.
void WriteEntry(const TGroup& area, TLineReader& reader, const TArticle& article, TAppendFile& folder) {
  TMessageLines lines(reader, area.Format, article);
  TEntryWriter entry(folder);
  if (area.Format == TEncoding::Mbox) {
    WriteMailboxEntry(lines, entry);
  } else {
    WriteEscapedEntry(lines, area.Format, area.Name, entry);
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
  if (TResult opened = folder.Open(folderPath); opened.Failed()) return opened;

  WriteEntry(*this, reader, article, folder);
  // An article that could not be read whole is not saved in part.
  if (reader.Error().Failed()) {
    folder.Rollback();
    return reader.Error();
  }
  if (TResult committed = folder.Commit(false); committed.Failed()) return committed;

  article.Flags |= TArticle::Saved;
  if (Window) Window->UpdateLine(position);
  return {};
}

}  // namespace tolvane
