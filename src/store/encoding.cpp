/*
 * Derives a message file's layout and separator text from one encoding letter; letters without
 * separator text, such as b, never yield a message start.
 */
#include "store/encoding.h"

namespace tolvane {

TLayout LayoutOf(char encoding) {
  switch (encoding) {
    case 'u':
    case 'm':
    case 'M':
      return TLayout::Separated;
    case 'b':
    case 'B':
      return TLayout::Binary;
    default:
      return TLayout::Unknown;
  }
}

std::string_view SeparatorOf(char encoding) {
  switch (encoding) {
    case 'u':
      return "#! rnews ";
    case 'm':
      return "From ";
    case 'M':
      return "\x01\x01\x01\x01";
    default:
      return {};
  }
}

bool IsMessageStart(char encoding, std::string_view line) {
  const std::string_view separator = SeparatorOf(encoding);
  // Every line starts with an empty string, so without the empty check each line of a binary area
  // would match.
  return !separator.empty() && line.starts_with(separator);
}

std::uint32_t DecodeLength(const unsigned char bytes[4]) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

}  // namespace tolvane
