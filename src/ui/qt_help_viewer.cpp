// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the help file and driving the help window.
#include "ui/qt_help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "ui/qt_strings.h"

#ifndef TOLVANE_DATA_DIR
#error "TOLVANE_DATA_DIR must be defined by the build"
#endif

namespace tolvane {

TQtHelpViewer::TQtHelpViewer(TPrompter& prompter, QStringList directories)
    : Prompter_(prompter), Directories_(std::move(directories)) {}

TQtHelpViewer::~TQtHelpViewer() = default;

THelpWindow* TQtHelpViewer::Window() const { return Window_ && Window_->isVisible() ? Window_.get() : nullptr; }

QStringList TQtHelpViewer::DefaultDirectories() {
  // Beside the program (a build tree), the data directory of the prefix the
  // program was installed into wherever that now is, then the configured one.
  const QString program = QCoreApplication::applicationDirPath();
  QStringList directories{program, QDir::cleanPath(program + "/../share/tolvane"), QString::fromUtf8(TOLVANE_DATA_DIR)};
  directories.removeDuplicates();
  return directories;
}

QStringList TQtHelpViewer::Candidates(const std::string& helpFile) const {
  const QString name = PathToQString(helpFile);
  if (name.contains(u'/')) return {name};
  QStringList candidates;
  for (const QString& directory : Directories_) candidates << QDir(directory).filePath(name);
  return candidates;
}

QString TQtHelpViewer::Find(const std::string& helpFile) const {
  for (const QString& candidate : Candidates(helpFile)) {
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return {};
}

THelpWindow& TQtHelpViewer::OpenWindow(const std::string& helpFile) {
  // A closed window is only hidden; the next opening starts a new one, at
  // the page asked for and with no history, as a first opening does.
  if (Window() == nullptr) Window_ = std::make_unique<THelpWindow>();
  WindowFile_ = helpFile;
  Window_->show();
  Window_->raise();
  Window_->activateWindow();
  return *Window_;
}

void TQtHelpViewer::ShowContents(const std::string& helpFile) {
  const QString path = Find(helpFile);
  if (path.isEmpty()) {
    QString text = QCoreApplication::translate("TQtHelpViewer", "Cannot find the help file \"%1\". Looked for:")
                       .arg(PathToQString(helpFile));
    for (const QString& candidate : Candidates(helpFile)) text += "\n" + candidate;
    Prompter_.Show({ToStdString(text), ToStdString(QCoreApplication::translate("TQtHelpViewer", "Tolvane Help")),
                    TIcon::Error, TButtons::Ok});
    return;
  }
  THelpWindow& window = OpenWindow(helpFile);
  window.SetHelpFile(path);
  window.ShowContents();
}

void TQtHelpViewer::ShowHelpOnHelp(const std::string& helpFile) {
  const QString path = Find(helpFile);
  THelpWindow& window = OpenWindow(helpFile);
  if (!path.isEmpty()) window.SetHelpFile(path);  // the page then links to its contents
  window.ShowUsingHelp();
}

void TQtHelpViewer::Close(const std::string& helpFile) {
  if (Window_ && WindowFile_ == helpFile) Window_->close();
}

}  // namespace tolvane
