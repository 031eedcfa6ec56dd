// SPDX-License-Identifier: GPL-3.0-or-later
// Starting external programs: detached ones with QProcess, waited ones as
// children of our own (TWaitedPrograms).
#include "ui/qt_launcher.h"

#include <QProcess>
#include <QStringList>

#include "platform/start_command.h"
#include "ui/qt_strings.h"

namespace tolvane {
namespace {

void SetCommand(QProcess& process, const std::vector<std::string>& argv) {
  QStringList arguments;
  for (std::size_t i = 1; i < argv.size(); ++i) arguments << PathToQString(argv[i]);
  process.setProgram(PathToQString(argv.front()));
  process.setArguments(arguments);
}

TProblem NotStarted(const std::string& program, const QProcess& process) {
  std::string text = "Unable to start the program \"" + program + "\"";
  const QString reason = process.errorString();
  if (!reason.isEmpty()) text += ": " + ToStdString(reason);
  return TProblem{TProblemKind::NotStarted, {}, 0, text + "."};
}

}  // namespace

TResult TQtLauncher::Start(const std::vector<std::string>& argv) {
  if (TResult named = CheckCommandWords(argv, "program"); named.Failed()) return named;
  QProcess process;
  SetCommand(process, argv);
  if (process.startDetached()) return {};
  return NotStarted(argv.front(), process);
}

TResult TQtLauncher::StartAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds bound,
                                  int& exitStatus) {
  if (TResult named = CheckCommandWords(argv, "program"); named.Failed()) return named;
  return Waited_.StartAndWait(argv, bound, exitStatus);
}

}  // namespace tolvane
