#include "app/run_directories.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

#include "common/directories.h"

namespace tolvane {

TResult EnterRunDirectories(const Settings& settings) {
  std::optional<TProblem> startup;
  if (!settings.StartupDir.empty() && ::chdir(settings.StartupDir.c_str()) != 0) {
    startup = TProblem{TProblemKind::CannotOpen, settings.StartupDir, 0,
                       "Cannot enter the start-up directory: " + SystemErrorText(errno)};
  }
  TResult work = MakeDirectories(settings.WorkDir, "Cannot make the working directory");
  if (!startup) return work;
  if (work.Ok()) return *startup;
  // Both are told at once: one box, one line for each.
  return TProblem{startup->Kind, "", 0, startup->Describe() + "\n" + work.Problem().Describe()};
}

}  // namespace tolvane
