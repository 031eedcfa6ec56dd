// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in the user's language: the program's own translations
// (translations/tolvane_LANG.qm, built by lrelease from the .ts files) and
// Qt's own texts (its buttons, file dialogs, command-line help), chosen by
// the system locale.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include "common/problem.h"

class QCoreApplication;

namespace tolvane {

// Translation contexts of the texts that come from tables and from the core
// rather than from a class's tr(): the menus, the dialog templates, and the
// core's fixed problem texts.
inline constexpr char kMenuContext[] = "Menu";
inline constexpr char kDialogContext[] = "Dialog";
inline constexpr char kProblemContext[] = "Problem";

// Where the program's own .qm files are looked for: translations/ in each
// place the help file is looked for (beside the program in a build tree,
// share/tolvane of the prefix the program lies in wherever that now is, then
// the configured data directory).
[[nodiscard]] QStringList TranslationDirectories();

// Installs the translators for `locale` (by default the system's) into the
// running application: Qt's from its translations path, the program's from
// the first of `directories` that holds one. Safe to call once per
// application object; a locale without translations leaves English.
void InstallTranslations(const QStringList& directories = TranslationDirectories(), const QString& locale = {});

// `text` of `context` translated, `text` itself without a translation.
[[nodiscard]] QString Translated(const char* context, std::string_view text);

// A problem text of the core in the user's language: its wording translated
// (English without a translation), its parts put in as they are or, where
// they are wordings too, translated in turn.
[[nodiscard]] QString Translated(const TProblemText& text);

// A problem as its Describe() puts it ("FILE:LINE: TEXT", "FILE: TEXT" or
// "TEXT"), in the user's language: every problem that reaches a box or a
// status line is shown through this.
[[nodiscard]] QString ProblemText(const TProblem& problem);

}  // namespace tolvane
