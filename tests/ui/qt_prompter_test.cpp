// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt prompter: message boxes with their captions, icons, buttons and
// answers; file dialogs that filter by the program's rule, start in the
// current directory, and check what the user chose.
#include "ui/qt_prompter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/paths.h"
#include "modal_dialogs.h"
#include "temp_dir.h"
#include "ui/dialog_builder.h"

namespace tolvane {
namespace {

using test::TWhenModal;

// Sorted, because the order of a message box's buttons depends on the platform's style. The texts
// keep the "&" that marks the shortcut letter.
std::vector<std::string> ButtonTexts(const QMessageBox* box) {
  std::vector<std::string> texts;
  for (const QAbstractButton* button : box->buttons()) texts.push_back(button->text().toStdString());
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The text must match exactly, with its "&". The result is null when the box has no such button,
// which the caller asserts.
QAbstractButton* ButtonWithText(QMessageBox* box, const char* text) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == QLatin1String(text)) return button;
  }
  return nullptr;
}

TEST(QtPrompterShow, BoxesAndAnswers) {
  // One row describes a box, how it must look, and one way of answering it: a click when Press is
  // set, otherwise a key.
  struct TCase {
    const char* Name;
    TMessageBox Box;
    const char* ShownCaption;
    QMessageBox::Icon Icon;
    std::vector<std::string> Buttons;  // sorted
    const char* DefaultButton;
    const char* Press;  // a button's text, or null for the key below
    TAnswer Answer;
    // Rows that set neither Press nor Key answer with Escape. On a box with only OK that gives Ok;
    // on a question it gives Cancel, even where there is no Cancel button.
    Qt::Key Key = Qt::Key_Escape;
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;
  };
  const std::vector<TCase> cases = {
      {"error box with OK",
       {"GetOpenFileName returned Error #12290", "WARNING", TIcon::Error, TButtons::Ok},
       "WARNING",
       QMessageBox::Critical,
       {"&OK"},
       "&OK",
       "&OK",
       TAnswer::Ok},
      {"question answered No",
       {"Do you want to save replies to reply packet?", "Create Reply Packet", TIcon::Question, TButtons::YesNoCancel},
       "Create Reply Packet",
       QMessageBox::Question,
       {"&Cancel", "&No", "&Yes"},
       "&Yes",
       "&No",
       TAnswer::No},
      {"question answered Yes",
       {"Do you want to save replies to reply packet?", "Create Reply Packet", TIcon::Question, TButtons::YesNoCancel},
       "Create Reply Packet",
       QMessageBox::Question,
       {"&Cancel", "&No", "&Yes"},
       "&Yes",
       "&Yes",
       TAnswer::Yes},
      {"Escape cancels",
       {"Save?", "Q", TIcon::Question, TButtons::YesNoCancel},
       "Q",
       QMessageBox::Question,
       {"&Cancel", "&No", "&Yes"},
       "&Yes",
       nullptr,
       TAnswer::Cancel},
      {"empty caption is the application's name",
       {"Post reply to first selected message?", "", TIcon::Warning, TButtons::YesNo},
       "Tolvane",
       QMessageBox::Warning,
       {"&No", "&Yes"},
       "&Yes",
       "&Yes",
       TAnswer::Yes},
      {"Escape on a question without Cancel backs out of it",
       {"Mail reply?", "", TIcon::Question, TButtons::YesNo},
       "Tolvane",
       QMessageBox::Question,
       {"&No", "&Yes"},
       "&Yes",
       nullptr,
       TAnswer::Cancel},
      {"Y answers Yes",
       {"Mail reply?", "", TIcon::None, TButtons::YesNo},
       "Tolvane",
       QMessageBox::NoIcon,
       {"&No", "&Yes"},
       "&Yes",
       nullptr,
       TAnswer::Yes,
       Qt::Key_Y},
      {"N answers No",
       {"Mail reply?", "", TIcon::None, TButtons::YesNo},
       "Tolvane",
       QMessageBox::NoIcon,
       {"&No", "&Yes"},
       "&Yes",
       nullptr,
       TAnswer::No,
       Qt::Key_N},
      {"Alt+N answers No",
       {"Save?", "Q", TIcon::Question, TButtons::YesNoCancel},
       "Q",
       QMessageBox::Question,
       {"&Cancel", "&No", "&Yes"},
       "&Yes",
       nullptr,
       TAnswer::No,
       Qt::Key_N,
       Qt::AltModifier},
      {"C cancels",
       {"Save?", "Q", TIcon::Question, TButtons::YesNoCancel},
       "Q",
       QMessageBox::Question,
       {"&Cancel", "&No", "&Yes"},
       "&Yes",
       nullptr,
       TAnswer::Cancel,
       Qt::Key_C},
      {"information, text shown as typed",
       {"<b>not bold</b> & <addr@example.org>", "Note", TIcon::Information, TButtons::Ok},
       "Note",
       QMessageBox::Information,
       {"&OK"},
       "&OK",
       nullptr,
       TAnswer::Ok},
      {"no icon, a long caption shown whole",
       {"Unable to open group file", "/home/someone/News/packets/2026-12-24/0000017.MSG", TIcon::None, TButtons::Ok},
       "/home/someone/News/packets/2026-12-24/0000017.MSG",
       QMessageBox::NoIcon,
       {"&OK"},
       "&OK",
       "&OK",
       TAnswer::Ok},
  };
  // The owner has a fixed place and size and is visible, so that the centring of each box can be
  // measured against it.
  QWidget owner;
  owner.setGeometry(60, 40, 700, 500);
  owner.show();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      TQtPrompter prompter(&owner);
      // Show blocks until the box closes, so the handler that inspects and answers the box must be
      // in place before Show is called.
      TWhenModal<QMessageBox> answer([&](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle().toStdString(), c.ShownCaption);
        EXPECT_EQ(box->text().toStdString(), c.Box.Text);
        // Plain text keeps Qt from reading a message as markup: "<b>not bold</b>" has to appear
        // with its tags, and an address in angle brackets must not vanish.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), c.Icon);
        EXPECT_EQ(box->parentWidget(), &owner);
        // A box sized for its text alone could cut off a long caption such as a file path, so its
        // width must cover the caption too.
        EXPECT_GE(box->width(), CaptionWidth(box->windowTitle(), *box));
        // Centred over the owner, to the pixel that halving allows.
        const QPoint offCentre = box->geometry().center() - owner.geometry().center();
        // The Manhattan length adds the offsets of both axes, so 2 allows one pixel of rounding
        // across and one down.
        EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
        EXPECT_EQ(ButtonTexts(box), c.Buttons);
        ASSERT_NE(box->defaultButton(), nullptr);
        EXPECT_EQ(box->defaultButton()->text().toStdString(), c.DefaultButton);
        if (c.Press != nullptr) {
          QAbstractButton* button = ButtonWithText(box, c.Press);
          ASSERT_NE(button, nullptr);
          button->click();
        } else {
          // A letter or Alt+letter is a shortcut of the box's window, taken
          // only once that window is active, which a loaded machine delays.
          box->activateWindow();
          // The result is dropped on purpose: if the window never becomes active the key is sent
          // anyway, and the comparison of the answer below reports the failure.
          static_cast<void>(QTest::qWaitForWindowActive(box, 10000));
          QTest::keyClick(box, c.Key, c.Modifiers);
        }
        // A letter presses its button after the button's short animation,
        // which a loaded machine can stretch well past its usual length.
        static_cast<void>(QTest::qWaitFor([box] { return !box->isVisible(); }, 10000));
        // Without this a box that ignored its key would keep Show waiting and hang the whole test
        // run.
        if (box->isVisible()) box->done(0);  // never leave a box open behind a failed expectation
      });
      EXPECT_EQ(prompter.Show(c.Box), c.Answer);
    }();
  }
}

// Closing the window must give Cancel even for a Yes/No question, so that a caller can tell
// backing out from a deliberate No.
TEST(QtPrompterShow, TheCloseBoxOfAQuestionBacksOutOfIt) {
  QWidget owner;
  TQtPrompter prompter(&owner);
  for (const TButtons buttons : {TButtons::YesNo, TButtons::YesNoCancel}) {
    TWhenModal<QMessageBox> close([](QMessageBox* box) { box->close(); });
    EXPECT_EQ(prompter.Show({"Post reply to first selected message?", "misc.test", TIcon::None, buttons}),
              TAnswer::Cancel);
  }
}

// A box or file dialog whose owner goes while it runs (deleted from the
// event loop, as a window that closes under it) is not deleted twice and
// gives no answer.
TEST(QtPrompterShow, AnOwnerThatGoesWhileItsDialogRunsTakesTheDialogAlong) {
  for (const char* kind : {"box", "file dialog"}) {
    SCOPED_TRACE(kind);
    // A plain pointer, because the handler below deletes the owner while the prompter's dialog is
    // still running; an owner on the stack would be destroyed a second time.
    auto* owner = new QWidget;
    owner->show();
    TQtPrompter prompter(owner);
    // A QPointer turns null when its object is destroyed, so it can be asked about the dialog
    // after the owner has gone.
    QPointer<QDialog> shown;
    // Both a message box and a file dialog are a QDialog, so one handler serves both kinds.
    TWhenModal<QDialog> gone([&](QDialog* dialog) {
      shown = dialog;
      delete owner;
    });
    if (std::string(kind) == "box") {
      EXPECT_EQ(prompter.Show({"Save?", "Test", TIcon::Question, TButtons::YesNoCancel}), TAnswer::Cancel);
    } else {
      EXPECT_FALSE(prompter.ChooseFile({false, "", {{"All Files (*.*)", "*.*"}}, "", "*"}).Chosen);
    }
    EXPECT_TRUE(shown.isNull()) << "the dialog went with its owner";
  }
}

// Makes `path` the current directory for a test's lifetime.
class TCurrentDirectory {
 public:
  // The old directory is saved in the initializer, before the change, so the destructor can go
  // back to it.
  explicit TCurrentDirectory(const std::string& path) : Saved_(QDir::currentPath()) {
    QDir::setCurrent(QString::fromStdString(path));
  }
  ~TCurrentDirectory() { QDir::setCurrent(Saved_); }
  // A copy would restore the directory a second time, perhaps after another change, so copying is
  // ruled out.
  TCurrentDirectory(const TCurrentDirectory&) = delete;
  TCurrentDirectory& operator=(const TCurrentDirectory&) = delete;

 private:
  QString Saved_;
};

// The names the dialog's file list shows, once the directory has been read.
std::set<std::string> ShownNames(QFileDialog* dialog) {
  // The view is found by the object name it has inside Qt's own file dialog. When there is none,
  // the set stays empty and the comparison fails with a readable difference.
  auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
  std::set<std::string> names;
  if (list == nullptr) return names;
  const QAbstractItemModel* model = list->model();
  // The model covers the file system as a tree, so only the rows under the view's root index
  // belong to the directory on show.
  for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
    names.insert(model->index(row, 0, list->rootIndex()).data().toString().toStdString());
  }
  return names;
}

// Waits until the list shows `expected` (the file system model fills it in
// the background), then compares.
void ExpectShown(QFileDialog* dialog, const std::set<std::string>& expected) {
  // A timeout is not reported here: the comparison that follows fails in that case and prints the
  // names actually shown.
  static_cast<void>(QTest::qWaitFor([&] { return ShownNames(dialog) == expected; }, 10000));
  EXPECT_EQ(ShownNames(dialog), expected);
}

// QFileDialog declares accept() protected, while QDialog has it public. The call through the base
// class is virtual, so the file dialog's own checks of the name still run.
void ChooseName(QFileDialog* dialog, const QString& name) {
  dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
  static_cast<QDialog*>(dialog)->accept();  // as the Open or Save button does
}

// A request to open a file: two file types, the name already filled in, and a default extension.
// The pattern "AREAS*.*" must also match a name without a dot, such as "AREAS".
TFileRequest OpenAreasRequest() {
  return {false, "", {{"Areas File (AREAS)", "AREAS*.*"}, {"All Files (*.*)", "*.*"}}, "areas.", "*"};
}

// A request to save: a name typed without an extension gets MBX, so "new" becomes "new.MBX".
TFileRequest SaveFolderRequest() {
  return {true, "Save To Folder", {{"Mailbox Folder Files (*.MBX)", "*.MBX"}, {"All Files (*.*)", "*.*"}}, "", "MBX"};
}

// A directory of packet files and folders, made current for each test.
class QtPrompterFiles : public ::testing::Test {
 protected:
  // The names test the matching rule: "AREAS" and "areas" differ only in case and need a file
  // system that tells them apart, two have no dot, and the mailbox extension occurs in both cases.
  // The directory must be listed under every file type.
  void SetUp() override {
    for (const char* name : {"AREAS", "areas", "Areas.PKT", "0000001.MSG", "notes.txt", "mail.mbx", "OLD.MBX"}) {
      test::WriteFile(Dir.File(name), "x\n");
    }
    std::filesystem::create_directory(Dir.File("sub"));
  }

  // The prompter starts from the current directory, which the system reports with symbolic links
  // resolved, so the expected path is built from the canonical directory as well.
  [[nodiscard]] std::string Path(const char* name) const {
    return JoinPath(std::filesystem::canonical(Dir.Path()).string(), name);
  }

  test::TTempDir Dir;
  // Declared after Dir, so it is destroyed first: the process leaves the temporary directory
  // before that directory is removed.
  TCurrentDirectory Current{Dir.Path()};
  TQtPrompter Prompter;
};

TEST_F(QtPrompterFiles, OpenAreasShowsAreasFilesInAnyCase) {
  TWhenModal<QFileDialog> choose([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // A fresh dialog supplies the expected title, so the check holds in whatever language Qt shows
    // it.
    EXPECT_EQ(dialog->windowTitle(), QFileDialog().windowTitle());  // the dialog's own title
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath().toStdString(), std::filesystem::canonical(Dir.Path()).string());
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("areas."));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral("Areas File (AREAS)"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("All Files (*.*)"));

    ExpectShown(dialog, {"AREAS", "areas", "Areas.PKT", "sub"});
    // The key goes to the combo box as a user's would, so the change of filter runs through the
    // dialog's own signals. "*.*" then also lists the names without a dot.
    QTest::keyClick(types, Qt::Key_Down);  // the user picks "All Files (*.*)"
    ExpectShown(dialog, {"AREAS", "areas", "Areas.PKT", "0000001.MSG", "notes.txt", "mail.mbx", "OLD.MBX", "sub"});
    QTest::keyClick(types, Qt::Key_Up);  // and back
    ExpectShown(dialog, {"AREAS", "areas", "Areas.PKT", "sub"});
    ChooseName(dialog, QStringLiteral("areas"));
  });
  const TFileChoice choice = Prompter.ChooseFile(OpenAreasRequest());
  EXPECT_TRUE(choice.Chosen);
  // "AREAS" is there too, so the path must keep the case that was typed.
  EXPECT_EQ(choice.Path, Path("areas"));
  EXPECT_EQ(choice.ErrorCode, 0);
}

// The file dialog gives its choice before it goes (its going waits for the
// thread that reads the directory), and goes once the event loop runs; the
// box asked meanwhile belongs to the window the dialog belonged to, not to
// the hidden dialog, which would take it along.
TEST_F(QtPrompterFiles, AFileDialogGoesAfterItsChoiceAndOwnsNoBoxMeanwhile) {
  QWidget owner;
  owner.show();
  // This prompter was given no owner, so it has to take the active window as the dialog's parent.
  QApplication::setActiveWindow(&owner);
  TQtPrompter prompter;
  QPointer<QFileDialog> chooser;
  TWhenModal<QFileDialog> choose([&](QFileDialog* dialog) {
    chooser = dialog;
    EXPECT_EQ(dialog->parentWidget(), &owner);
    ChooseName(dialog, QStringLiteral("areas"));
  });
  ASSERT_TRUE(prompter.ChooseFile(OpenAreasRequest()).Chosen);
  // At this point the dialog is hidden but not yet deleted, which is the state the next box has to
  // cope with.
  ASSERT_FALSE(chooser.isNull());
  EXPECT_TRUE(chooser->isHidden());
  QApplication::setActiveWindow(chooser);  // as the window system may still say
  TWhenModal<QMessageBox> answer([&](QMessageBox* box) {
    EXPECT_EQ(box->parentWidget(), &owner);
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(prompter.Show({"Read.", "Test", TIcon::Information, TButtons::Ok}), TAnswer::Ok);
  // Deletion put off with deleteLater waits as a posted event. Sending those events here stands
  // for the event loop running again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(chooser.isNull());
}

TEST_F(QtPrompterFiles, AFileDialogOpensCentredOverItsOwner) {
  QWidget owner;
  owner.setGeometry(40, 30, 700, 520);
  owner.show();
  TQtPrompter prompter(&owner);
  TWhenModal<QFileDialog> check([&](QFileDialog* dialog) {
    const QPoint offCentre = dialog->geometry().center() - owner.geometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
    // The dialog must be closed from the handler, or ChooseFile would not return; rejecting it
    // counts as no choice.
    dialog->reject();
  });
  EXPECT_FALSE(prompter.ChooseFile(OpenAreasRequest()).Chosen);
}

TEST_F(QtPrompterFiles, SaveFolderTakesANewNameWithTheDefaultExtension) {
  // "new" gets the default extension, "mail.mbx" keeps its lower case, and "notes.txt" keeps its
  // own extension although the chosen file type does not list it.
  struct TCase {
    const char* Typed;
    const char* Chosen;
  };
  // An existing folder is appended to, so it is taken without a question.
  for (const TCase& c : std::vector<TCase>{{"new", "new.MBX"}, {"mail.mbx", "mail.mbx"}, {"notes.txt", "notes.txt"}}) {
    SCOPED_TRACE(c.Typed);
    TWhenModal<QFileDialog> choose([&](QFileDialog* dialog) {
      EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save To Folder"));
      // The pattern "*.MBX" finds both "mail.mbx" and "OLD.MBX", since case does not count;
      // directories stay in the list.
      ExpectShown(dialog, {"mail.mbx", "OLD.MBX", "sub"});
      ChooseName(dialog, QString::fromLatin1(c.Typed));
    });
    const TFileChoice choice = Prompter.ChooseFile(SaveFolderRequest());
    EXPECT_TRUE(choice.Chosen);
    EXPECT_EQ(choice.Path, Path(c.Chosen));
  }
}

TEST_F(QtPrompterFiles, RefusesWhatCannotBeChosenAndCancelGivesNothing) {
  struct TCase {
    const char* Name;
    TFileRequest Request;
    const char* Typed;
  };
  const std::vector<TCase> cases = {
      {"open: a file that does not exist", OpenAreasRequest(), "missing"},
      {"save: a folder that does not exist", SaveFolderRequest(), "nowhere/new.mbx"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWhenModal<QFileDialog> choose([&](QFileDialog* dialog) {
      {
        // Accepting the name raises a warning in a modal loop of its own inside the file dialog's,
        // so a second handler is set up first. Its block ends before the file dialog is looked at
        // again.
        TWhenModal<QMessageBox> warned([](QMessageBox* box) { box->accept(); });
        ChooseName(dialog, QString::fromLatin1(c.Typed));
      }
      // After the warning the dialog must still be open, so that the user can correct the name.
      // Only the reject below ends it.
      EXPECT_TRUE(dialog->isVisible());
      dialog->reject();
    });
    const TFileChoice choice = Prompter.ChooseFile(c.Request);
    EXPECT_FALSE(choice.Chosen);
    EXPECT_EQ(choice.Path, "");
    // Cancelling is no error: the code stays 0, so a caller has nothing to report.
    EXPECT_EQ(choice.ErrorCode, 0);
  }
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST(QtPrompterPick, ListsTheItemsCheckedAndGivesThoseLeftCheckedAndTheFolder) {
  QWidget owner;
  owner.show();
  TQtPrompter prompter(&owner);
  const TPickRequest request{
      "Save Attachments", {"a.pdf, application/pdf, 1 KB", "b.png, image/png, 2 KB", "c"}, "/tmp"};
  {
    // Each handler lives in its own block, so it is gone before the next dialog opens and cannot
    // answer that one.
    test::TWhenModal<QDialog> pick([](QDialog* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Save Attachments");
      auto* items = FindControl<QListWidget>(dialog, kIdPickItems);
      auto* folder = FindControl<QLineEdit>(dialog, kIdPickFolder);
      ASSERT_NE(items, nullptr);
      ASSERT_NE(folder, nullptr);
      ASSERT_EQ(items->count(), 3);
      EXPECT_EQ(items->item(1)->text(), "b.png, image/png, 2 KB");
      for (int row = 0; row < 3; ++row) EXPECT_EQ(items->item(row)->checkState(), Qt::Checked);
      EXPECT_EQ(folder->text(), "/tmp");
      // Taking the mark off the middle row leaves rows 0 and 2, and the new folder must replace
      // the one the request proposed.
      items->item(1)->setCheckState(Qt::Unchecked);
      folder->setText("/srv/files");
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    const TPickChoice choice = prompter.PickItemsAndFolder(request);
    EXPECT_TRUE(choice.Chosen);
    // The choice gives positions in the request's list, counted from 0, rather than the texts, so
    // two items with the same text stay distinct.
    EXPECT_EQ(choice.Items, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(choice.Folder, "/srv/files");
    EXPECT_FALSE(choice.Open);
  }
  {
    test::TWhenModal<QDialog> cancel([](QDialog* dialog) {
      EXPECT_EQ(FindControl<QPushButton>(dialog, kIdPickOpen), nullptr) << "Open only when offered";
      FindControl<QPushButton>(dialog, kIdCancel)->click();
    });
    EXPECT_FALSE(prompter.PickItemsAndFolder(request).Chosen);
  }
  // Open gives the checked items to open; no folder is needed for that.
  TPickRequest offered = request;
  offered.OfferOpen = true;
  // With the folder empty, the test shows that Open is accepted without one.
  offered.Folder.clear();
  test::TWhenModal<QDialog> open([](QDialog* dialog) {
    auto* items = FindControl<QListWidget>(dialog, kIdPickItems);
    // Rows 0 and 2 lose their marks, so only position 1 is left to open.
    items->item(0)->setCheckState(Qt::Unchecked);
    items->item(2)->setCheckState(Qt::Unchecked);
    FindControl<QPushButton>(dialog, kIdPickOpen)->click();
  });
  const TPickChoice opened = prompter.PickItemsAndFolder(offered);
  EXPECT_TRUE(opened.Chosen);
  EXPECT_TRUE(opened.Open);
  EXPECT_EQ(opened.Items, (std::vector<std::size_t>{1}));
}

}  // namespace
}  // namespace tolvane
