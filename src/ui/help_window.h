// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: the program's help file, an HTML page with links, in a
// top-level window of its own with Contents, Back, Forward and a built-in
// page on how to use help.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

namespace tolvane {

// The address of the built-in page on how to use help.
inline constexpr char kUsingHelpUrl[] = "tolvane-help:using-help";

class THelpBrowser;

// A top-level window that browses one help file.
class THelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  // The help file that Contents shows: an HTML file, whatever its extension.
  void SetHelpFile(const QString& path);
  // Shows the top of the help file; nothing before one is set.
  void ShowContents();
  // Shows the built-in page on how to use help, which links to the help
  // file's contents when one is set.
  void ShowUsingHelp();

  // The help file shown by Contents, empty before one was given.
  [[nodiscard]] const QString& HelpFile() const { return HelpFile_; }
  [[nodiscard]] QTextBrowser* Browser() const;

 private:
  THelpBrowser* Browser_ = nullptr;
  QAction* Contents_ = nullptr;
  QString HelpFile_;
};

}  // namespace tolvane
