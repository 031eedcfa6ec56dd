// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/message_lines.h"

#include <algorithm>

#include "store/index/article.h"
#include "store/index/encoding.h"
#include "store/index/line_reader.h"

namespace tolvane {

TMessageLines::TMessageLines(TLineReader& reader, TEncoding format, const TArticle& article)
    : Reader_(reader),
      Encoding_(format),
      Remaining_(article.Length == TArticle::LongText ? TLineReader::kNoLimit : article.Length) {
  if (LayoutOf(Encoding_) == TLayout::Binary) {
    // The length was read when indexing; bytes too few for one were taken
    // as an empty message.
    const std::string_view length = Reader_.Peek(4);
    const std::size_t got = std::min<std::size_t>(length.size(), 4);
    const std::uint32_t value = got == 4 ? DecodeLength(reinterpret_cast<const unsigned char*>(length.data())) : 0;
    StartsWhereIndexed_ = got > 0 && value == article.Length;
    if (StartsWhereIndexed_) Reader_.Skip(got);
    return;
  }
  std::string_view line;
  if (!NextPiece(line)) return;
  if (!IsMessageStart(Encoding_, line)) return;
  StartsWhereIndexed_ = true;
  Separator_ = line;
}

bool TMessageLines::NextPiece(std::string_view& piece) {
  const std::uint64_t limit = std::min<std::uint64_t>(Remaining_, kMaxLinePiece);
  if (!Reader_.NextLine(piece, limit)) return false;
  if (Remaining_ != TLineReader::kNoLimit) Remaining_ -= piece.size();
  LineStart_ = !MidLine_;
  MidLine_ = !piece.ends_with('\n');
  return true;
}

bool TMessageLines::Next(std::string_view& line) {
  if (!StartsWhereIndexed_) return false;
  const bool wasMidLine = MidLine_;
  const std::uint64_t remaining = Remaining_;
  if (!NextPiece(line)) return false;
  if (!wasMidLine && LayoutOf(Encoding_) != TLayout::Binary && IsMessageStart(Encoding_, line)) {
    // The piece was just read, so stepping back stays inside the buffer.
    [[maybe_unused]] const bool back = Reader_.Seek(Reader_.Position() - line.size());
    Remaining_ = remaining;
    MidLine_ = false;
    return false;
  }
  return true;
}

}  // namespace tolvane
