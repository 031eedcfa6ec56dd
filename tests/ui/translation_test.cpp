// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in the user's language. CTest runs these with
// LC_ALL=de_DE.UTF-8 (LANG=de_DE.UTF-8 for every category): the program's
// translations and Qt's load for the system locale, and the windows, their
// boxes and captions read German.
// Each language's mnemonics stay apart within a menu, the menu bar and a
// dialog, as the English ones do.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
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
#include "store/group.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/group_window.h"
#include "ui/main_frame.h"
#include "ui/menu_builder.h"
#include "ui/packet_window.h"
#include "ui/resources.h"
#include "ui/translations.h"

namespace tolvane {
namespace {

const QStringList kBuiltTranslations = {QStringLiteral(TOLVANE_BUILT_TRANSLATIONS)};

// The key a text's mnemonic gives, in upper case; 0 without one.
int MnemonicKey(const QString& text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  return key.isEmpty() ? 0 : key[0].toCombined() & ~Qt::ALT;
}

class TranslatedWindows : public test::TAppFixture {
 protected:
  static void SetUpTestSuite() { InstallTranslations(kBuiltTranslations); }
};

TEST_F(TranslatedWindows, MenusBoxesAndCaptionsReadGerman) {
  ASSERT_EQ(QLocale::system().language(), QLocale::German) << "CTest runs this with LC_ALL=de_DE.UTF-8";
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

  // A box: Find in an area's list, for a text that is not there.
  Frame().show();
  Client().OpenPath(TOLVANE_TEST_DATA "/../../examples/sample");
  ASSERT_NE(Active<TPacketWindow>(), nullptr);
  Active<TPacketWindow>()->OpenArea();
  WaitForReading();
  {
    test::TWhenModal<QDialog> find([](QDialog* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Suchen");
      FindControl<QLineEdit>(dialog, kIdFindText)->setText("kiwi");
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    Prompter.QueueAnswer(TAnswer::Ok);
    Frame().Dispatch(kCmEditFind);
  }
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_EQ(QString::fromStdString(Prompter.Shown[0].Text), QString::fromUtf8("„kiwi“ wurde nicht gefunden."));
  EXPECT_EQ(Prompter.Shown[0].Caption, "Suchen");
}

// The core's problems reach their boxes in German: the path stays as it is
// (a "%1" in it is not filled in), and a reason of the core's own inside the
// sentence is translated too.
TEST_F(TranslatedWindows, ProblemsOfTheCoreReadGermanInTheirBoxes) {
  Start();
  const std::string empty = Dir.File("empty %1");
  ASSERT_EQ(::mkdir(empty.c_str(), 0700), 0);
  Prompter.QueueAnswer(TAnswer::Ok);
  Client().OpenPath(empty);
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_EQ(QString::fromStdString(Prompter.Shown.back().Text),
            QString::fromStdString(empty) + QString::fromUtf8(": Der Ordner enthält keine Bereichsdatei (AREAS)."));

  TGroup area;
  area.Name = "bad.area";
  area.FileName = Dir.File("BAD.MSG");
  area.SetEncoding("un");
  ASSERT_EQ(::mkdir(area.FileName.c_str(), 0700), 0);  // there, but no file to read
  Prompter.QueueAnswer(TAnswer::Ok);
  Client().ShowArea(area);
  WaitForReading();
  ASSERT_EQ(Prompter.Shown.size(), 2u);
  EXPECT_EQ(QString::fromStdString(Prompter.Shown.back().Text),
            QString::fromUtf8("Die Gruppendatei kann nicht geöffnet werden: keine reguläre Datei"));
  EXPECT_EQ(Prompter.Shown.back().Caption, area.FileName);
  if (auto* window = Active<TGroupWindow>()) CloseChild(window);
}

// Builds the menu bar and every dialog under each language in turn.
TEST(TranslatedMnemonics, ApartWithinEachMenuAndDialogInEveryLanguage) {
  for (const char* language : {"en", "de_DE", "sv_SE"}) {
    SCOPED_TRACE(language);
    auto translator = std::make_unique<QTranslator>();
    const bool english = std::string(language) == "en";
    if (!english) {
      ASSERT_TRUE(translator->load(QLocale(language), "tolvane", "_", kBuiltTranslations.front()));
      QCoreApplication::installTranslator(translator.get());
    }
    QMenuBar bar;
    std::map<int, QString> titles;
    for (QMenu* menu : BuildMenuBar(bar)) {
      const int title = MnemonicKey(menu->title());
      EXPECT_NE(title, 0) << menu->title().toStdString();
      EXPECT_TRUE(titles.emplace(title, menu->title()).second)
          << menu->title().toStdString() << " and " << titles[title].toStdString();
      std::map<int, QString> items;
      for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const int key = MnemonicKey(action->text());
        if (key == 0) continue;
        EXPECT_TRUE(items.emplace(key, action->text()).second)
            << menu->title().toStdString() << ": " << action->text().toStdString() << " and "
            << items[key].toStdString();
      }
    }
    for (const TDialogTemplate* dialogTemplate : kDialogTemplates) {
      QDialog dialog;
      BuildDialog(dialog, *dialogTemplate);
      std::map<int, QString> keys;
      for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
        if (const auto* button = qobject_cast<const QPushButton*>(control)) text = button->text();
        const int key = MnemonicKey(text);
        if (key == 0) continue;
        EXPECT_TRUE(keys.emplace(key, text).second)
            << dialogTemplate->Name << ": " << text.toStdString() << " and " << keys[key].toStdString();
      }
    }
    if (!english) QCoreApplication::removeTranslator(translator.get());
  }
}

}  // namespace
}  // namespace tolvane
