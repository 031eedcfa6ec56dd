// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/encoding.h"

#include "store/index/line_scan.h"

namespace tolvane {

TEncoding EncodingOf(std::string_view letters) {
  // front() on an empty view is undefined, so this check must come first. Letters after the first
  // are ignored, and case matters: "mB" gives Mbox, "Mb" gives Mmdf.
  if (letters.empty()) return TEncoding::Unknown;
  switch (letters.front()) {
    case 'u':
      return TEncoding::Rnews;
    case 'm':
      return TEncoding::Mbox;
    case 'M':
      return TEncoding::Mmdf;
    case 'b':
      return TEncoding::BinaryMail;
    case 'B':
      return TEncoding::BinaryNews;
    default:
      return TEncoding::Unknown;
  }
}

TLayout LayoutOf(TEncoding encoding) {
  switch (encoding) {
    case TEncoding::Rnews:
    case TEncoding::Mbox:
    case TEncoding::Mmdf:
      return TLayout::Separated;
    case TEncoding::BinaryMail:
    case TEncoding::BinaryNews:
      return TLayout::Binary;
    case TEncoding::Unknown:
      break;
  }
  return TLayout::Unknown;
}

bool IsNewsEncoding(TEncoding encoding) { return encoding == TEncoding::Rnews || encoding == TEncoding::BinaryNews; }

std::string_view SeparatorOf(TEncoding encoding) {
  switch (encoding) {
    case TEncoding::Rnews:
      return "#! rnews ";
    // The trailing space belongs to the separator, so a "From:" header line does not begin with
    // it.
    case TEncoding::Mbox:
      return "From ";
    case TEncoding::Mmdf:
      return "\x01\x01\x01\x01";
    case TEncoding::BinaryMail:
    case TEncoding::BinaryNews:
    case TEncoding::Unknown:
      break;
  }
  return {};
}

bool IsMessageStart(TEncoding encoding, std::string_view line) {
  return StartsWithSeparator(line, SeparatorOf(encoding));
}

std::uint32_t DecodeLength(const unsigned char bytes[4]) {
  // Each byte is widened before its shift, since a byte of 0x80 or more would not fit a signed int
  // when shifted by 24. Bytes 00 00 01 2C give 256 + 44 = 300 on any machine. Every 32-bit value
  // can come out, 0 included.
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

}  // namespace tolvane
