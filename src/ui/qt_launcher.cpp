// SPDX-License-Identifier: GPL-3.0-or-later
// Starting external programs: detached ones with QProcess, waited ones as
// children of our own (TWaitedPrograms).
#include "ui/qt_launcher.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include "platform/start_command.h"
#include "ui/qt_strings.h"

namespace tolvane {
namespace {

// Starts programs straight from an argument vector, with no shell between. Both public methods
// first return any failure of CheckCommandWords, so the helpers can rely on argv having a front
// element. Start then detaches through a local QProcess, while StartAndWait leaves the whole wait
// to Waited_.
void SetCommand(QProcess& process, const std::vector<std::string>& argv) {
  QStringList arguments;
  // Word 0 is the program, so arguments begin at 1; {"vi", "a b"} passes the single argument "a
  // b", blank included.
  for (std::size_t i = 1; i < argv.size(); ++i) arguments << PathToQString(argv[i]);
  process.setProgram(PathToQString(argv.front()));
  process.setArguments(arguments);
}

// `process` must be the one whose start just failed, as its error string supplies the reason.
TProblem NotStarted(const std::string& program, const QProcess& process) {
  const QString reason = process.errorString();
  const QString text = reason.isEmpty()
                           ? QCoreApplication::translate("TQtLauncher", "Unable to start the program \"%1\".")
                                 .arg(PathToQString(program))
                           : QCoreApplication::translate("TQtLauncher", "Unable to start the program \"%1\": %2.")
                                 .arg(PathToQString(program), reason);
  return TProblem{TProblemKind::NotStarted, {}, 0, ToStdString(text)};
}

}  // namespace

TResult TQtLauncher::Start(const std::vector<std::string>& argv) {
  if (TResult named = CheckCommandWords(argv, TOLVANE_PROBLEM_TEXT("Problem", "program")); named.Failed()) return named;
  QProcess process;
  SetCommand(process, argv);
  // A detached program outlives `process`; with start() the destructor would kill it on return.
  if (process.startDetached()) return {};
  return NotStarted(argv.front(), process);
}

TResult TQtLauncher::StartAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds bound,
                                  const TCancelFlag* cancel, int& exitStatus) {
  if (TResult named = CheckCommandWords(argv, TOLVANE_PROBLEM_TEXT("Problem", "program")); named.Failed()) return named;
  return Waited_.StartAndWait(argv, bound, cancel, exitStatus);
}

}  // namespace tolvane
