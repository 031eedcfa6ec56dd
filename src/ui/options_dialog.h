// SPDX-License-Identifier: GPL-3.0-or-later
// The Preferences dialog: the seven settings the user edits, changed in
// the settings record on OK and left as they were on Cancel.
#pragma once

#include <QDialog>

namespace tolvane {

struct Settings;
class TPrompter;

class TOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Fills the fields from `settings`, which OK changes.
  TOptionsDialog(Settings& settings, TPrompter& prompter, QWidget* parent);

  // Takes every field, whole, into the record, then closes; a field holding
  // a control character, or a command whose quote never closes, is told and
  // the dialog stays open with nothing taken.
  void accept() override;

 private:
  Settings& Settings_;
  TPrompter& Prompter_;
};

}  // namespace tolvane
