// Starting the external viewer on a file the article window cannot show in
// its own text control.
#pragma once

#include <string>
#include <string_view>

#include "common/problem.h"
#include "platform/launcher.h"

namespace tolvane {

// Starts the words of `viewerCommand` with `path` as one more argument,
// without waiting. NotSet when the command has no words; otherwise what the
// launcher says.
TResult StartViewer(TLauncher& launcher, std::string_view viewerCommand, const std::string& path);

}  // namespace tolvane
