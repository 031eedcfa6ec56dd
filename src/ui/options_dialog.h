// SPDX-License-Identifier: GPL-3.0-or-later
// The Preferences dialog: the seven settings the user edits, changed in
// the settings record on OK and left as they were on Cancel.
#pragma once

#include <QDialog>

namespace tolvane {

struct Settings;

class TOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // Fills the fields from `settings`, which OK changes.
  TOptionsDialog(Settings& settings, QWidget* parent);

  // Takes every field, whole, into the record, then closes.
  void accept() override;

 private:
  Settings& Settings_;
};

}  // namespace tolvane
