// SPDX-License-Identifier: GPL-3.0-or-later
// Lookups in the resource tables.
#include "ui/resources.h"

namespace tolvane {

// Linear searches that return a pointer to the first match inside the tables themselves, not a
// copy; names must match exactly, case included.
const TDialogTemplate* FindDialogTemplate(std::string_view name) {
  for (const TDialogTemplate* dialog : kDialogTemplates) {
    if (dialog->Name == name) return dialog;
  }
  return nullptr;
}

const TMenuItem* FindMenuItem(int command, std::span<const TMenuPopup> menu) {
  for (const TMenuPopup& popup : menu) {
    for (const TMenuItem& item : popup.Items) {
      // Separators keep Command 0, so without this test looking up 0 could return one.
      if (!item.IsSeparator() && item.Command == command) return &item;
    }
  }
  return nullptr;
}

}  // namespace tolvane
