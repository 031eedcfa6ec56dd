// SPDX-License-Identifier: GPL-3.0-or-later
#include "packet/areas_report.h"

#include <cstddef>
#include <vector>

namespace tolvane {
namespace {

constexpr std::size_t kShownLines = 10;

}  // namespace

std::string DescribeAreasProblems(const TAreasFile& packet) {
  if (packet.Problems.empty()) return {};
  if (CouldNotOpen(packet)) return packet.Problems.front().Describe();

  std::vector<std::int64_t> badLines;
  std::string other;  // a read error, which has no line
  for (const TProblem& problem : packet.Problems) {
    if (problem.Kind == TProblemKind::BadLine) {
      badLines.push_back(problem.Line);
    } else if (other.empty()) {
      other = problem.Describe();
    }
  }
  std::string text;
  if (!badLines.empty()) {
    text = "The areas file " + packet.Path + (badLines.size() == 1 ? " has a line" : " has lines") +
           " not in the right format: line";
    if (badLines.size() > 1) text += 's';
    for (std::size_t i = 0; i < badLines.size() && i < kShownLines; ++i) {
      text += (i == 0 ? " " : ", ") + std::to_string(badLines[i]);
    }
    if (badLines.size() > kShownLines) text += " and " + std::to_string(badLines.size() - kShownLines) + " more";
    text += ".";
  }
  if (!other.empty()) text += (text.empty() ? "" : "\n") + other;
  text += packet.Areas.empty() ? "\nNo area could be listed." : "\nThe other areas are listed.";
  return text;
}

}  // namespace tolvane
