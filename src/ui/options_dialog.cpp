// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options_dialog.h"

#include <QLineEdit>
#include <string>

#include "app/settings.h"
#include "ui/dialog_builder.h"
#include "ui/qt_strings.h"
#include "ui/resources.h"

namespace tolvane {
namespace {

// Each field, the setting it shows, and what an empty one means (shown
// greyed in the empty field, so that OK never writes a default into the
// setting); the working directory field edits the one for the next start.
struct TField {
  int Id;
  std::string Settings::*Setting;
  std::string (*Default)(const Settings&);
};
const TField kFields[] = {
    {kIdPrefEditor, &Settings::Editor, [](const Settings&) { return std::string(kDefaultEditor); }},
    {kIdPrefViewer, &Settings::Viewer, [](const Settings&) { return std::string(kDefaultViewer); }},
    {kIdPrefStartupDir, &Settings::StartupDir, nullptr},
    {kIdPrefWorkDir, &Settings::NextWorkDir, DefaultWorkDir},
    {kIdPrefReplyDir, &Settings::ReplyDir, DefaultReplyDir},
    {kIdPrefSignature, &Settings::Signature, nullptr},
    {kIdPrefCompressCommand, &Settings::CompressCommand,
     [](const Settings&) { return std::string(kDefaultCompressCommand); }},
};

}  // namespace

TOptionsDialog::TOptionsDialog(Settings& settings, QWidget* parent) : QDialog(parent), Settings_(settings) {
  BuildDialog(*this, kPreferTemplate);
  for (const TField& field : kFields) {
    auto* edit = FindControl<QLineEdit>(this, field.Id);
    if (edit == nullptr) continue;
    edit->setText(ToQString(Settings_.*field.Setting));
    if (field.Default != nullptr) edit->setPlaceholderText(ToQString(field.Default(Settings_)));
  }
}

void TOptionsDialog::accept() {
  for (const TField& field : kFields) {
    if (auto* edit = FindControl<QLineEdit>(this, field.Id)) Settings_.*field.Setting = ToStdString(edit->text());
  }
  QDialog::accept();
}

}  // namespace tolvane
