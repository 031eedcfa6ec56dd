// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane: the desktop reader. "tolvane [--help] [--version] [PATH]": the
// command line is read before any display is needed, and PATH is opened once
// the frame is up. A second tolvane for the same working directory hands
// PATH to the first and ends.
#include <QTimer>

#include <cstdio>

#include "common/signals.h"
#include "platform/prompter.h"
#include "ui/app_identity.h"
#include "ui/guarded_application.h"
#include "ui/hand_over.h"
#include "ui/kesp_app.h"
#include "ui/kesp_client.h"
#include "ui/main_frame.h"
#include "ui/qt_desktop.h"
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
  tolvane::TQtDesktop desktop;
  tolvane::TQtHelpViewer help(prompter);
  tolvane::TKESPApp app(prompter, launcher, desktop, help);
  if (app.StartUp(QCoreApplication::applicationFilePath().toStdString()) == tolvane::TStartUp::AlreadyRunning) {
    if (tolvane::HandOver(app.HandOverSocket(), commandLine.Path)) return 0;
    const std::string text =
        QCoreApplication::translate("main",
                                    "Tolvane is already running with the working directory %1, and it did not take "
                                    "this request.\n\nSwitch to it, or end it first.")
            .arg(QString::fromLocal8Bit(app.Config.WorkDir.c_str()))
            .toStdString();
    std::fprintf(stderr, "tolvane: %s\n", text.c_str());
    prompter.Show({text, std::string(tolvane::kApplicationName), tolvane::TIcon::Error, tolvane::TButtons::Ok});
    qt.SetReporter({});
    return 1;
  }
  if (!commandLine.Path.empty()) {
    // From the event loop, so that a problem is told over the shown frame.
    QTimer::singleShot(0, &app.Frame(), [&app, &commandLine] { app.Frame().Client().OpenPath(commandLine.Path); });
  }
  const int status = QApplication::exec();
  qt.SetReporter({});
  return status;
}
