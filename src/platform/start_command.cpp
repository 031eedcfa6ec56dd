// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/start_command.h"

#include "platform/command_words.h"

namespace tolvane {
namespace {

// The words of `setting` with `arguments` after them, or the problem of an
// empty setting.
TResult CommandArguments(std::string_view setting, TProblemWording what, const std::vector<std::string>& arguments,
                         std::vector<std::string>& argv) {
  // Both launch paths pass through this check first, so a refused setting never reaches the
  // launcher, and past it argv has a non-empty first word.
  if (TResult set = CheckCommandSet(setting, what); set.Failed()) return set;
  argv = SplitCommandWords(setting);
  // The arguments join after the split, so a path with blanks or quotes in it stays one word.
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return {};
}

}  // namespace

TResult CheckCommandWords(const std::vector<std::string>& words, TProblemWording what) {
  // An empty first word counts as no program even when other words follow it.
  if (!words.empty() && !words.front().empty()) return {};
  return MakeProblem(TProblemKind::NotSet, "", 0,
                     {TOLVANE_PROBLEM_TEXT("Problem", "No %1 is set; choose one in Preferences"), what});
}

TResult CheckCommandSet(std::string_view setting, TProblemWording what) {
  // Looked for before the split, so that an unclosed quote is reported as such and not as a
  // missing program. The position found counts from 0 and the message from 1: a quote at index 0
  // is shown as character 1.
  if (const std::optional<std::size_t> open = FindUnclosedQuote(setting)) {
    return MakeProblem(
        TProblemKind::Refused, "", 0,
        {TOLVANE_PROBLEM_TEXT("Problem",
                              "The %1 has a quote (%2) at character %3 that is never closed; mend it in Preferences"),
         what, std::string(1, setting[*open]), std::to_string(*open + 1)});
  }
  return CheckCommandWords(SplitCommandWords(setting), what);
}

TResult StartCommand(TLauncher& launcher, std::string_view setting, TProblemWording what,
                     const std::vector<std::string>& arguments) {
  std::vector<std::string> argv;
  // The launcher's result is passed on unchanged, so a caller sees setting problems and start
  // problems through the same return value.
  if (TResult made = CommandArguments(setting, what, arguments, argv); made.Failed()) return made;
  return launcher.Start(argv);
}

TResult RunCommand(TLauncher& launcher, std::string_view setting, TProblemWording what,
                   const std::vector<std::string>& arguments, std::chrono::milliseconds bound,
                   const TCancelFlag* cancel, int& exitStatus) {
  std::vector<std::string> argv;
  if (TResult made = CommandArguments(setting, what, arguments, argv); made.Failed()) return made;
  return launcher.StartAndWait(argv, bound, cancel, exitStatus);
}

}  // namespace tolvane
