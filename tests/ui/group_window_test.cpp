// SPDX-License-Identifier: GPL-3.0-or-later
// The group window: its lines, layout, Save into a folder with the marks,
// reading an area once, the progress dialog of a long indexing, and the
// list model under Qt's model checker.
#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app_fixture.h"
#include "area_fixture.h"
#include "modal_dialogs.h"
#include "store/group.h"
#include "ui/area_loader.h"
#include "ui/article_list_model.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/group_window.h"
#include "ui/tab_stop_delegate.h"
#include "ui/work_progress.h"

namespace tolvane::test {
namespace {

// Each test starts with a running program and an area whose message file holds twenty articles.
// Tests that need other bytes overwrite that file before the first Open, since the area is read
// when its window opens.
class GroupWindowTest : public TAppFixture {
 protected:
  void SetUp() override {
    Start();
    Area.Name = "misc.test";
    Area.FileName = Dir.File("0000001.MSG");
    Area.SetEncoding("un");
    // Row n shows "Poster n" and "Topic nn". The two-digit numbers keep text order and number
    // order the same, so tests can use row numbers as topic numbers.
    WriteFile(Area.FileName, Topics(20));
  }

  // Shows the area, then takes whichever child window is active. This covers a new window as well
  // as an old one brought forward; callers check the result for null before using it.
  TGroupWindow* Open() {
    Client().ShowArea(Area);
    return Active<TGroupWindow>();
  }

  // Makes the frame the active window, so keys reach the focused control.
  void Activate() {
    Frame().activateWindow();
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  }

  // Replaces the selection. Each row is added to the ones before it, but the current line stays
  // where it was, so a test that depends on the current line must set it too.
  static void Select(TGroupWindow& window, std::initializer_list<int> rows) {
    window.List()->clearSelection();
    for (const int row : rows) {
      window.List()->selectionModel()->select(window.List()->model()->index(row, 0), QItemSelectionModel::Select);
    }
  }

  // Joins the columns the delegate paints, as in "   |Poster 3|1|Topic 03". The first column is
  // three characters of marks, which is why tests compare substr(0, 3).
  static std::string Line(const TGroupWindow& window, int row) {
    return window.List()->model()->index(row, 0).data(kColumnsRole).toStringList().join('|').toStdString();
  }

  // Area.Window points at the window showing the area and is null when there is none; several
  // tests check both states.
  TGroup Area;
};

TEST_F(GroupWindowTest, LinesLayoutAndTheWindowSlot) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "misc.test");
  EXPECT_EQ(Area.View(), window);
  EXPECT_EQ(window->List()->model()->rowCount(), 20);
  EXPECT_EQ(Line(*window, 3), "   |Poster 3|1|Topic 03");
  EXPECT_EQ(window->List()->selectionMode(), QAbstractItemView::ExtendedSelection);

  window->SubWindow()->showNormal();
  window->resize(400, 300);
  ExpectControls(window, {{kIdGroupList, nullptr, {10, 10, 380, 240}},
                          {kIdGroupRead, "&Read", {10, 260, 60, 30}},
                          {kIdGroupPost, "&Post", {80, 260, 60, 30}},
                          {kIdGroupMail, "&Mail", {150, 260, 60, 30}},
                          {kIdGroupReplyAll, "Reply &All", {220, 260, 60, 30}},
                          {kIdGroupSave, "&Save", {290, 260, 60, 30}},
                          {kIdGroupClose, "&Close", {360, 260, 60, 30}}});
  EXPECT_TRUE(FindControl<QPushButton>(window, kIdGroupRead)->isDefault());

  CloseChild(window);
  EXPECT_EQ(Area.View(), nullptr);
}

TEST_F(GroupWindowTest, OpeningAnAreaAgainFindsItsWindowUntilItCloses) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Client().GroupWindowOf(Area), window);

  // A minimized window is still open: it comes forward, no second one.
  window->SubWindow()->showMinimized();
  EXPECT_EQ(Open(), window);
  EXPECT_EQ(Children().size(), 1);

  // Closed but not yet deleted: the area opens in a new window at once.
  window->parentWidget()->close();
  EXPECT_EQ(Client().GroupWindowOf(Area), nullptr);
  TGroupWindow* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, window);
  EXPECT_EQ(Area.View(), again);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Client().GroupWindowOf(Area), again) << "the old window's going leaves the new one in place";
  EXPECT_EQ(Area.View(), again);

  // A window deleted without closing leaves nothing behind.
  delete again->SubWindow();
  EXPECT_EQ(Client().GroupWindowOf(Area), nullptr);
  EXPECT_EQ(Area.View(), nullptr);
  EXPECT_NE(Open(), nullptr);
}

TEST_F(GroupWindowTest, SaveAsksOnceAppendsInOrderAndMarksTheLines) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Select(*window, {9, 2, 5});
  const std::string folder = Dir.File("kept.MBX");
  Prompter.QueueFile(folder);
  window->Save();
  WaitForSaving();
  EXPECT_EQ(Prompter.Requests.size(), 1u);
  const std::string saved = ReadFile(folder);
  EXPECT_LT(saved.find("Topic 02"), saved.find("Topic 05"));
  EXPECT_LT(saved.find("Topic 05"), saved.find("Topic 09"));
  for (const int row : {2, 5, 9}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Line(*window, row).substr(0, 3), "S  ");
  }
  EXPECT_EQ(Line(*window, 3).substr(0, 3), "   ");
  EXPECT_TRUE(window->SelectedPositions().empty()) << "saved lines lose their selection";

  // Cancelling the folder dialog saves nothing; no selection saves nothing.
  Prompter.QueueNoFile();
  Select(*window, {0});
  window->Save();
  WaitForSaving();
  Prompter.QueueFile(folder);
  window->List()->clearSelection();
  window->Save();
  WaitForSaving();
  EXPECT_EQ(ReadFile(folder), saved);
}

TEST_F(GroupWindowTest, ASaveThatFailsSaysWhichFolderAndStops) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Select(*window, {1, 4});
  const std::string folder = Dir.File("no-such-dir/kept.MBX");
  Prompter.QueueFile(folder);
  Prompter.QueueAnswer(TAnswer::Ok);
  window->Save();
  WaitForSaving();
  ASSERT_EQ(Prompter.Shown.size(), 1u) << "one message, not one per article";
  EXPECT_NE(Prompter.Shown[0].Text.find(folder), std::string::npos);
  EXPECT_EQ(Line(*window, 1).substr(0, 3), "   ");
}

// An area is read once and keeps its marks while its message file stays as
// it was; a file changed since (the next packet unzipped over it) is read
// again when the area is opened anew, and the old marks go with the old
// index.
TEST_F(GroupWindowTest, AnAreaIsReadOnceAndKeepsItsMarksUntilItsFileChanges) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  Prompter.QueueFile(Dir.File("kept.MBX"));
  window->Save();
  WaitForSaving();
  CloseChild(window);
  TGroupWindow* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->List()->model()->rowCount(), 20);
  EXPECT_EQ(Line(*again, 0).substr(0, 3), "S  ");
  CloseChild(again);
  WriteFile(Area.FileName, Topics(3));
  TGroupWindow* changed = Open();
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->List()->model()->rowCount(), 3);
  EXPECT_EQ(Line(*changed, 0).substr(0, 3), "   ");
}

TEST_F(GroupWindowTest, MessageFilesThatCannotBeListed) {
  const struct {
    const char* Name;
    const char* Bytes;  // null: no file
    std::string Text, Caption;
  } cases[] = {
      {"no separator line first", "not a separator\n", std::string(kLineNotInFormat.Text) + "\n", "Test"},
      {"missing file", nullptr, std::string(kCannotOpenGroupFile.Text), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      TGroup area;
      area.Name = "bad.area";
      area.FileName = Dir.File(std::string(c.Name) + ".MSG");
      area.SetEncoding("un");
      if (c.Bytes != nullptr) WriteFile(area.FileName, c.Bytes);
      Prompter.QueueAnswer(TAnswer::Ok);
      Client().ShowArea(area);
      auto* window = Active<TGroupWindow>();
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->List()->model()->rowCount(), 0);
      const TMessageBox& box = Prompter.Shown.back();
      if (c.Caption == "Test") {
        EXPECT_EQ(box.Text, c.Text + area.FileName);
        EXPECT_EQ(box.Caption, "Test");
      } else {
        EXPECT_EQ(box.Text, c.Text);
        EXPECT_EQ(box.Caption, area.FileName);
      }
      CloseChild(window);
    }();
  }
  EXPECT_TRUE(Frame().isVisible()) << "the program goes on";
}

// A large message file is read off the GUI thread: the program goes on
// meanwhile, opening the area again makes no second reading or window, and
// the window opens over the whole list once the reading is done. A
// cancelled reading opens nothing, leaves the area unread, and the area
// opens whole the next time.
TEST_F(GroupWindowTest, ALargeAreaIsReadOffTheGuiThreadAndCanBeCancelled) {
  std::string bytes;
  const std::string body(1000, 'x');
  int articles = 0;
  for (; bytes.size() < (24u << 20); ++articles) bytes += "#! rnews 1013\nSubject: s\n\n" + body + "\n";
  WriteFile(Area.FileName, bytes);

  Client().ShowArea(Area);
  TAreaLoader* loader = Client().LoaderOf(Area);
  ASSERT_NE(loader, nullptr) << "not read on this thread";
  loader->Cancel();
  Client().ShowArea(Area);
  EXPECT_EQ(Client().LoaderOf(Area), loader) << "one reading at a time";
  ASSERT_TRUE(WaitUntil([&] { return Client().LoaderOf(Area) == nullptr; }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Children().isEmpty()) << "a cancelled reading opens no window";
  EXPECT_FALSE(Area.Loaded());
  EXPECT_EQ(Area.Users(), 0);

  Client().SetProgressDelay(std::chrono::milliseconds(0));
  Client().ShowArea(Area);
  Client().ShowArea(Area);
  ASSERT_NE(Client().LoaderOf(Area), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Active<TGroupWindow>() != nullptr; }));
  EXPECT_EQ(Children().size(), 1) << "one window for the two opens";
  EXPECT_EQ(Active<TGroupWindow>()->List()->model()->rowCount(), articles);
  EXPECT_EQ(Prompter.Shown.size(), 0u);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(qobject_cast<QDialog*>(top) != nullptr && top->isVisible()) << "the progress dialog went";
  }
}

// The progress dialog shows only after its delay, follows the work, asks
// the work to stop once for Cancel, Escape or its close box, and goes with
// its owner object.
TEST_F(GroupWindowTest, TheProgressDialogFollowsTheWorkAndCancelsIt) {
  for (const char* how : {"Cancel", "Escape", "close box"}) {
    SCOPED_TRACE(how);
    std::uint64_t done = 0;
    int cancels = 0;
    auto progress = std::make_unique<TWorkProgress>(
        &Frame(), "Title", "Working...",
        [&] {
          return std::pair<std::uint64_t, std::uint64_t>{done, 200};
        },
        [&] { ++cancels; }, std::chrono::milliseconds(100));
    QTest::qWait(20);
    EXPECT_EQ(progress->Dialog(), nullptr) << "not before its delay";
    done = 50;
    ASSERT_TRUE(WaitUntil([&] { return progress->Dialog() != nullptr && progress->Dialog()->isVisible(); }));
    auto* bar = progress->Dialog()->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return bar->value() == bar->maximum() / 4; })) << bar->value();
    EXPECT_EQ(progress->Dialog()->windowTitle(), "Title");
    if (std::string(how) == "Cancel") {
      progress->Dialog()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    } else if (std::string(how) == "Escape") {
      QTest::keyClick(progress->Dialog(), Qt::Key_Escape);
    } else {
      progress->Dialog()->close();
    }
    progress->Dialog()->reject();  // asked again: the work was asked already
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(progress->Dialog()->isVisible()) << "it stays until the work has stopped";
    const QPointer<QDialog> dialog = progress->Dialog();
    progress.reset();
    EXPECT_TRUE(dialog.isNull());
  }
}

// A new window starts on its first line, so Enter reads the first article.
TEST_F(GroupWindowTest, TheFirstLineStartsSelectedAndEnterReadsIt) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Selection and current line are separate in Qt, so both are checked.
  EXPECT_EQ(window->SelectedPositions(), (std::vector<std::size_t>{0}));
  EXPECT_EQ(window->List()->currentIndex().row(), 0);
  Activate();
  QTest::keyClick(window->List(), Qt::Key_Return);
  auto* article = Active<TArticleWindow>();
  ASSERT_NE(article, nullptr);
  EXPECT_EQ(article->Position(), 0u);

  TGroup empty;
  empty.Name = "empty";
  empty.FileName = Dir.File("0000002.MSG");
  empty.SetEncoding("un");
  WriteFile(empty.FileName, "");
  Client().ShowArea(empty);
  ASSERT_NE(Active<TGroupWindow>(), nullptr);
  // With no rows there is no first line to select, and the selection stays empty.
  EXPECT_TRUE(Active<TGroupWindow>()->SelectedPositions().empty());
  // The area is local to this test, so its window must be closed and really deleted before the
  // area is destroyed.
  Frame().Dispatch(kCmCloseAll);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The list keeps a list's keys and looks: Home and End go to the first and
// last line, Tab goes on to the Read button, and each line is as high as a
// line of the font.
TEST_F(GroupWindowTest, TheListMovesAndLooksAsAList) {
  std::string articles;
  for (int i = 0; i < 40; ++i) articles += Rnews("Subject: s" + std::to_string(100 + i) + "\n\nx\n");
  WriteFile(Area.FileName, articles);
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Activate();
  TTypeAheadList* list = window->List();
  const auto press = [&](Qt::Key key) {
    QTest::keyClick(list, key);
    return list->currentIndex().row();
  };
  EXPECT_EQ(press(Qt::Key_Down), 1);
  EXPECT_EQ(press(Qt::Key_End), 39);
  EXPECT_EQ(press(Qt::Key_Home), 0);
  EXPECT_GT(press(Qt::Key_PageDown), 1);
  EXPECT_EQ(window->SelectedPositions(),
            std::vector<std::size_t>{static_cast<std::size_t>(list->currentIndex().row())});
  EXPECT_EQ(list->visualRect(list->model()->index(1, 0)).top() - list->visualRect(list->model()->index(0, 0)).top(),
            list->fontMetrics().height());
  EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).width(), list->viewport()->width())
      << "one column, as wide as the list";
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), FindControl<QWidget>(window, kIdGroupRead));
  Frame().Dispatch(kCmCloseAll);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Typing names a line by its subject (one leading "Re: " aside, letter
// case aside), else by its author; Space alone does not search.
TEST_F(GroupWindowTest, TypeAheadFindsSubjectsThenAuthors) {
  // In order: 0 "Apples" (Cy), 1 "Re: banana bread" (bob), 2 "Banana split"
  // (Ann), 3 "Cherries" (zed).
  WriteFile(Area.FileName,
            Rnews("From: zed\nSubject: Cherries\n\nx\n") + Rnews("From: Ann\nSubject: Banana split\n\nx\n") +
                Rnews("From: bob\nSubject: Re: banana bread\n\nx\n") + Rnews("From: Cy\nSubject: Apples\n\nx\n"));
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Line(*window, 1), "   |bob|1|Re: banana bread");
  TTypeAheadList* list = window->List();
  // Letters typed further apart than this start a new search.
  const int interval = QApplication::keyboardInputInterval();
  QApplication::setKeyboardInputInterval(150);
  const auto type = [&](const char* text) {
    QTest::qWait(200);  // a fresh search
    QTest::keyClicks(list, QString::fromLatin1(text));
    return window->SelectedPositions();
  };
  using TRows = std::vector<std::size_t>;
  EXPECT_EQ(type("b"), TRows{1}) << "the subject without Re:";
  EXPECT_EQ(type("b"), TRows{2}) << "the next line";
  EXPECT_EQ(type("CHE"), TRows{3}) << "letter case aside";
  EXPECT_EQ(type("z"), TRows{3}) << "no subject: the author";
  EXPECT_EQ(type("bb"), TRows{2}) << "the same letter again steps on";
  EXPECT_EQ(type(" "), TRows{2}) << "Space alone does not search";
  EXPECT_EQ(type("banana b"), TRows{1}) << "a blank within the text";
  EXPECT_EQ(type("q"), TRows{1}) << "nothing starts so: the line stays";
  QApplication::setKeyboardInputInterval(interval);
}

TEST_F(GroupWindowTest, FindSelectsTheNextLineWithTheTextAndSaysWhenThereIsNone) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  {
    // Set up before the command is sent, because the modal dialog holds up Dispatch until
    // something closes it. The block ends each helper's life before the next dialog.
    TWhenModal<QDialog> find([](QDialog* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Find");
      FindControl<QLineEdit>(dialog, kIdFindText)->setText("TOPIC 1");
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    EXPECT_TRUE(Frame().Dispatch(kCmEditFind));
  }
  // "TOPIC 1" fits Topic 10 to Topic 19 but not Topic 01, where a 0 follows the blank; from row 0
  // the next match is row 10.
  EXPECT_EQ(window->SelectedPositions(), (std::vector<std::size_t>{10}));
  EXPECT_TRUE(Frame().Dispatch(kCmEditFindNext)) << "no dialog: the same text";
  EXPECT_EQ(window->SelectedPositions(), (std::vector<std::size_t>{11}));
  Select(*window, {19});
  // Select leaves the current line behind, so it is moved to the last row as well. The next match
  // from there lies past the end of the list, back at row 10.
  window->List()->setCurrentIndex(window->List()->model()->index(19, 0));
  Frame().Dispatch(kCmEditFindNext);
  EXPECT_EQ(window->SelectedPositions(), (std::vector<std::size_t>{10})) << "round from the top";
  EXPECT_TRUE(Prompter.Shown.empty());

  {
    TWhenModal<QDialog> find([](QDialog* dialog) {
      EXPECT_EQ(FindControl<QLineEdit>(dialog, kIdFindText)->text(), "TOPIC 1") << "the last text";
      // Only row 7 fits: "Poster 17" has a 1 after the blank. The search starts at row 10, so it
      // also has to go round the end.
      FindControl<QLineEdit>(dialog, kIdFindText)->setText("poster 7");
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    Frame().Dispatch(kCmEditFind);
  }
  EXPECT_EQ(window->SelectedPositions(), (std::vector<std::size_t>{7})) << "by author";

  {
    TWhenModal<QDialog> find([](QDialog* dialog) {
      FindControl<QLineEdit>(dialog, kIdFindText)->setText("kiwi");
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    Prompter.QueueAnswer(TAnswer::Ok);
    Frame().Dispatch(kCmEditFind);
  }
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_EQ(Prompter.Shown[0].Text, "Cannot find \"kiwi\".");
  EXPECT_EQ(window->SelectedPositions(), (std::vector<std::size_t>{7})) << "the line stays";

  {
    TWhenModal<QDialog> cancel([](QDialog* dialog) { dialog->reject(); });
    Frame().Dispatch(kCmEditFind);
  }
  // The count still includes the "kiwi" message, so 1 means that cancelling added none.
  EXPECT_EQ(Prompter.Shown.size(), 1u) << "cancelled: nothing said";
}

TEST_F(GroupWindowTest, AClippedSubjectEndsInAnEllipsisWithTheWholeLineAsItsTooltip) {
  const std::string subject = "A subject of many words that runs on";
  WriteFile(Area.FileName, Rnews("From: Ann Example\nSubject: " + subject + "\n\nx\n"));
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  const QModelIndex line = window->List()->model()->index(0, 0);
  EXPECT_EQ(line.data(Qt::ToolTipRole).toString().toStdString(), "Ann Example\n" + subject);

  const QFontMetrics metrics(window->List()->font());
  const QStringList columns = line.data(kColumnsRole).toStringList();
  const std::vector<int> positions = ColumnPositions(columns, std::vector<int>{10, 100, 30}, metrics);
  // Room for exactly "A subject" in the last column, measured in the list's own font so the test
  // holds for whatever font is installed. The ellipsis must fit in this width too, so fewer
  // letters may remain.
  const int room = positions.back() + metrics.horizontalAdvance(QStringLiteral("A subject"));
  const QStringList shown = ShownColumns(columns, positions, room, metrics);
  // Only the last column is shortened; marks, author and the third column stay whole.
  EXPECT_EQ(shown.mid(0, 3), columns.mid(0, 3));
  EXPECT_TRUE(shown[3].endsWith(QChar(0x2026))) << shown[3].toStdString();
  EXPECT_LE(metrics.horizontalAdvance(shown[3]), room - positions.back());
  EXPECT_EQ(ShownColumns(columns, positions, 4000, metrics), columns) << "room enough: whole";

  // In a narrow window the line is cut at the list's visible edge.
  window->SubWindow()->showNormal();
  window->resize(300, 200);
  // Lets the new size reach the list before its line rectangle is read.
  QApplication::processEvents();
  auto* delegate = qobject_cast<TTabStopDelegate*>(window->List()->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  QStyleOptionViewItem option;
  // initFrom takes the rectangle of the whole widget and does not set the font, so both are
  // replaced below with what this line is painted with.
  option.initFrom(window->List());
  option.widget = window->List();
  option.font = window->List()->font();
  option.rect = window->List()->visualRect(line);
  bool cut = false;
  // Shown returns the texts for the given rectangle without painting, so the cut can be checked
  // without looking at pixels.
  const QStringList painted = delegate->Shown(option, line, &cut);
  EXPECT_TRUE(cut);
  EXPECT_TRUE(painted.back().endsWith(QChar(0x2026))) << painted.back().toStdString();
  // A line too long is cut, not scrolled to.
  EXPECT_FALSE(window->List()->horizontalScrollBar()->isVisible());
}

TEST_F(GroupWindowTest, TheModelPassesQtsChecksAndAnswersRowsOutsideTheIndex) {
  ASSERT_TRUE(Area.LoadArticles().Ok());
  // A row the view could ask for after the index shrank under it.
  struct TProbe : TArticleListModel {
    using TArticleListModel::TArticleListModel;
    QModelIndex Row(int row) const { return createIndex(row, 0); }
  };
  TProbe model(Area, nullptr, nullptr);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), 20);
  EXPECT_FALSE(model.data(model.Row(25), Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.data(model.Row(25), kColumnsRole).isValid());
  EXPECT_FALSE(model.data(model.Row(-1), Qt::DisplayRole).isValid());
  // A changed line tells the role the delegate paints from.
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.RowChanged(3);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 3);
  EXPECT_TRUE(changed[0][2].value<QList<int>>().contains(kColumnsRole));
  model.RowChanged(25);  // outside: nothing happens
  model.RowChanged(-1);
  EXPECT_EQ(changed.size(), 1);
  model.ChangeAll([] {});
  EXPECT_EQ(model.rowCount(), 20);
}

}  // namespace
}  // namespace tolvane::test
