// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer of the desktop program: the help window, found by name
// beside the program or in the installed data directory.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/help_viewer.h"
#include "platform/prompter.h"
#include "ui/help_window.h"

namespace tolvane {

// Opens, brings forward and closes the one help window. The viewer owns
// the window; closing it only hides it until the next opening replaces it.
class TQtHelpViewer : public THelpViewer {
 public:
  // Help files are looked for in `directories`, in order; a file that is
  // not found is reported through `prompter`.
  explicit TQtHelpViewer(TPrompter& prompter, QStringList directories = DefaultDirectories());
  ~TQtHelpViewer() override;
  TQtHelpViewer(const TQtHelpViewer&) = delete;
  TQtHelpViewer& operator=(const TQtHelpViewer&) = delete;

  void ShowContents(const std::string& helpFile) override;
  void ShowHelpOnHelp(const std::string& helpFile) override;
  void Close(const std::string& helpFile) override;

  // The directory of the program, then the installed data directory.
  [[nodiscard]] static QStringList DefaultDirectories();
  // The places `helpFile` is looked for: itself when it has a directory,
  // else its name in each directory.
  [[nodiscard]] QStringList Candidates(const std::string& helpFile) const;
  // The first candidate that is a file, or empty.
  [[nodiscard]] QString Find(const std::string& helpFile) const;

  // The help window while it is open (shown, minimized or not), else null.
  [[nodiscard]] THelpWindow* Window() const;

 private:
  THelpWindow& OpenWindow(const std::string& helpFile);

  TPrompter& Prompter_;
  QStringList Directories_;
  std::unique_ptr<THelpWindow> Window_;
  std::string WindowFile_;  // the help file the window was opened for
};

}  // namespace tolvane
