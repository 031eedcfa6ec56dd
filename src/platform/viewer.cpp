#include "platform/viewer.h"

#include <vector>

#include "platform/command_words.h"

namespace tolvane {

TResult StartViewer(TLauncher& launcher, std::string_view viewerCommand, const std::string& path) {
  std::vector<std::string> argv = SplitCommandWords(viewerCommand);
  // Without a program the file itself would be started.
  if (argv.empty()) return TProblem{TProblemKind::NotSet, "", 0, "No viewer is set; choose one in Preferences"};
  argv.push_back(path);
  return launcher.Start(argv);
}

}  // namespace tolvane
