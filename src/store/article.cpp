#include "store/article.h"

#include "common/file_io.h"
#include "store/encoded_words.h"
#include "store/group.h"
#include "store/line_reader.h"
#include "store/message_lines.h"

namespace tolvane {

std::size_t CutOnCharacter(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  // Step back over continuation bytes to the lead byte of the character that
  // the cut would split; bytes that are not UTF-8 are cut where they fall.
  std::size_t cut = limit;
  std::size_t back = 0;
  while (back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
    --cut;
    ++back;
  }
  const auto lead = static_cast<unsigned char>(text[cut]);
  if (back > 0 && (lead & 0xC0) == 0xC0) return cut;
  return limit;
}

TArticleColumns ArticleColumns(const TArticle& article) {
  // The subject is kept as written, since the order is made from it, and
  // decoded here for the reader; the author was decoded when indexed.
  const std::string_view subject = article.Subject.View();
  return TArticleColumns{article.IsSaved() ? "S  " : "   ", std::string(article.From.View()),
                         std::to_string(article.Lines),
                         HasEncodedWord(subject) ? DecodeCutEncodedWords(subject) : std::string(subject)};
}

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
