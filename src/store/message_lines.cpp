#include "store/message_lines.h"

#include "store/article.h"
#include "store/encoding.h"
#include "store/line_reader.h"

namespace tolvane {

TMessageLines::TMessageLines(TLineReader& reader, TEncoding format, const TArticle& article)
    : Reader_(reader),
      Encoding_(format),
      Remaining_(article.Length == TArticle::LongText ? TLineReader::kNoLimit : article.Length) {
  if (LayoutOf(Encoding_) == TLayout::Binary) {
    // The length was read when indexing; bytes too few for one were taken
    // as an empty message.
    const std::string_view length = Reader_.Peek(4);
    Reader_.Skip(std::min<std::size_t>(length.size(), 4));
    return;
  }
  std::string_view line;
  if (!Reader_.NextLine(line, Remaining_)) return;
  Separator_ = line;
  if (Remaining_ != TLineReader::kNoLimit) Remaining_ -= line.size();
}

bool TMessageLines::Next(std::string_view& line) {
  if (!Reader_.NextLine(line, Remaining_)) return false;
  if (LayoutOf(Encoding_) != TLayout::Binary && IsMessageStart(Encoding_, line)) {
    // The line was just read, so stepping back stays inside the buffer.
    [[maybe_unused]] const bool back = Reader_.Seek(Reader_.Position() - line.size());
    return false;
  }
  if (Remaining_ != TLineReader::kNoLimit) Remaining_ -= line.size();
  return true;
}

}  // namespace tolvane
