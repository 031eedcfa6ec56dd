// SPDX-License-Identifier: GPL-3.0-or-later
// The prompter of the desktop program: Qt message boxes and Qt's own file
// dialogs, filtered by the program's filter rule.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/prompter.h"

namespace tolvane {

// Message boxes and file dialogs owned by a given widget, or else by the
// window active when they are shown.
class TQtPrompter : public TPrompter {
 public:
  explicit TQtPrompter(QWidget* owner = nullptr);

  // A QMessageBox with the box's caption (the application's name when it
  // has none), plain text, icon and buttons "Yes", "No", "Cancel", "OK";
  // the first button is the default one.
  TAnswer Show(const TMessageBox& box) override;

  // A QFileDialog (Qt's own, never the platform's) in the current
  // directory, showing the request's filter labels and the files that
  // MatchesFilter accepts for the selected one; its title, initial name and
  // default extension as requested. Cancel gives Chosen false, code 0.
  TFileChoice ChooseFile(const TFileRequest& request) override;

  // A dialog with the items as a list of check boxes (all checked), the
  // folder in a field with a Browse... button beside it (Qt's own folder
  // dialog), and OK and Cancel. OK with nothing checked or no folder
  // gives Chosen false, as Cancel does.
  TPickChoice PickItemsAndFolder(const TPickRequest& request) override;

 private:
  [[nodiscard]] QWidget* Owner() const;

  QPointer<QWidget> Owner_;
};

}  // namespace tolvane
