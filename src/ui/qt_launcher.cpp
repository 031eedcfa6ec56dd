// Starting external programs with QProcess::startDetached.
#include "ui/qt_launcher.h"

#include <QProcess>
#include <QStringList>

#include "ui/qt_strings.h"

namespace tolvane {

TResult TQtLauncher::Start(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) {
    return TProblem{TProblemKind::NotSet, {}, 0, "No program is set to be started."};
  }
  QStringList arguments;
  for (std::size_t i = 1; i < argv.size(); ++i) arguments << PathToQString(argv[i]);
  QProcess process;
  process.setProgram(PathToQString(argv.front()));
  process.setArguments(arguments);
  if (process.startDetached()) return {};
  std::string text = "Unable to start the program \"" + argv.front() + "\"";
  const QString reason = process.errorString();
  if (!reason.isEmpty()) text += ": " + ToStdString(reason);
  return TProblem{TProblemKind::NotStarted, {}, 0, text + "."};
}

}  // namespace tolvane
