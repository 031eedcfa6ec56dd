// Saving articles to mailbox folders: each saved article becomes one entry
// in the layout of a "From "-separated mailbox, so a folder opens like any
// area of encoding `m`.
#include "common/text_file.h"
#include "store/group.h"
#include "store/line_reader.h"
#include "store/message_lines.h"

namespace tolvane {

TOutcome TGroup::SaveArticle(const std::string& folderPath, std::size_t position) {
  if (position >= Articles.Count()) {
    return TProblem{FileName, 0, "No article at position " + std::to_string(position)};
  }
  TArticle& article = Articles.At(position);
  TLineReader reader;
  if (reader.Open(FileName) || !reader.Seek(article.Offset)) {
    return TProblem{FileName, 0, std::string(kCannotOpenGroupFile)};
  }
  TAppendFile folder;
  if (auto problem = folder.Open(folderPath)) return problem;

  const char encoding = EncodingLetter();
  TMessageLines lines(reader, encoding);
  const std::string fromLine = "From " + Name + "\n";
  std::string_view line;
  bool haveLine = lines.Next(line);
  char last = '\n';
  auto write = [&](std::string_view bytes) {
    if (bytes.empty()) return;
    folder.Write(bytes);
    last = bytes.back();
  };

  if (encoding == 'm') {
    // A mailbox message brings its own separator line, and none of its
    // lines can begin with "From ".
    write(lines.SeparatorLine());
    for (; haveLine; haveLine = lines.Next(line)) write(line);
  } else {
    // Every other message gets a "From " line naming the area, unless a
    // binary mail message already starts with one; after the entry's first
    // line, a line that begins with "From " is written as ">From " so it
    // cannot split the entry when the folder is read back.
    if (encoding == 'b' && haveLine && line.starts_with("From ")) {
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

  if (reader.Error()) {
    folder.Rollback();
    return reader.Error();
  }
  if (auto problem = folder.Commit(false)) return problem;
  article.Flags |= TArticle::Saved;
  if (Window) Window->UpdateLine(position);
  return std::nullopt;
}

}  // namespace tolvane
