// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/problem.h"

#include <cstring>

namespace tolvane {

std::string TProblem::Describe() const {
  std::string out;
  if (!File.empty()) {
    out += File;
    // The line number is shown only along with a file name; without one, Line is dropped.
    if (Line > 0) out += ":" + std::to_string(Line);
    out += ": ";
  }
  out += Text;
  return out;
}

TProblemText TProblem::Said() const { return Source.Empty() ? TProblemText(Text) : Source; }

TProblemText TProblem::Described() const {
  if (File.empty()) return Said();
  return {kTextWithCause, Line > 0 ? File + ":" + std::to_string(Line) : File, Said()};
}

void TProblem::Reword(TProblemText text) {
  // The English is taken before the move on the next line empties `text`.
  Text = text.English();
  Source = std::move(text);
}

TProblem MakeProblem(TProblemKind kind, std::string file, std::int64_t line, TProblemText text, int systemError) {
  TProblem problem{kind, std::move(file), line, text.English(), systemError};
  problem.Source = std::move(text);
  return problem;
}

std::string TProblemText::English() const {
  // Plain words end the recursion; a wording first turns each of its parts into English, however
  // deeply they nest.
  if (!Wording_) return Words_;
  std::vector<std::string> parts;
  parts.reserve(Parts_.size());
  for (const TProblemText& part : Parts_) parts.push_back(part.English());
  return FillWording(Wording_->Text, parts);
}

std::string FillWording(std::string_view wording, const std::vector<std::string>& parts) {
  std::string out;
  out.reserve(wording.size());
  for (std::size_t i = 0; i < wording.size(); ++i) {
    // Only one digit is read, so "%10" is part 1 followed by a 0.
    if (wording[i] == '%' && i + 1 < wording.size() && wording[i + 1] >= '1' && wording[i + 1] <= '9') {
      const auto part = static_cast<std::size_t>(wording[i + 1] - '1');
      // A placeholder with no matching part falls through and stays in the text as written.
      if (part < parts.size()) {
        // Added text is not scanned again: "%1: %2" with "a.txt" and "bad %1" gives "a.txt: bad
        // %1".
        out += parts[part];
        ++i;
        continue;
      }
    }
    out += wording[i];
  }
  return out;
}

std::string SystemErrorText(int error) {
  char buffer[256];
  // GNU strerror_r may return a static string instead of filling the buffer.
  const char* text = strerror_r(error, buffer, sizeof buffer);
  // Copied into a string because `text` may point into the local buffer.
  return text ? std::string(text) : std::string("error ") + std::to_string(error);
}

}  // namespace tolvane
