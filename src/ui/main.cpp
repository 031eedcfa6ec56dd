// tolvane: the desktop reader. The command line is not used.
#include <QApplication>

#include "common/signals.h"
#include "ui/kesp_app.h"
#include "ui/qt_help_viewer.h"
#include "ui/qt_launcher.h"
#include "ui/qt_prompter.h"

int main(int argc, char** argv) {
  tolvane::IgnoreFileSizeSignal();
  QApplication qt(argc, argv);
  QApplication::setApplicationName("KESP");
  tolvane::TQtPrompter prompter;
  tolvane::TQtLauncher launcher;
  tolvane::TQtHelpViewer help(prompter);
  tolvane::TKESPApp app(prompter, launcher, help);
  app.StartUp(QCoreApplication::applicationFilePath().toStdString());
  return QApplication::exec();
}
