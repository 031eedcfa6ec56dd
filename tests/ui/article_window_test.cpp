// SPDX-License-Identifier: GPL-3.0-or-later
// The article window: stepping through a selection, the layout and the
// keyboard, the display file's size window and the external viewer, Fixed
// Font, Copy, Save with the group window's mark, links, the characters of an
// article, and the maximized rule.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include "app/settings.h"
#include "app_fixture.h"
#include "area_fixture.h"
#include "common/file_io.h"
#include "modal_dialogs.h"
#include "same_text.h"
#include "store/group.h"
#include "store/index/indexed_file.h"
#include "store/text/display_text.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/group_window.h"
#include "ui/msg_edit_dialog.h"
#include "ui/tab_stop_delegate.h"

namespace tolvane::test {
namespace {

// How the message that an article goes to the viewer begins, and ends.
constexpr std::string_view kCannotShow = "This article cannot be shown in the article window: ";
constexpr std::string_view kViewerInstead = ".\nIt is opened in the external viewer instead.";

bool TellsViewer(const std::string& text) { return text.starts_with(kCannotShow) && text.ends_with(kViewerInstead); }

// Text of exactly `size` bytes (at least one), in whole lines, holding no
// header.
std::string Filler(std::size_t size) {
  // Lines are 63 characters and a feed, and the loop stops one byte short to leave room for the
  // last feed. Size 66 gives 63 x, a feed, one x and a feed; size 1 gives the feed alone.
  std::string text;
  while (text.size() + 1 < size) text += text.size() % 64 == 63 ? '\n' : 'x';
  return text + '\n';
}

class ArticleWindowTest : public TAppFixture {
 protected:
  void SetUp() override {
    // Start() puts the temporary work directory in place of @WORK@. The viewer has an argument, so
    // that splitting its command line is tested too.
    Start("[Preferences]\nWorkDir=@WORK@\nViewer=less -R\n");
    Area.Name = "misc.test";
    Area.FileName = Dir.File("0000001.MSG");
    Area.SetEncoding("un");
  }

  TGroupWindow* OpenArea() {
    Client().ShowArea(Area);
    WaitForReading();
    return Active<TGroupWindow>();
  }

  // Selects `rows` in the area's group window and reads them.
  TArticleWindow* Read(std::initializer_list<int> rows) {
    TGroupWindow* group = OpenArea();
    if (group == nullptr) return nullptr;
    // Rows left selected by an earlier Read() would otherwise join this selection.
    group->List()->clearSelection();
    for (const int row : rows) {
      group->List()->selectionModel()->select(group->List()->model()->index(row, 0), QItemSelectionModel::Select);
    }
    group->Read();
    return Active<TArticleWindow>();
  }

  // `id` must belong to a button of `window`, since the result of the lookup is not checked.
  // click() does nothing on a disabled button.
  static void Press(QWidget* window, int id) { FindControl<QPushButton>(window, id)->click(); }
  static std::string Shown(const TArticleWindow& window) { return window.Text()->toPlainText().toStdString(); }
  // Worked out anew at each call, so it follows a test that changes Config.WorkDir.
  [[nodiscard]] std::string DisplayPath() const { return DisplayFilePath(App->Config); }

  // Makes the frame the active window, so the focus and Copy work.
  void Activate() {
    // A failed ASSERT in here ends only this helper; the calling test goes on.
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  }

  TGroup Area;
};

TEST_F(ArticleWindowTest, PrevAndNextStepThroughTheSelectionByAreaPositions) {
  WriteFile(Area.FileName, Topics(20));
  // Rows count from 0 and captions from 1: rows 2, 5 and 9 stand as 3, 6 and 10 of 20, while the
  // topic numbers in the bodies match the rows.
  TArticleWindow* window = Read({2, 5, 9});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Children().size(), 2) << "the group window and one article window";
  const struct {
    const char* Step;
    int Button;  // 0: none
    const char* Caption;
    const char* Shows;
  } steps[] = {
      {"opened", 0, "misc.test -- 3 of 20", "Body of Topic 02"},
      {"Next", kIdArticleNext, "misc.test -- 6 of 20", "Body of Topic 05"},
      {"Next again", kIdArticleNext, "misc.test -- 10 of 20", "Body of Topic 09"},
      {"Next at the last entry", kIdArticleNext, "misc.test -- 10 of 20", "Body of Topic 09"},
      {"Prev", kIdArticlePrev, "misc.test -- 6 of 20", "Body of Topic 05"},
  };
  // The rows share one window, and each starts where the one before left it, so their order
  // matters.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Step);
    if (step.Button != 0) Press(window, step.Button);
    EXPECT_EQ(window->windowTitle().toStdString(), step.Caption);
    EXPECT_EQ(window->SubWindow()->windowTitle().toStdString(), step.Caption);
    EXPECT_NE(Shown(*window).find(step.Shows), std::string::npos) << Shown(*window);
  }
}

TEST_F(ArticleWindowTest, OneLineSelectionPrevAndNextDoNothing) {
  WriteFile(Area.FileName, Topics(20));
  TArticleWindow* window = Read({7});
  ASSERT_NE(window, nullptr);
  // Nothing is extracted again at the ends of the selection.
  WriteFile(DisplayPath(), "untouched");
  // The marker could go in only after Read(), which writes the display file itself.
  for (const int button : {kIdArticlePrev, kIdArticleNext}) {
    SCOPED_TRACE(button);
    Press(window, button);
    EXPECT_EQ(window->windowTitle(), "misc.test -- 8 of 20");
    EXPECT_NE(Shown(*window).find("Body of Topic 07"), std::string::npos);
    EXPECT_EQ(ReadFile(DisplayPath()), "untouched");
  }
}

TEST_F(ArticleWindowTest, ControlsLayoutAndKeyboard) {
  WriteFile(Area.FileName, Topics(20));
  TArticleWindow* window = Read({2, 5});
  ASSERT_NE(window, nullptr);
  window->SubWindow()->showNormal();
  window->resize(500, 400);
  ExpectControls(window, {{kIdArticleText, nullptr, {1, 10, 498, 340}},
                          {kIdArticlePrev, "&Prev", {10, 360, 60, 30}},
                          {kIdArticleNext, "&Next", {80, 360, 60, 30}},
                          {kIdArticleSave, "&Save", {150, 360, 60, 30}},
                          {kIdArticlePostReply, "&PRep", {220, 360, 60, 30}},
                          {kIdArticleMailReply, "&MRep", {290, 360, 60, 30}},
                          {kIdArticleReplyAll, "Reply &All", {360, 360, 60, 30}},
                          {kIdArticleClose, "&Close", {430, 360, 60, 30}}});
  EXPECT_TRUE(FindControl<QPushButton>(window, kIdArticlePrev)->isDefault());
  QPlainTextEdit* text = window->Text();
  EXPECT_EQ(FindControl<QPlainTextEdit>(window, kIdArticleText), text);
  EXPECT_TRUE(text->isReadOnly());
  EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth) << "long lines wrap unless the user says not";
  EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

  Activate();
  EXPECT_EQ(QApplication::focusWidget(), text) << "the text control has the focus first";
  std::vector<int> order;
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(ControlIdOf(QApplication::focusWidget()));
  }
  EXPECT_EQ(order, (std::vector<int>{kIdArticlePrev, kIdArticleNext, kIdArticleSave, kIdArticlePostReply,
                                     kIdArticleMailReply, kIdArticleReplyAll, kIdArticleClose, kIdArticleText}));

  // Alt and a button's letter presses it; Alt+P is Prev's, though PRep has
  // the letter too, and leaves the focus where it was; Enter in the text
  // presses Prev.
  QTest::keyClick(text, Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(window->windowTitle(), "misc.test -- 6 of 20");
  QTest::keyClick(text, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(window->windowTitle(), "misc.test -- 3 of 20");
  EXPECT_EQ(QApplication::focusWidget(), text);
  QTest::keyClick(text, Qt::Key_N, Qt::AltModifier);
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(window->windowTitle(), "misc.test -- 3 of 20");

  // Ctrl+R is PRep's: a follow-up starts; Ctrl+Shift+R is Reply All's: a
  // mail reply starts. Cancel in the small dialog ends either.
  {
    TWhenModal<TNewsDialog> fields([](TNewsDialog* dialog) { dialog->reject(); });
    QTest::keyClick(text, Qt::Key_R, Qt::ControlModifier);
  }
  Activate();
  text->setFocus();
  {
    TWhenModal<TMailDialog> fields([](TMailDialog* dialog) { dialog->reject(); });
    QTest::keyClick(text, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  }
  // Alt+E is no button's: the Edit menu opens.
  Activate();
  text->setFocus();
  QTest::keyClick(text, Qt::Key_E, Qt::AltModifier);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(qobject_cast<QMenu*>(popup)->title(), "&Edit");
  popup->close();

  Press(window, kIdArticleClose);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Children().size(), 1) << "Close closes the article window only";
}

// Space pages on through the text and, at its end, goes on to the next
// article of the selection; Backspace goes back the same way.
TEST_F(ArticleWindowTest, SpaceReadsOnAndBackspaceReadsBack) {
  // Through the selection, not on to the next unread article.
  App->Config.ReadOnToUnread = "0";
  std::string longBody;
  for (int i = 0; i < 200; ++i) longBody += "line " + std::to_string(i) + "\n";
  WriteFile(Area.FileName,
            Rnews("Subject: A\n\n" + longBody) + Rnews("Subject: B\n\nshort\n") + Rnews("Subject: C\n\nlast\n"));
  TArticleWindow* window = Read({0, 2});
  ASSERT_NE(window, nullptr);
  window->SubWindow()->showNormal();
  window->SubWindow()->resize(500, 400);
  Activate();
  QPlainTextEdit* text = window->Text();
  text->setFocus();
  QScrollBar* bar = text->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the first article runs past one page";

  int pages = 0;
  while (window->Position() == 0 && pages < 100) {
    const int before = bar->value();
    QTest::keyClick(text, Qt::Key_Space);
    if (window->Position() == 0) {
      EXPECT_GT(bar->value(), before) << "a page on";
    }
    ++pages;
  }
  EXPECT_GT(pages, 2) << "paged before going on";
  EXPECT_EQ(window->Position(), 2u) << "the next article of the selection";
  EXPECT_NE(text->toPlainText().indexOf("last"), -1);
  QTest::keyClick(text, Qt::Key_Space);
  EXPECT_EQ(window->Position(), 2u) << "at the end of the selection nothing happens";

  QTest::keyClick(text, Qt::Key_Backspace);
  EXPECT_EQ(window->Position(), 0u) << "at the top, back as Prev";
  bar->setValue(bar->maximum());
  QTest::keyClick(text, Qt::Key_Backspace);
  EXPECT_LT(bar->value(), bar->maximum()) << "a page back";
  EXPECT_EQ(window->Position(), 0u);
}

TEST_F(ArticleWindowTest, FindSelectsTheTextRoundFromTheTopAndSaysWhenItIsNowhere) {
  WriteFile(Area.FileName, Rnews("Subject: Tea\n\nA pot of tea.\nMore TEA here.\n"));
  TArticleWindow* window = Read({0});
  ASSERT_NE(window, nullptr);
  QPlainTextEdit* text = window->Text();
  // The text together with its start tells two finds of the same word apart, and also shows a
  // selection that did not move.
  const auto found = [&] {
    const QTextCursor cursor = text->textCursor();
    return std::make_pair(cursor.selectedText().toStdString(), cursor.selectionStart());
  };
  {
    // Set up before the command, because Dispatch() comes back only after the dialog has closed.
    TWhenModal<QDialog> find([](QDialog* dialog) {
      FindControl<QLineEdit>(dialog, kIdFindText)->setText("tea");
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    EXPECT_TRUE(Frame().Dispatch(kCmEditFind));
  }
  // indexOf() minds letter case, so this is the "Tea" of the subject line, which the search for
  // "tea" must find first.
  const int first = text->toPlainText().indexOf("Tea");
  EXPECT_EQ(found(), std::make_pair(std::string("Tea"), first)) << "the subject line, letter case aside";
  Frame().Dispatch(kCmEditFindNext);
  // The full stop in "tea." pins the match to the first body line.
  EXPECT_EQ(found(), std::make_pair(std::string("tea"), static_cast<int>(text->toPlainText().indexOf("tea."))));
  Frame().Dispatch(kCmEditFindNext);
  EXPECT_EQ(found().first, "TEA");
  Frame().Dispatch(kCmEditFindNext);
  EXPECT_EQ(found(), std::make_pair(std::string("Tea"), first)) << "round from the top";
  EXPECT_TRUE(Prompter.Shown.empty());

  {
    TWhenModal<QDialog> find([](QDialog* dialog) {
      FindControl<QLineEdit>(dialog, kIdFindText)->setText("coffee");
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    // The box comes up while Dispatch() runs, so its answer has to be queued beforehand.
    Prompter.QueueAnswer(TAnswer::Ok);
    Frame().Dispatch(kCmEditFind);
  }
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_EQ(Prompter.Shown[0].Text, "Cannot find \"coffee\".");
  EXPECT_EQ(found(), std::make_pair(std::string("Tea"), first)) << "the selection stays";

  // Find is the reading windows' own: greyed with only a packet window.
  Frame().UpdateCommands();
  EXPECT_TRUE(Frame().Action(kCmEditFind)->isEnabled());
  Frame().Dispatch(kCmCloseAll);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The enabled states are worked out in UpdateCommands(), so it must run again once the article
  // window is gone.
  Frame().UpdateCommands();
  EXPECT_FALSE(Frame().Action(kCmEditFindNext)->isEnabled());
}

// Articles of a megabyte and of 16 MB show in the window itself; a longer
// text, an empty one and one with a very long line go to the viewer with a
// message that says why.
TEST_F(ArticleWindowTest, TheWindowShowsTextsUpTo16MegabytesElseTheViewerShowsTheFile) {
  // No subjects: the index keeps the file order.
  const std::string small = "A short article\n";
  const std::string megabyte = Filler(std::size_t{1} << 20);
  const std::string sixteen = Filler(16'000'000);
  WriteFile(Area.FileName, Rnews(small) + Rnews(megabyte) + Rnews(sixteen) + Rnews(Filler(kMaxDisplayBytes + 1)) +
                               Rnews("") + Rnews(std::string(std::size_t{1} << 20, 'y') + "\n") + Rnews(small));
  TArticleWindow* window = Read({0, 1, 2, 3, 4, 5, 6});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Shown(*window), small);
  window->Text()->moveCursor(QTextCursor::End);

  // After a failed load the control names the article the viewer shows,
  // never the text of the one before.
  const struct {
    const char* Name;
    const std::string* Loads;  // null: the viewer
    std::string Shows;
    const char* Why;
  } steps[] = {
      {"a megabyte", &megabyte, {}, ""},
      {"16 MB", &sixteen, {}, ""},
      {"more than 16 MB of text", nullptr, "misc.test -- 4 of 7 is shown in the external viewer.",
       "its text is 16.0 MB, more than the window shows (16.0 MB)"},
      {"an empty text", nullptr, "misc.test -- 5 of 7 is shown in the external viewer.", "the article has no text"},
      {"a line of a megabyte, which the control lays out in seconds", nullptr,
       "misc.test -- 6 of 7 is shown in the external viewer.",
       "it has a line of 1.0 MB, longer than the window shows (64.0 KB)"},
      {"a short one loads again", &small, {}, ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    const std::size_t boxes = Prompter.Shown.size();
    const std::size_t started = Launcher.Started.size();
    if (step.Loads == nullptr) Prompter.QueueAnswer(TAnswer::Ok);
    Press(window, kIdArticleNext);
    if (step.Loads != nullptr) {
      EXPECT_TRUE(test::SameText(Shown(*window), *step.Loads)) << "the whole text";
      EXPECT_EQ(Prompter.Shown.size(), boxes);
      EXPECT_EQ(Launcher.Started.size(), started);
      EXPECT_EQ(window->Text()->textCursor().position(), 0);
      EXPECT_FALSE(window->Text()->textCursor().hasSelection());
      EXPECT_EQ(window->Text()->verticalScrollBar()->value(), 0);
      EXPECT_FALSE(window->Text()->document()->isModified());
      continue;
    }
    EXPECT_EQ(Shown(*window), step.Shows);
    ASSERT_EQ(Prompter.Shown.size(), boxes + 1);
    const TMessageBox& box = Prompter.Shown.back();
    EXPECT_EQ(box.Text, std::string(kCannotShow) + step.Why + std::string(kViewerInstead));
    EXPECT_EQ(box.Text.find(DisplayPath()), std::string::npos) << "no file name";
    EXPECT_EQ(ShownCaption(box), "Tolvane");
    EXPECT_EQ(box.Icon, TIcon::Warning);
    EXPECT_EQ(box.Buttons, TButtons::Ok);
    ASSERT_EQ(Launcher.Started.size(), started + 1);
    EXPECT_EQ(Launcher.Started.back(), (std::vector<std::string>{"less", "-R", DisplayPath()}));
  }
}

// View in Viewer hands any article to the viewer, after writing it into
// the display file again: another window may have written the file since.
TEST_F(ArticleWindowTest, ViewInViewerHandsTheShownArticleToTheViewer) {
  WriteFile(Area.FileName, Topics(5));
  TArticleWindow* window = Read({1});
  ASSERT_NE(window, nullptr);
  WriteFile(DisplayPath(), "another window's article");
  Frame().UpdateCommands();
  EXPECT_TRUE(Frame().Action(kCmViewInViewer)->isEnabled());
  EXPECT_TRUE(Frame().Dispatch(kCmViewInViewer));
  ASSERT_EQ(Launcher.Started.size(), 1u);
  EXPECT_EQ(Launcher.Started[0], (std::vector<std::string>{"less", "-R", DisplayPath()}));
  EXPECT_EQ(ReadFile(DisplayPath()), Shown(*window)) << "the viewer gets what the window shows";
  EXPECT_TRUE(Prompter.Shown.empty());
  Client().setActiveSubWindow(Client().GroupWindowOf(Area)->SubWindow());
  Frame().UpdateCommands();
  EXPECT_FALSE(Frame().Action(kCmViewInViewer)->isEnabled()) << "an article window's command";
}

// Short headers by default, every line with All Headers; the choice and
// Wrap Long Lines go to every article window and are kept in the INI file
// at once. Copy, Find and the viewer see what is shown.
TEST_F(ArticleWindowTest, AllHeadersAndWrapLongLinesAreTurnedForEveryWindowAndKept) {
  const std::string article =
      "Path: a!b\nX-Trace: 123\nDate: Mon, 4 Jan 2027 07:00:00 +0000\nSubject: A folded\n\tsubject\n"
      "From: Ann <a@x>\nNewsgroups: misc.test\n\nThe body.\n";
  WriteFile(Area.FileName, Rnews(article));
  TArticleWindow* first = Read({0});
  ASSERT_NE(first, nullptr);
  TArticleWindow* second = Read({0});
  ASSERT_NE(second, nullptr);
  const std::string shortText =
      "From: Ann <a@x>\nNewsgroups: misc.test\nSubject: A folded subject\nDate: Mon, 4 Jan 2027 07:00:00 +0000\n\n"
      "The body.\n";
  EXPECT_EQ(Shown(*first), shortText);
  EXPECT_EQ(ReadFile(DisplayPath()), shortText) << "the viewer gets what is shown";
  QAction* allHeaders = Frame().Action(kCmAllHeaders);
  QAction* wrap = Frame().Action(kCmWrapLongLines);
  EXPECT_FALSE(allHeaders->isChecked());
  EXPECT_TRUE(wrap->isChecked());

  allHeaders->trigger();
  wrap->trigger();
  EXPECT_TRUE(allHeaders->isChecked());
  EXPECT_FALSE(wrap->isChecked());
  for (TArticleWindow* window : {first, second}) {
    EXPECT_EQ(Shown(*window), article);
    EXPECT_EQ(window->Text()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(window->Text()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  }
  EXPECT_EQ(ReadFile(DisplayPath()), article);
  const std::string ini = ReadFile(App->Config.IniPath);
  EXPECT_NE(ini.find("AllHeaders=1\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("WrapLongLines=0\n"), std::string::npos) << ini;

  // The next start takes both choices; the keys work as the menu does.
  App.reset();
  Start("");  // the INI file as the first run left it
  EXPECT_TRUE(Frame().Action(kCmAllHeaders)->isChecked());
  EXPECT_FALSE(Frame().Action(kCmWrapLongLines)->isChecked());
  TArticleWindow* again = Read({0});
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Shown(*again), article);
  EXPECT_EQ(again->Text()->lineWrapMode(), QPlainTextEdit::NoWrap);
  Activate();
  again->Text()->setFocus();
  QTest::keyClick(again->Text(), Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(Shown(*again), shortText);
  EXPECT_FALSE(Frame().Action(kCmAllHeaders)->isChecked());
}

// An article that cannot be copied into the display file (the working
// directory cannot be written, the message file changed since it was
// indexed) is told, and the text control says why in one line: it never
// shows the article shown before, nor does a viewer start.
TEST_F(ArticleWindowTest, AnExtractThatFailsSaysWhyInTheTextAndStartsNoViewer) {
  WriteFile(Area.FileName, Topics(3));
  // The working directory cannot exist: a file stands where its parent would.
  const std::string work = App->Config.WorkDir;
  WriteFile(Dir.File("plain"), "");
  App->Config.WorkDir = Dir.File("plain/work");
  Prompter.QueueAnswer(TAnswer::Ok);
  TArticleWindow* window = Read({1});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_NE(Prompter.Shown[0].Text.find(DisplayPath()), std::string::npos) << Prompter.Shown[0].Text;
  EXPECT_EQ(Prompter.Shown[0].Icon, TIcon::Error);
  const std::string line = window->Text()->toPlainText().toStdString();
  EXPECT_TRUE(line.starts_with("This article cannot be shown: ")) << line;
  EXPECT_EQ(line.find('\n'), std::string::npos) << "one line";
  EXPECT_TRUE(Launcher.Started.empty());
  EXPECT_EQ(window->windowTitle(), "misc.test -- 2 of 3");
  CloseChild(window);
  Frame().Dispatch(kCmCloseAll);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  App->Config.WorkDir = work;
  window = Read({0, 1});
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->Text()->toPlainText().indexOf("Topic 00"), -1);
  // The next packet unzipped over this one.
  WriteFile(Area.FileName, Topics(2));
  Prompter.QueueAnswer(TAnswer::Ok);
  window->Next();
  EXPECT_EQ(window->Text()->toPlainText().indexOf("Topic 00"), -1) << "the article before is not shown";
  EXPECT_NE(window->Text()->toPlainText().toStdString().find(kMessageFileChanged.Text), std::string::npos);
  EXPECT_FALSE(FileExists(DisplayPath())) << "no display file stays behind";
  EXPECT_TRUE(Launcher.Started.empty());
}

TEST_F(ArticleWindowTest, AViewerThatCannotStartIsReported) {
  const struct {
    const char* Name;
    const char* Viewer;
    const char* Program;  // the program it starts
  } cases[] = {
      {"no viewer set: the terminal's pager", "", "x-terminal-emulator"},
      {"the program cannot be started", "less", "less"},
  };
  WriteFile(Area.FileName, Rnews(Filler(kMaxDisplayBytes + 1)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      App->Config.Viewer = c.Viewer;
      Launcher.Started.clear();
      Launcher.Failure = TProblem{TProblemKind::NotStarted, "", 0, std::string("Unable to start ") + c.Program};
      Prompter.Shown.clear();
      Prompter.QueueAnswer(TAnswer::Ok);
      Prompter.QueueAnswer(TAnswer::Ok);
      TArticleWindow* window = Read({0});
      ASSERT_NE(window, nullptr);
      ASSERT_EQ(Prompter.Shown.size(), 2u);
      EXPECT_TRUE(TellsViewer(Prompter.Shown[0].Text)) << Prompter.Shown[0].Text;
      EXPECT_NE(Prompter.Shown[1].Text.find(DisplayPath()), std::string::npos) << Prompter.Shown[1].Text;
      EXPECT_EQ(Prompter.Shown[1].Icon, TIcon::Error);
      ASSERT_EQ(Launcher.Started.size(), 1u);
      EXPECT_EQ(Launcher.Started[0].front(), c.Program);
      CloseChild(window);
    }();
  }
}

TEST_F(ArticleWindowTest, FixedFontChangesTheActiveWindowAndTheCheckMark) {
  WriteFile(Area.FileName, Topics(20));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  TArticleWindow* first = Read({1});
  ASSERT_NE(first, nullptr);
  const QFont proportional = first->Text()->font();
  // If the two fonts were the same, none of the checks below could tell a change from no change.
  ASSERT_NE(proportional, fixed);
  TArticleWindow* second = Read({2});
  ASSERT_NE(second, nullptr);
  QAction* item = Frame().Action(kCmFixedFont);
  Frame().UpdateCommands();
  EXPECT_TRUE(item->isEnabled());

  EXPECT_TRUE(Frame().Dispatch(kCmFixedFont));
  // The window read last is the active one, so the command acts on it and not on the first.
  EXPECT_EQ(second->Text()->font(), fixed);
  EXPECT_EQ(first->Text()->font(), proportional) << "the other window keeps its font";
  EXPECT_TRUE(item->isChecked());

  // From the menu, as the user chooses it: back to the proportional font.
  item->trigger();
  EXPECT_EQ(second->Text()->font(), proportional);
  EXPECT_FALSE(item->isChecked());

  // A new window starts proportional whatever the mark shows.
  item->trigger();
  ASSERT_TRUE(item->isChecked());
  TArticleWindow* third = Read({3});
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->Text()->font(), proportional);
  EXPECT_TRUE(item->isChecked());

  // Disabled while no article window is active.
  auto* group = Client().GroupWindowOf(Area);
  ASSERT_NE(group, nullptr);
  // The article windows stay open here; what counts is that a group window is the active one.
  Client().setActiveSubWindow(group->SubWindow());
  Frame().UpdateCommands();
  EXPECT_FALSE(item->isEnabled());
  // With every child window closed there is no active window at all, the other case in which the
  // item must be off.
  for (QWidget* window : std::initializer_list<QWidget*>{first, second, third, group}) CloseChild(window);
  Frame().UpdateCommands();
  EXPECT_FALSE(item->isEnabled());
}

TEST_F(ArticleWindowTest, CopyTakesTheSelectedTextAndOnlyWithASelection) {
  WriteFile(Area.FileName, Topics(20));
  TArticleWindow* window = Read({4});
  ASSERT_NE(window, nullptr);
  Activate();
  window->Text()->setFocus();
  QAction* copy = Frame().Action(kCmEditCopy);
  // A marker: as long as it is still in the clipboard, no copy has taken place.
  QApplication::clipboard()->setText("before");
  Frame().UpdateCommands();
  EXPECT_FALSE(copy->isEnabled());
  // A command that is off must be refused by Dispatch() too, not only greyed in the menu.
  EXPECT_FALSE(Frame().Dispatch(kCmEditCopy));
  EXPECT_EQ(QApplication::clipboard()->text(), "before");

  // "Body of Topic 04" is the last line.
  QTextCursor cursor = window->Text()->textCursor();
  // The text ends with a line feed, so its end lies in an empty last block. One block back is the
  // start of the last real line, and the anchor stays there while the cursor goes to the line's
  // end.
  cursor.movePosition(QTextCursor::End);
  cursor.movePosition(QTextCursor::PreviousBlock);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  window->Text()->setTextCursor(cursor);
  ASSERT_EQ(window->Text()->textCursor().selectedText(), "Body of Topic 04");
  Frame().UpdateCommands();
  EXPECT_TRUE(copy->isEnabled());
  EXPECT_TRUE(Frame().Dispatch(kCmEditCopy));
  EXPECT_EQ(QApplication::clipboard()->text(), "Body of Topic 04");

  // Ctrl+C in the control itself.
  QApplication::clipboard()->setText("before");
  QTest::keyClick(window->Text(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "Body of Topic 04");

  // The Edit menu opened from the keyboard takes the focus from the text,
  // and Copy still looks at the text.
  copy->setEnabled(false);
  QApplication::clipboard()->setText("before");
  QTest::keyClick(window->Text(), Qt::Key_E, Qt::AltModifier);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr) << "Alt+E opens the Edit menu";
  EXPECT_NE(QApplication::focusWidget(), window->Text());
  // It was switched off by hand above and the test has not called UpdateCommands() since, so
  // opening the menu must have switched it on.
  EXPECT_TRUE(copy->isEnabled());
  copy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "Body of Topic 04");
  // Triggering the action directly need not close the menu, and an open popup would hold on to the
  // keyboard.
  if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->close();
}

TEST_F(ArticleWindowTest, SaveMarksTheLineInTheOpenGroupWindow) {
  WriteFile(Area.FileName, Topics(20));
  TArticleWindow* window = Read({3, 6});
  ASSERT_NE(window, nullptr);
  TGroupWindow* group = Client().GroupWindowOf(Area);
  ASSERT_NE(group, nullptr);
  const auto mark = [&](int row) {
    return group->List()->model()->index(row, 0).data(kColumnsRole).toStringList().value(0).toStdString();
  };
  Press(window, kIdArticleNext);
  const std::string folder = Dir.File("kept.MBX");
  Prompter.QueueFile(folder);
  Press(window, kIdArticleSave);
  WaitForSaving();
  EXPECT_NE(ReadFile(folder).find("Subject: Topic 06"), std::string::npos);
  EXPECT_EQ(mark(6), "S  ");
  EXPECT_EQ(mark(3), "   ");
  EXPECT_FALSE(group->List()->selectionModel()->isRowSelected(6, {})) << "the saved line loses its selection";

  // A folder that cannot be written: the user hears which one and why.
  const std::string bad = Dir.File("no-such-dir/kept.MBX");
  Prompter.QueueFile(bad);
  Prompter.QueueAnswer(TAnswer::Ok);
  Press(window, kIdArticlePrev);
  Press(window, kIdArticleSave);
  WaitForSaving();
  ASSERT_FALSE(Prompter.Shown.empty());
  EXPECT_NE(Prompter.Shown.back().Text.find(bad), std::string::npos) << Prompter.Shown.back().Text;
  EXPECT_EQ(Prompter.Shown.back().Icon, TIcon::Error);
  EXPECT_EQ(mark(3), "   ");

  // Cancelling the folder dialog saves nothing.
  Prompter.QueueNoFile();
  Press(window, kIdArticleSave);
  WaitForSaving();
  EXPECT_EQ(mark(3), "   ");
}

TEST_F(ArticleWindowTest, Latin1AndUtf8ArticlesShowTheSameCharacters) {
  const std::string latin1 =
      "Subject: A latin\nContent-Type: text/plain; charset=\"ISO-8859-1\"\n\nGr\xfc\xdf"
      "e aus K\xf6ln\n";
  const std::string utf8 =
      "Subject: B unicode\nContent-Type: text/plain; charset=utf-8\n\nGr\xc3\xbc\xc3\x9f"
      "e aus K\xc3\xb6ln\n";
  WriteFile(Area.FileName, Rnews(latin1) + Rnews(utf8));
  TArticleWindow* window = Read({0, 1});
  ASSERT_NE(window, nullptr);
  const QString greeting = QString::fromUtf8(
      "Gr\xc3\xbc\xc3\x9f"
      "e aus K\xc3\xb6ln");
  EXPECT_TRUE(window->Text()->toPlainText().contains(greeting)) << Shown(*window);
  EXPECT_EQ(ReadFile(DisplayPath()),
            "Subject: A latin\n\nGr\xc3\xbc\xc3\x9f"
            "e aus K\xc3\xb6ln\n")
      << "the display file holds the display text, UTF-8";
  Press(window, kIdArticleNext);
  EXPECT_TRUE(window->Text()->toPlainText().contains(greeting)) << Shown(*window);
}

TEST_F(ArticleWindowTest, ANewWindowIsMaximizedWhenTheActiveOneIs) {
  WriteFile(Area.FileName, Topics(5));
  // Both rounds run in one program, so each sets the group window's state itself and does not rely
  // on what the last one left.
  for (const bool maximized : {false, true}) {
    SCOPED_TRACE(maximized);
    TGroupWindow* group = OpenArea();
    ASSERT_NE(group, nullptr);
    if (maximized) {
      group->SubWindow()->showMaximized();
    } else {
      group->SubWindow()->showNormal();
    }
    TArticleWindow* window = Read({1});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SubWindow()->isMaximized(), maximized);
    // With the article window gone, the next round starts again from the group window alone.
    CloseChild(window);
  }
}

// Where a click lands on the character `offset` places into the first link
// of `kind` in the window's text.
QPoint OnLink(const TArticleWindow& window, TLinkKind kind, int offset = 3) {
  for (const TArticleWindow::TShownLink& link : window.Links()) {
    if (link.Kind != kind) continue;
    QTextCursor at(window.Text()->document());
    at.setPosition(link.Begin + offset);
    const QRect caret = window.Text()->cursorRect(at);
    return {caret.left() + 2, caret.center().y()};
  }
  ADD_FAILURE() << "no link of kind " << static_cast<int>(kind);
  return {};
}

TEST_F(ArticleWindowTest, LinksAreMarkedAndFollowedOnlyOnAClickOrEnter) {
  WriteFile(Area.FileName, Rnews("Subject: Links\n\nK\xc3\xa4se at http://example.org/k%C3%A4se.\n"
                                 "Write to mailto:ann@example.invalid?subject=hi, or not.\nNo link here at all.\n"));
  TArticleWindow* window = Read({0});
  ASSERT_NE(window, nullptr);
  QPlainTextEdit* text = window->Text();
  text->parentWidget()->resize(700, 400);
  QApplication::processEvents();
  ASSERT_EQ(window->Links().size(), 2u);
  EXPECT_EQ(window->Links()[0].Target, "http://example.org/k%C3%A4se");
  EXPECT_EQ(window->Links()[1].Target, "ann@example.invalid");
  // The link's characters are marked, after a character beyond ASCII.
  const QString shown = text->toPlainText();
  EXPECT_EQ(shown.mid(window->Links()[0].Begin, window->Links()[0].End - window->Links()[0].Begin),
            "http://example.org/k%C3%A4se");
  EXPECT_EQ(text->extraSelections().size(), 2);
  EXPECT_EQ(text->extraSelections()[0].cursor.selectedText(), "http://example.org/k%C3%A4se");

  const QPoint onWeb = OnLink(*window, TLinkKind::Web);
  QTextCursor plain(text->document());
  plain.setPosition(static_cast<int>(shown.indexOf("No link")) + 2);
  const QPoint offLinks = text->cursorRect(plain).center() + QPoint(2, 0);
  // Nothing is opened by showing, by a click beside a link, by a drag that
  // starts on one, or by a click with a modifier.
  QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, offLinks);
  QTest::mousePress(text->viewport(), Qt::LeftButton, {}, onWeb);
  QTest::mouseMove(text->viewport(), offLinks);
  QTest::mouseRelease(text->viewport(), Qt::LeftButton, {}, offLinks);
  QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::ShiftModifier, onWeb);
  EXPECT_TRUE(Desktop.Opened.empty());

  // A click on it, then Enter with the caret in it (or just after it).
  text->setTextCursor(QTextCursor(text->document()));
  QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, onWeb);
  QTextCursor inLink(text->document());
  inLink.setPosition(window->Links()[0].End);
  text->setTextCursor(inLink);
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(Desktop.Opened, (std::vector<std::string>{"http://example.org/k%C3%A4se", "http://example.org/k%C3%A4se"}));
  EXPECT_TRUE(Prompter.Shown.empty());
  EXPECT_EQ(window->windowTitle().toStdString(), "misc.test -- 1 of 1") << "Enter on a link is no Prev";

  // A desktop that does not take the address is told.
  Desktop.Failure = TProblem{TProblemKind::NotStarted, "", 0, "no browser"};
  Prompter.QueueAnswer(TAnswer::Ok);
  QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, onWeb);
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_NE(Prompter.Shown[0].Text.find("http://example.org/k%C3%A4se"), std::string::npos) << Prompter.Shown[0].Text;
  EXPECT_NE(Prompter.Shown[0].Text.find("no browser"), std::string::npos) << Prompter.Shown[0].Text;
  Prompter.Shown.clear();

  // mailto starts a new mail to its address; nothing goes to the desktop.
  Desktop.Opened.clear();
  std::string to;
  {
    TWhenModal<TMailDialog> ask([&](TMailDialog* dialog) {
      to = FindControl<QLineEdit>(dialog, kIdMailTo)->text().toStdString();
      FindControl<QPushButton>(dialog, kIdCancel)->click();
    });
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, OnLink(*window, TLinkKind::Mail));
  }
  EXPECT_EQ(to, "ann@example.invalid");
  EXPECT_TRUE(Desktop.Opened.empty());
}

TEST_F(ArticleWindowTest, AMessageIdLinkOpensTheArticleAnOpenAreaHolds) {
  WriteFile(Area.FileName, Rnews("Subject: Question\nMessage-ID: <q1@host.example>\n\nWhat is tea?\n") +
                               Rnews("Subject: Re: Question\nMessage-ID: <a1@host.example>\n\n"
                                     "In news:<q1@host.example> you asked; see also <gone@host.example>.\n"));
  TArticleWindow* window = Read({1});
  ASSERT_NE(window, nullptr);
  window->parentWidget()->resize(700, 400);
  QApplication::processEvents();
  ASSERT_EQ(window->Links().size(), 2u);
  EXPECT_EQ(window->Links()[0].Target, "<q1@host.example>");

  // A reference no open area holds is told, and nothing opens.
  const qsizetype before = Children().size();
  Prompter.QueueAnswer(TAnswer::Ok);
  window->FollowLink(window->Links()[1]);
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_NE(Prompter.Shown[0].Text.find("<gone@host.example>"), std::string::npos) << Prompter.Shown[0].Text;
  EXPECT_EQ(Children().size(), before);

  QTest::mouseClick(window->Text()->viewport(), Qt::LeftButton, {}, OnLink(*window, TLinkKind::Article, 8));
  TArticleWindow* opened = Active<TArticleWindow>();
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(opened, window);
  EXPECT_NE(Shown(*opened).find("What is tea?"), std::string::npos) << Shown(*opened);
  EXPECT_TRUE(Desktop.Opened.empty());
}

}  // namespace
}  // namespace tolvane::test
