// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer seam: showing the program's help file and closing it.
// The desktop program supplies its own help window; tests record the calls.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The program's help file; the viewer looks for it, the callers name it bare.
inline constexpr std::string_view kHelpFileName = "kesp.hlp";

// Shows and closes the program's help.
class THelpViewer {
 public:
  virtual ~THelpViewer() = default;

  // Shows the contents page of `helpFile`. A file that cannot be found is
  // reported by the viewer itself.
  virtual void ShowContents(const std::string& helpFile) = 0;
  // Shows the viewer's own page on how to use help, for `helpFile`.
  virtual void ShowHelpOnHelp(const std::string& helpFile) = 0;
  // Closes the viewer if it shows `helpFile`; a viewer that is not open
  // ignores this.
  virtual void Close(const std::string& helpFile) = 0;
};

}  // namespace tolvane
