// SPDX-License-Identifier: GPL-3.0-or-later
// The menu builder.
#include "ui/menu_builder.h"

#include <QKeySequence>
#include <QVariant>

#include "ui/qt_strings.h"
#include "ui/translations.h"

namespace tolvane {

// Turns a table of popups into live menus and stores each item's command id as a property of its
// action, so that CommandIdOf can read it back and FindAction can search by it. The bar owns the
// popups; the returned pointers only refer to them.
std::vector<QMenu*> BuildMenuBar(QMenuBar& bar, std::span<const TMenuPopup> menu) {
  std::vector<QMenu*> popups;
  for (const TMenuPopup& popup : menu) {
    QMenu* qmenu = bar.addMenu(Translated(kMenuContext, popup.Text));
    for (const TMenuItem& item : popup.Items) {
      if (item.IsSeparator()) {
        qmenu->addSeparator();
        continue;
      }
      // The item's name is translated; the key after its tab is not.
      const auto tab = item.Text.find('\t');
      // Without a tab, `tab` is npos and substr takes the whole text. "Copy\tCtrl+C" splits into
      // the name "Copy" and "\tCtrl+C", which goes back on with its tab.
      QString text = Translated(kMenuContext, item.Text.substr(0, tab));
      if (tab != std::string_view::npos) text += ToQString(item.Text.substr(tab));
      QAction* action = qmenu->addAction(text);
      action->setProperty(kCommandIdProperty, item.Command);
      if (tab != std::string_view::npos && !item.KeyShownOnly) {
        action->setShortcut(QKeySequence(ToQString(item.Text.substr(tab + 1)), QKeySequence::PortableText));
      }
      // Keep "About" and "Preferences" where the table puts them on every platform.
      action->setMenuRole(QAction::NoRole);
    }
    popups.push_back(qmenu);
  }
  return popups;
}

int CommandIdOf(const QAction* action) {
  if (action == nullptr) return 0;
  bool ok = false;
  // An action without the property gives an invalid variant, so `ok` turns false.
  const int id = action->property(kCommandIdProperty).toInt(&ok);
  return ok ? id : 0;
}

// Command 0 is refused at once, since it would match the first action that carries no id, such as
// a separator.
QAction* FindAction(const QObject* root, int command) {
  if (root == nullptr || command == 0) return nullptr;
  for (QAction* action : root->findChildren<QAction*>()) {
    if (CommandIdOf(action) == command) return action;
  }
  return nullptr;
}

}  // namespace tolvane
