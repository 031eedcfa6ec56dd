// SPDX-License-Identifier: GPL-3.0-or-later
// The menu command interface of the program's windows. The router offers a
// command along the focus chain (the focused control and the windows that
// hold it, up to the active child window), then to the client, then to the
// frame; the first window that handles it takes it, and the menu item is
// enabled only while one does.
#pragma once

namespace tolvane {

class TCommandTarget {
 public:
  // True while this window takes `command`.
  [[nodiscard]] virtual bool HandlesCommand(int command) const = 0;
  // Carries out `command`; only called when HandlesCommand said yes.
  virtual void DoCommand(int command) = 0;
  // Whether the menu item of `command`, a check item, shows its check mark
  // while this window takes it.
  [[nodiscard]] virtual bool CommandChecked(int /*command*/) const { return false; }

 protected:
  ~TCommandTarget() = default;
};

}  // namespace tolvane
