// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/guarded_application.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <exception>
#include <new>

namespace tolvane {
namespace {

// A fixed report in the user's language.
std::string Said(const char* text) { return QCoreApplication::translate("TGuardedApplication", text).toStdString(); }

}  // namespace

TGuardedApplication::TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// Qt sends the application's events through here, nested ones included, so one try block covers
// the handlers they reach. std::bad_alloc derives from std::exception and must be caught first, or
// its own message would never be used.
bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    Report(Said(
        QT_TRANSLATE_NOOP("TGuardedApplication",
                          "There was not enough memory for what was asked. The program goes on; save your work.")));
  } catch (const std::exception& error) {
    Report(QCoreApplication::translate("TGuardedApplication",
                                       "An unexpected error stopped what was asked: %1\nThe program goes on; save your "
                                       "work.")
               .arg(QString::fromLocal8Bit(error.what()))
               .toStdString());
  } catch (...) {
    Report(Said(QT_TRANSLATE_NOOP("TGuardedApplication",
                                  "An unexpected error stopped what was asked. The program goes on; save your work.")));
  }
  // Reached only after a catch: tells Qt that the event was not handled.
  return false;
}

void TGuardedApplication::SetReporter(std::function<void(const std::string&)> reporter) {
  Reporter_ = std::move(reporter);
}

// Runs inside notify()'s catch blocks, so nothing may be thrown from here. The count goes up first
// and so includes faults that are only written out.
void TGuardedApplication::Report(const std::string& text) {
  ++Escapes_;
  // The message box runs events of its own; a fault among them is written
  // out rather than shown in a second box.
  if (!Reporter_ || Reporting_) {
    std::fprintf(stderr, "tolvane: %s\n", text.c_str());
    return;
  }
  Reporting_ = true;
  try {
    Reporter_(text);
  } catch (...) {
    // A reporter that throws still leaves the text on standard error, and the flag below is
    // cleared either way; left set, it would silence the reporter for good.
    std::fprintf(stderr, "tolvane: %s\n", text.c_str());
  }
  Reporting_ = false;
}

}  // namespace tolvane
