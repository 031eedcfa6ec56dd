// SPDX-License-Identifier: GPL-3.0-or-later
#include "packet/areas_report.h"

#include <cstddef>
#include <vector>

namespace tolvane {
namespace {

// Turns the problems gathered while reading an areas file into one message. A file that could not
// be opened yields that reason alone. Otherwise the bad line numbers come first, then the first
// problem of another kind, then a closing line that depends on whether the file gave any areas.
constexpr std::size_t kShownLines = 10;

}  // namespace

TProblemText DescribeAreasProblems(const TAreasFile& packet) {
  if (packet.Problems.empty()) return {};
  if (CouldNotOpen(packet)) return packet.Problems.front().Described();

  std::vector<std::int64_t> badLines;
  TProblemText other;  // a read error, which has no line
  for (const TProblem& problem : packet.Problems) {
    if (problem.Kind == TProblemKind::BadLine) {
      badLines.push_back(problem.Line);
    } else if (other.Empty()) {
      // Later problems that are not bad lines are dropped. Running out of memory lands here too,
      // not just a failed read.
      other = problem.Described();
    }
  }
  TProblemText text;
  if (badLines.size() == 1) {
    text = {TOLVANE_PROBLEM_TEXT("Problem", "The areas file %1 has a line not in the right format: line %2."),
            packet.Path, std::to_string(badLines.front())};
  } else if (!badLines.empty()) {
    std::string numbers;
    for (std::size_t i = 0; i < badLines.size() && i < kShownLines; ++i) {
      numbers += (i == 0 ? "" : ", ") + std::to_string(badLines[i]);
    }
    // With 13 bad lines, the text names the first ten and says 3 more.
    text =
        badLines.size() > kShownLines
            ? TProblemText(TOLVANE_PROBLEM_TEXT(
                               "Problem", "The areas file %1 has lines not in the right format: lines %2 and %3 more."),
                           packet.Path, numbers, std::to_string(badLines.size() - kShownLines))
            : TProblemText(
                  TOLVANE_PROBLEM_TEXT("Problem", "The areas file %1 has lines not in the right format: lines %2."),
                  packet.Path, numbers);
  }
  // Without bad lines the other problem stands alone, so the message does not open with an empty
  // line.
  if (!other.Empty()) text = text.Empty() ? other : TProblemText(kTextLines, text, other);
  const TProblemText listed = packet.Areas.empty() ? TOLVANE_PROBLEM_TEXT("Problem", "No area could be listed.")
                                                   : TOLVANE_PROBLEM_TEXT("Problem", "The other areas are listed.");
  return {kTextLines, text, listed};
}

}  // namespace tolvane
