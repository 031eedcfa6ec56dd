// SPDX-License-Identifier: GPL-3.0-or-later
#include "reply/address_list.h"

namespace tolvane {

std::vector<std::string_view> SplitAtListCommas(std::string_view value) {
  std::vector<std::string_view> pieces;
  bool quoted = false;
  bool bracketed = false;
  int comments = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (quoted || comments > 0) {
      if (c == '\\') {
        ++i;
      } else if (quoted) {
        quoted = c != '"';
      } else if (c == '(') {
        ++comments;
      } else if (c == ')') {
        --comments;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      comments = 1;
    } else if (c == '<') {
      bracketed = true;
    } else if (c == '>') {
      bracketed = false;
    } else if (c == ',' && !bracketed) {
      pieces.push_back(value.substr(start, i - start));
      start = i + 1;
    }
  }
  pieces.push_back(value.substr(start));
  return pieces;
}

}  // namespace tolvane
