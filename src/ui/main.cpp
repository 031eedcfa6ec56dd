// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane: the desktop reader. "tolvane [--help] [--version] [PATH]": the
// command line is read before any display is needed, and PATH is opened once
// the frame is up.
#include <QTimer>

#include "common/signals.h"
#include "platform/prompter.h"
#include "ui/app_identity.h"
#include "ui/guarded_application.h"
#include "ui/kesp_app.h"
#include "ui/kesp_client.h"
#include "ui/main_frame.h"
#include "ui/qt_help_viewer.h"
#include "ui/qt_launcher.h"
#include "ui/qt_prompter.h"
#include "ui/translations.h"

int main(int argc, char** argv) {
  tolvane::IgnoreFileSizeSignal();
  const tolvane::TCommandLine commandLine = tolvane::ParseCommandLine(argc, argv);
  if (commandLine.ExitStatus) return *commandLine.ExitStatus;

  tolvane::TGuardedApplication qt(argc, argv);
  tolvane::SetApplicationIdentity();
  tolvane::InstallTranslations();
  tolvane::TQtPrompter prompter;
  qt.SetReporter([&prompter](const std::string& text) {
    prompter.Show({text, std::string(tolvane::kApplicationName), tolvane::TIcon::Error, tolvane::TButtons::Ok});
  });
  tolvane::TQtLauncher launcher;
  tolvane::TQtHelpViewer help(prompter);
  tolvane::TKESPApp app(prompter, launcher, help);
  app.StartUp(QCoreApplication::applicationFilePath().toStdString());
  if (!commandLine.Path.empty()) {
    // From the event loop, so that a problem is told over the shown frame.
    QTimer::singleShot(0, &app.Frame(), [&app, &commandLine] { app.Frame().Client().OpenPath(commandLine.Path); });
  }
  const int status = QApplication::exec();
  qt.SetReporter({});
  return status;
}
