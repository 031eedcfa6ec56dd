// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's application object for Qt: the last guard against
// an exception escaping an event handler, which would end the program.
#pragma once

#include <QApplication>
#include <functional>
#include <string>

namespace tolvane {

// A QApplication whose notify() turns an exception thrown by a handler
// into a message to the user; the event is dropped and the program goes
// on. The store reports its own failures (running out of memory among
// them) as results, so only a fault of the program gets here.
class TGuardedApplication : public QApplication {
 public:
  TGuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Who tells the user; until one is set, the text goes to standard error.
  void SetReporter(std::function<void(const std::string& text)> reporter);

  // How many exceptions the guard has caught.
  [[nodiscard]] int Escapes() const { return Escapes_; }

 private:
  void Report(const std::string& text);

  std::function<void(const std::string&)> Reporter_;
  int Escapes_ = 0;
  bool Reporting_ = false;  // a report's own message box is running
};

}  // namespace tolvane
