#include "store/message_lines.h"

#include "store/encoding.h"
#include "store/line_reader.h"

namespace tolvane {

TMessageLines::TMessageLines(TLineReader& reader, TEncoding encoding)
    : Reader_(reader),
      Encoding_(encoding),
      Binary_(LayoutOf(encoding) == TLayout::Binary),
      Remaining_(TLineReader::kNoLimit) {
  if (Binary_) {
    unsigned char length[4];
    const std::size_t got = Reader_.ReadBytes(reinterpret_cast<char*>(length), 4);
    // A length cut short by the end of the file leaves an empty message.
    Remaining_ = got == 4 ? DecodeLength(length) : 0;
    return;
  }
  std::string_view line;
  if (Reader_.NextLine(line)) Separator_ = line;
}

bool TMessageLines::Next(std::string_view& line) {
  if (Binary_) {
    if (!Reader_.NextLine(line, Remaining_)) return false;
    Remaining_ -= line.size();
    return true;
  }
  if (!Reader_.NextLine(line)) return false;
  if (IsMessageStart(Encoding_, line)) {
    // The line was just read, so stepping back stays inside the buffer.
    [[maybe_unused]] const bool back = Reader_.Seek(Reader_.Position() - line.size());
    return false;
  }
  return true;
}

}  // namespace tolvane
