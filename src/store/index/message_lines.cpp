// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/message_lines.h"

#include <string.h>

#include <algorithm>

#include "store/index/article.h"
#include "store/index/encoding.h"
#include "store/index/line_reader.h"
#include "store/index/line_scan.h"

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

bool TMessageLines::NextLines(std::string_view& lines) {
  if (!StartsWhereIndexed_ || MidLine_ || LayoutOf(Encoding_) == TLayout::Binary) return Next(lines);
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(Remaining_, kMaxLinePiece));
  const std::string_view bytes = Reader_.Peek(wanted).substr(0, wanted);
  // Whole lines only, so that the next call starts a line; a line longer
  // than a piece, a last line without a line feed and the next message's
  // separator line are Next's.
  const void* lastFeed = bytes.empty() ? nullptr : ::memrchr(bytes.data(), '\n', bytes.size());
  if (lastFeed == nullptr || IsMessageStart(Encoding_, bytes)) return Next(lines);
  std::string_view whole = bytes.substr(0, static_cast<const char*>(lastFeed) - bytes.data() + 1);
  // Every line starting inside `whole` ends inside it, so none is too short
  // to be told from a separator line.
  const TLineCount counted = CountLines(whole.data(), whole.size(), whole.size(), SeparatorOf(Encoding_));
  if (counted.Stop != TLineCount::kNoStop) whole = whole.substr(0, counted.Stop);
  Reader_.Skip(whole.size());
  if (Remaining_ != TLineReader::kNoLimit) Remaining_ -= whole.size();
  LineStart_ = true;
  lines = whole;
  return true;
}

}  // namespace tolvane
