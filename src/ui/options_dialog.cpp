// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "app/settings.h"
#include "platform/prompter.h"
#include "platform/start_command.h"
#include "reply/reply_packet.h"
#include "ui/dialog_builder.h"
#include "ui/qt_strings.h"
#include "ui/resources.h"
#include "ui/translations.h"

namespace tolvane {
namespace {

// Each field, the setting it shows, and what an empty one means (shown
// greyed in the empty field, so that OK never writes a default into the
// setting); the working directory field edits the one for the next start.
// A command field also names the command, whose quotes must close.
struct TField {
  int Id;
  std::string Settings::*Setting;
  std::string (*Default)(const Settings&);
  const char* Key;
  TProblemWording Command;  // what the command is called in problems; none for a field that is no command
};
const TField kFields[] = {
    {kIdPrefEditor, &Settings::Editor, [](const Settings&) { return std::string(kDefaultEditor); }, "Editor",
     TOLVANE_PROBLEM_TEXT("Problem", "editor")},
    {kIdPrefViewer, &Settings::Viewer, [](const Settings&) { return std::string(kDefaultViewer); }, "Viewer",
     TOLVANE_PROBLEM_TEXT("Problem", "viewer")},
    {kIdPrefStartupDir, &Settings::StartupDir, nullptr, "StartupDir", {}},
    {kIdPrefWorkDir, &Settings::NextWorkDir, DefaultWorkDir, "WorkDir", {}},
    {kIdPrefReplyDir, &Settings::ReplyDir, DefaultReplyDir, "ReplyDir", {}},
    {kIdPrefSignature, &Settings::Signature, nullptr, "Signature", {}},
    {kIdPrefCompressCommand, &Settings::CompressCommand,
     [](const Settings&) { return std::string(kDefaultCompressCommand); }, "CompressCommand", kCompressCommand},
    {kIdPrefName, &Settings::Name, nullptr, "Name", {}},
    {kIdPrefAddress, &Settings::Address, nullptr, "Address", {}},
    {kIdPrefOrganization, &Settings::Organization, nullptr, "Organization", {}},
};

// Why the field's text cannot be the setting, or nothing.
TResult CheckField(const TField& field, const std::string& text) {
  if (TResult value = CheckSettingValue(field.Key, text); value.Failed()) return value;
  if (field.Command.Text != nullptr && !text.empty()) return CheckCommandSet(text, field.Command);
  return {};
}

}  // namespace

TOptionsDialog::TOptionsDialog(Settings& settings, TPrompter& prompter, QWidget* parent)
    : QDialog(parent), Settings_(settings), Prompter_(prompter) {
  BuildDialog(*this, kPreferTemplate);
  for (const TField& field : kFields) {
    auto* edit = FindControl<QLineEdit>(this, field.Id);
    if (edit == nullptr) continue;
    edit->setText(ToQString(Settings_.*field.Setting));
    if (field.Default != nullptr) edit->setPlaceholderText(ToQString(field.Default(Settings_)));
  }
  // Each Browse button fills its field with a folder, or the signature file.
  const struct {
    int Button;
    int Field;
    bool Directory;
    const char* Title;
  } browsers[] = {
      {kIdPrefBrowseStartupDir, kIdPrefStartupDir, true, "Startup Directory"},
      {kIdPrefBrowseWorkDir, kIdPrefWorkDir, true, "Working Directory"},
      {kIdPrefBrowseReplyDir, kIdPrefReplyDir, true, "Reply Directory"},
      {kIdPrefBrowseSignature, kIdPrefSignature, false, "Signature File"},
  };
  for (const auto& browser : browsers) {
    auto* button = FindControl<QPushButton>(this, browser.Button);
    auto* edit = FindControl<QLineEdit>(this, browser.Field);
    if (button == nullptr || edit == nullptr) continue;
    connect(button, &QPushButton::clicked, this, [this, edit, directory = browser.Directory, title = browser.Title] {
      TFileRequest request{false, title, {}, ToStdString(edit->text()), {}, directory};
      if (!directory) request.Filters = {{"All Files (*.*)", "*.*"}};
      const TFileChoice choice = Prompter_.ChooseFile(request);
      if (choice.Chosen) edit->setText(PathToQString(choice.Path));
    });
  }
}

void TOptionsDialog::accept() {
  // Nothing is taken while one field is refused; the dialog stays open on it.
  for (const TField& field : kFields) {
    auto* edit = FindControl<QLineEdit>(this, field.Id);
    if (edit == nullptr) continue;
    if (TResult checked = CheckField(field, ToStdString(edit->text())); checked.Failed()) {
      Prompter_.Show(
          {ToStdString(ProblemText(checked.Problem())), ToStdString(windowTitle()), TIcon::Error, TButtons::Ok});
      edit->setFocus();
      return;
    }
  }
  for (const TField& field : kFields) {
    if (auto* edit = FindControl<QLineEdit>(this, field.Id)) Settings_.*field.Setting = ToStdString(edit->text());
  }
  QDialog::accept();
}

}  // namespace tolvane
