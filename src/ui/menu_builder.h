// SPDX-License-Identifier: GPL-3.0-or-later
// Building the menu bar from the menu table of resources.h; every action
// carries its command id, so command routing and tests find it by id.
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <span>
#include <vector>

#include "ui/resources.h"

namespace tolvane {

// The dynamic property under which every built action keeps its command id.
inline constexpr char kCommandIdProperty[] = "commandId";

// Adds the popups of `menu` to `bar`, in order, with their items and
// separators, and returns the popups made. The actions start enabled and
// unchecked and connect to nothing: the frame connects each one to its
// command, found by CommandIdOf. The key after a tab in an item's text is
// the action's shortcut, unless the item only shows it.
std::vector<QMenu*> BuildMenuBar(QMenuBar& bar, std::span<const TMenuPopup> menu = kKespMenu);

// The command id an action carries, 0 for one that carries none (such as
// the Window menu's entries for the child windows).
[[nodiscard]] int CommandIdOf(const QAction* action);

// The action with `command` among the actions owned by `root` and its
// descendants, or null.
[[nodiscard]] QAction* FindAction(const QObject* root, int command);

}  // namespace tolvane
