// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in the user's language. CTest runs these with
// LANG=de_DE.UTF-8: the program's translations and Qt's load for the
// system locale, and the windows, their boxes and captions read German.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTranslator>
#include <map>
#include <memory>
#include <string>

#include "app_fixture.h"
#include "modal_dialogs.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/main_frame.h"
#include "ui/menu_builder.h"
#include "ui/resources.h"
#include "ui/translations.h"

namespace tolvane {
namespace {

const QStringList kBuiltTranslations = {QStringLiteral(TOLVANE_BUILT_TRANSLATIONS)};

class TranslatedWindows : public test::TAppFixture {
 protected:
  static void SetUpTestSuite() { InstallTranslations(kBuiltTranslations); }
};

TEST_F(TranslatedWindows, MenusBoxesAndCaptionsReadGerman) {
  ASSERT_EQ(QLocale::system().language(), QLocale::German) << "CTest runs this with LANG=de_DE.UTF-8";
  Start();
  const QList<QAction*> menus = Frame().menuBar()->actions();
  ASSERT_FALSE(menus.isEmpty());
  EXPECT_EQ(menus.front()->text(), "&Datei");
  QAction* exit = FindAction(&Frame(), kCmExit);
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->text(), "&Beenden\tCtrl+Q");
  EXPECT_EQ(exit->shortcut(), QKeySequence("Ctrl+Q")) << "the key is not translated";
  {
    test::TWhenModal<QDialog> preferences([](QDialog* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Einstellungen");
      EXPECT_EQ(FindControl<QPushButton>(dialog, kIdCancel)->text(), "&Abbrechen");
      dialog->reject();
    });
    Frame().Dispatch(kCmPreferences);
  }
}

}  // namespace
}  // namespace tolvane
