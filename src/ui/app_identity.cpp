// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app_identity.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <cstdio>

#include "platform/prompter.h"
#include "ui/qt_strings.h"
#include "ui/translations.h"

namespace tolvane {
namespace {

constexpr char kVersion[] = TOLVANE_VERSION;

// Writes `text` to `stream` whole; false when it could not be written.
bool Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) ==
             static_cast<std::size_t>(bytes.size()) &&
         std::fflush(stream) == 0;
}

}  // namespace

void SetApplicationNames() {
  QCoreApplication::setApplicationName(ToQString(kApplicationName));
  QCoreApplication::setApplicationVersion(kVersion);
}

void SetApplicationIdentity() {
  SetApplicationNames();
  QGuiApplication::setDesktopFileName("tolvane");
  QApplication::setWindowIcon(QIcon::fromTheme("tolvane", QIcon(":/tolvane.svg")));
}

TCommandLine ParseCommandLine(int argc, char** argv) {
  int count = argc;
  const QCoreApplication core(count, argv);
  SetApplicationNames();
  // The help in the user's language: the program's texts by its own
  // translations, Qt's ("Usage:", "Options:") by Qt's.
  InstallTranslations();
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QCoreApplication::translate("CommandLine",
                                  "Reads offline Usenet news and mail packets and writes replies.\n\n"
                                  "PATH is opened by its kind: a file named AREAS... is a packet's areas file, a "
                                  "folder opens its areas\n"
                                  "file, a .zip, .tar.gz or .tgz file is a zipped packet (unpacked into a folder of "
                                  "its own), and any\n"
                                  "other file is a mailbox folder."));
  // Qt's own help option would offer --help-all with Qt's options, which
  // this command line does not take.
  const QCommandLineOption help({"h", "help"}, QCoreApplication::translate("CommandLine", "Shows this help."));
  const QCommandLineOption version({"v", "version"}, QCoreApplication::translate("CommandLine", "Shows the version."));
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument(
      "PATH", QCoreApplication::translate("CommandLine", "The packet, areas file or mailbox folder to open."),
      "[PATH]");

  const bool parsed = parser.parse(QCoreApplication::arguments());
  if (parsed && parser.isSet(help)) {
    return {Print(stdout, parser.helpText()) ? 0 : 1, {}};
  }
  if (parsed && parser.isSet(version)) {
    return {Print(stdout, QCoreApplication::applicationName() + " " + kVersion + "\n") ? 0 : 1, {}};
  }
  const QStringList paths = parser.positionalArguments();
  if (!parsed || paths.size() > 1) {
    const QString error =
        parsed ? QCoreApplication::translate("CommandLine", "Only one PATH may be given.") : parser.errorText();
    Print(stderr, "tolvane: " + error + "\n\n" + parser.helpText());
    return {2, {}};
  }
  if (paths.isEmpty()) return {};
  // Start-up changes the current directory, so a relative PATH is taken
  // from the one the program was started in.
  return {std::nullopt, PathToStdString(QDir::current().absoluteFilePath(paths.front()))};
}

}  // namespace tolvane
