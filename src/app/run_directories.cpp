// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_directories.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/directories.h"

namespace tolvane {

// Collects the failures of its three steps in a vector and shapes the result by how many there
// are: none gives success, one is passed on, and several are folded into a single problem.
TResult EnterRunDirectories(const Settings& settings) {
  std::vector<TProblem> problems;
  if (!settings.StartupDir.empty() && ::chdir(settings.StartupDir.c_str()) != 0) {
    problems.push_back(MakeProblem(
        TProblemKind::CannotOpen, settings.StartupDir, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "Cannot enter the start-up directory: %1"), SystemErrorText(errno)}));
  }
  if (TResult work =
          MakeDirectories(settings.WorkDir, TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the working directory"));
      work.Failed()) {
    problems.push_back(work.Problem());
  }
  if (TResult reply =
          MakeDirectories(ReplyDirectory(settings), TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the reply directory"));
      reply.Failed()) {
    problems.push_back(reply.Problem());
  }
  if (problems.empty()) return {};
  // A lone problem goes back whole, with its own kind and file.
  if (problems.size() == 1) return problems.front();
  // All are told at once: one box, one line for each.
  TProblemText text = problems.front().Described();
  for (std::size_t i = 1; i < problems.size(); ++i) text = TProblemText(kTextLines, text, problems[i].Described());
  // The first failure lends its kind; the file stays empty, as the lines may concern different
  // directories.
  return MakeProblem(problems.front().Kind, "", 0, text);
}

}  // namespace tolvane
