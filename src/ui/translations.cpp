// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <string>
#include <vector>

#include "ui/qt_help_viewer.h"
#include "ui/qt_strings.h"

namespace tolvane {

// Finds and installs the translators, then looks texts up through them. Installing needs the
// application object to exist, and the order of the directories decides which translation is
// taken. Lookups work without any translator too and then give back the source text.
QStringList TranslationDirectories() {
  // The translations/ folder of each place the program's data is found in.
  QStringList directories;
  for (const QString& data : TQtHelpViewer::DefaultDirectories()) directories << QDir(data).filePath("translations");
  return directories;
}

void InstallTranslations(const QStringList& directories, const QString& locale) {
  const QLocale chosen = locale.isEmpty() ? QLocale::system() : QLocale(locale);
  auto* application = QCoreApplication::instance();
  if (application == nullptr) return;
  // The translators belong to the application object and go with it.
  auto* qt = new QTranslator(application);
  // Loading by QLocale tries the locale's languages from the specific to the general, such as
  // qt_de_AT before qt_de.
  if (qt->load(chosen, "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  for (const QString& directory : directories) {
    auto* own = new QTranslator(application);
    if (own->load(chosen, "tolvane", "_", directory)) {
      // Qt searches the translator installed last first, so the program's own texts come before
      // Qt's.
      QCoreApplication::installTranslator(own);
      return;
    }
    delete own;
  }
}

QString Translated(const char* context, std::string_view text) {
  // A string_view need not end in a null character, which translate() relies on, so the text is
  // copied first.
  const std::string source(text);
  return QCoreApplication::translate(context, source.c_str());
}

QString Translated(const TProblemText& text) {
  const TProblemWording* wording = text.Wording();
  if (wording == nullptr) return ToQString(text.Words());
  std::vector<std::string> parts;
  parts.reserve(text.Parts().size());
  // Parts are translated before they go into the wording, so nested wordings are resolved from the
  // innermost outwards.
  for (const TProblemText& part : text.Parts()) parts.push_back(ToStdString(Translated(part)));
  return ToQString(FillWording(ToStdString(QCoreApplication::translate(wording->Context, wording->Text)), parts));
}

QString ProblemText(const TProblem& problem) { return Translated(problem.Described()); }

}  // namespace tolvane
