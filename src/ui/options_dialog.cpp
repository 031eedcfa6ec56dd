#include "ui/options_dialog.h"

#include <QLineEdit>
#include <string>
#include <utility>

#include "app/settings.h"
#include "ui/dialog_builder.h"
#include "ui/qt_strings.h"
#include "ui/resources.h"

namespace tolvane {
namespace {

// Each field and the setting it shows; the working directory field edits
// the one for the next start.
std::pair<int, std::string Settings::*> const kFields[] = {
    {kIdPrefEditor, &Settings::Editor},
    {kIdPrefViewer, &Settings::Viewer},
    {kIdPrefStartupDir, &Settings::StartupDir},
    {kIdPrefWorkDir, &Settings::NextWorkDir},
    {kIdPrefReplyDir, &Settings::ReplyDir},
    {kIdPrefSignature, &Settings::Signature},
    {kIdPrefCompressCommand, &Settings::CompressCommand},
};

}  // namespace

TOptionsDialog::TOptionsDialog(Settings& settings, QWidget* parent) : QDialog(parent), Settings_(settings) {
  BuildDialog(*this, kPreferTemplate);
  for (const auto& [id, field] : kFields) {
    if (auto* edit = FindControl<QLineEdit>(this, id)) edit->setText(ToQString(Settings_.*field));
  }
}

void TOptionsDialog::accept() {
  for (const auto& [id, field] : kFields) {
    if (auto* edit = FindControl<QLineEdit>(this, id)) Settings_.*field = ToStdString(edit->text());
  }
  QDialog::accept();
}

}  // namespace tolvane
