// Starting external programs with QProcess.
#include "ui/qt_launcher.h"

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <climits>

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
  QProcess process;
  SetCommand(process, argv);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(-1)) return NotStarted(argv.front(), process);
  const auto msecs = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(bound.count(), 0, INT_MAX));
  if (!process.waitForFinished(msecs)) {
    process.kill();
    process.waitForFinished(-1);
    const auto seconds = (bound.count() + 999) / 1000;
    return TProblem{TProblemKind::NotFinished,
                    {},
                    0,
                    "The program \"" + argv.front() + "\" did not finish within " + std::to_string(seconds) +
                        (seconds == 1 ? " second" : " seconds") + " and was stopped."};
  }
  if (process.exitStatus() != QProcess::NormalExit) {
    return TProblem{TProblemKind::NotFinished, {}, 0, "The program \"" + argv.front() + "\" ended abnormally."};
  }
  exitStatus = process.exitCode();
  return {};
}

}  // namespace tolvane
