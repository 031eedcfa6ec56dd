// SPDX-License-Identifier: GPL-3.0-or-later
// Extracting an article: copying one message out of its area's message file
// as the reader shows it.
#include "store/extraction.h"

#include <unistd.h>

#include <new>

#include "common/file_io.h"
#include "store/group.h"
#include "store/index/article.h"
#include "store/index/indexed_file.h"
#include "store/index/line_reader.h"
#include "store/index/message_lines.h"

namespace tolvane {

TResult TArticle::Extract(const TGroup& area, const std::string& targetPath) const {
  TFileWriter target;
  if (TResult created = target.Create(targetPath); created.Failed()) return created;
  TResult copied = ExtractTo(area, target);
  if (TResult finished = target.Finish(); copied.Ok()) copied = finished;
  // No part of an article stays behind to be taken for the whole of it.
  if (copied.Failed()) ::unlink(targetPath.c_str());
  return copied;
}

TResult OpenArticle(const TGroup& area, const TArticle& article, TLineReader& reader) {
  if (reader.Open(area.FileName).Failed()) {
    return MakeProblem(TProblemKind::CannotOpen, area.FileName, 0, kCannotOpenGroupFile);
  }
  // An article's offset only means something in the file that was indexed.
  if (area.IndexedFile() && !IsIndexedFile(reader.Descriptor(), *area.IndexedFile())) {
    return MakeProblem(TProblemKind::Refused, area.FileName, 0, kMessageFileChanged);
  }
  if (!reader.Seek(article.Offset)) {
    return MakeProblem(TProblemKind::CannotRead, area.FileName, 0,
                       TOLVANE_PROBLEM_TEXT("Problem", "Cannot reach the article in the message file"));
  }
  return {};
}

TResult TArticle::ExtractTo(const TGroup& area, TFileWriter& target) const {
  try {
    TLineReader reader;
    if (TResult opened = OpenArticle(area, *this, reader); opened.Failed()) return opened;
    TMessageLines lines(reader, area.Format, *this);
    if (area.Format == TEncoding::Mbox) target.Write(lines.SeparatorLine());
    std::string_view line;
    while (lines.Next(line)) target.Write(line);
    if (reader.Error().Failed()) return reader.Error();
    // A copy is whole or not made: the file cut or rewritten meanwhile
    // gives less than was indexed, or other bytes.
    if (!lines.Whole() || (area.IndexedFile() && !IsIndexedFile(reader.Descriptor(), *area.IndexedFile()))) {
      return MakeProblem(TProblemKind::Refused, area.FileName, 0, kMessageFileChanged);
    }
    return {};
  } catch (const std::bad_alloc&) {
    // Memory ran out (a long header value, a line piece): told, not ended on.
    return MakeProblem(TProblemKind::OutOfMemory, area.FileName, 0,
                       TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory to copy the article"));
  }
}

}  // namespace tolvane
