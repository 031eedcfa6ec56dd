// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/problem.h"

#include <cstring>

namespace tolvane {

std::string TProblem::Describe() const {
  std::string out;
  if (!File.empty()) {
    out += File;
    if (Line > 0) out += ":" + std::to_string(Line);
    out += ": ";
  }
  out += Text;
  return out;
}

std::string SystemErrorText(int error) {
  char buffer[256];
  // GNU strerror_r may return a static string instead of filling the buffer.
  const char* text = strerror_r(error, buffer, sizeof buffer);
  return text ? std::string(text) : std::string("error ") + std::to_string(error);
}

}  // namespace tolvane
