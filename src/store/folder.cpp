// Saving articles to mailbox folders: each saved article becomes one entry
// in the layout of a "From "-separated mailbox, so a folder opens like any
// area of encoding `m`.
#include "common/file_io.h"
#include "store/group.h"
#include "store/line_reader.h"
#include "store/message_lines.h"

namespace tolvane {

TResult TGroup::SaveArticle(const std::string& folderPath, std::size_t position) {
  if (position >= Articles.Count()) {
    return TProblem{TProblemKind::NotFound, FileName, 0, "No article at position " + std::to_string(position)};
  }
  TArticle& article = Articles.At(position);
  TLineReader reader;
  if (reader.Open(FileName).Failed() || !reader.Seek(article.Offset)) {
    return TProblem{TProblemKind::CannotOpen, FileName, 0, std::string(kCannotOpenGroupFile)};
  }
  TAppendFile folder;
  if (TResult opened = folder.Open(folderPath); opened.Failed()) return opened;

  TMessageLines lines(reader, Format);
  const std::string fromLine = "From " + Name + "\n";
  std::string_view line;
  bool haveLine = lines.Next(line);
  char last = '\n';
  auto write = [&](std::string_view bytes) {
    if (bytes.empty()) return;
    folder.Write(bytes);
    last = bytes.back();
  };

  if (Format == TEncoding::Mbox) {
    // A mailbox message brings its own separator line, and none of its
    // lines can begin with "From ".
    write(lines.SeparatorLine());
    for (; haveLine; haveLine = lines.Next(line)) write(line);
  } else {
    // Every other message gets a "From " line naming the area, unless a
    // binary mail message already starts with one; after the entry's first
    // line, a line that begins with "From " is written as ">From " so it
    // cannot split the entry when the folder is read back.
    if (Format == TEncoding::BinaryMail && haveLine && line.starts_with("From ")) {
      write(line);
      haveLine = lines.Next(line);
    } else {
      write(fromLine);
    }
    for (; haveLine; haveLine = lines.Next(line)) {
      if (line.starts_with("From ")) write(">");
      write(line);
    }
  }
  if (last != '\n') write("\n");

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
