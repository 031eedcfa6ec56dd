// Extracting an article: copying one message out of its area's message file
// as the reader shows it.
#include "common/file_io.h"
#include "store/article.h"
#include "store/group.h"
#include "store/line_reader.h"
#include "store/message_lines.h"

namespace tolvane {

TResult TArticle::Extract(const std::string& targetPath) const {
  TFileWriter target;
  if (TResult created = target.Create(targetPath); created.Failed()) return created;
  if (TResult copied = ExtractTo(target); copied.Failed()) {
    [[maybe_unused]] const TResult closed = target.Finish();
    return copied;
  }
  return target.Finish();
}

TResult TArticle::OpenIn(TLineReader& reader) const {
  if (reader.Open(Group->FileName).Failed()) {
    return TProblem{TProblemKind::CannotOpen, Group->FileName, 0, std::string(kCannotOpenGroupFile)};
  }
  if (!reader.Seek(Offset)) {
    return TProblem{TProblemKind::CannotRead, Group->FileName, 0, "Cannot reach the article in the message file"};
  }
  return {};
}

TResult TArticle::ExtractTo(TFileWriter& target) const {
  TLineReader reader;
  if (TResult opened = OpenIn(reader); opened.Failed()) return opened;
  TMessageLines lines(reader, *this);
  if (Group->Format == TEncoding::Mbox) target.Write(lines.SeparatorLine());
  std::string_view line;
  while (lines.Next(line)) target.Write(line);
  return reader.Error();
}

}  // namespace tolvane
