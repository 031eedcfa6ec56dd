#include "store/article.h"

#include "common/text_file.h"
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

std::string ArticleListLine(const TArticle& article) {
  std::string line = article.IsSaved() ? "S  \t" : "   \t";
  line += article.From.View();
  line += '\t';
  line += std::to_string(article.Lines);
  line += '\t';
  line += article.Subject.View();
  return line;
}

TOutcome TArticle::Extract(const std::string& targetPath) const {
  TFileWriter target;
  if (auto problem = target.Create(targetPath)) return problem;
  if (auto problem = ExtractTo(target)) {
    [[maybe_unused]] const TOutcome closed = target.Finish();
    return problem;
  }
  return target.Finish();
}

TOutcome TArticle::ExtractTo(TFileWriter& target) const {
  TLineReader reader;
  if (reader.Open(Group->FileName) || !reader.Seek(Offset)) {
    return TProblem{Group->FileName, 0, std::string(kCannotOpenGroupFile)};
  }
  const char encoding = Group->EncodingLetter();
  TMessageLines lines(reader, encoding);
  if (encoding == 'm') target.Write(lines.SeparatorLine());
  std::string_view line;
  while (lines.Next(line)) target.Write(line);
  if (reader.Error()) return reader.Error();
  return std::nullopt;
}

}  // namespace tolvane
