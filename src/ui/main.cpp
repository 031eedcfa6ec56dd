// tolvane: the desktop reader. The command line is not used.
#include "common/signals.h"
#include "platform/prompter.h"
#include "ui/guarded_application.h"
#include "ui/kesp_app.h"
#include "ui/qt_help_viewer.h"
#include "ui/qt_launcher.h"
#include "ui/qt_prompter.h"

int main(int argc, char** argv) {
  tolvane::IgnoreFileSizeSignal();
  tolvane::TGuardedApplication qt(argc, argv);
  QApplication::setApplicationName("KESP");
  tolvane::TQtPrompter prompter;
  qt.SetReporter([&prompter](const std::string& text) {
    prompter.Show({text, std::string(tolvane::kApplicationName), tolvane::TIcon::Error, tolvane::TButtons::Ok});
  });
  tolvane::TQtLauncher launcher;
  tolvane::TQtHelpViewer help(prompter);
  tolvane::TKESPApp app(prompter, launcher, help);
  app.StartUp(QCoreApplication::applicationFilePath().toStdString());
  const int status = QApplication::exec();
  qt.SetReporter({});
  return status;
}
