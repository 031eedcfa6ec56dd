// SPDX-License-Identifier: GPL-3.0-or-later
// The View menu in a group window: threads and sorts, the choice kept for
// new windows, collapsing and expanding threads from the keyboard, a
// collapsed thread's selection standing for all of it, Prev and Next of
// the article window in the tree order, Show Unread Only with Next Unread
// in the list's order, and the selection kept as the lines change.
#include <QAbstractItemModelTester>
#include <QTest>

#include "app/settings.h"
#include "app_fixture.h"
#include "common/paths.h"
#include "store/read/read_state.h"
#include "ui/app_context.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/group_window.h"
#include "ui/main_frame.h"
#include "ui/tab_stop_delegate.h"
#include "ui/type_ahead_list.h"

namespace tolvane::test {
namespace {

class ThreadsViewTest : public TAppFixture {
 protected:
  void SetUp() override {
    Start();
    for (const char* name : {"AREAS", "0000001.MSG", "0000002.MSG"}) {
      WriteFile(Dir.File(name), ReadFile(JoinPath(DataFile("threads"), name)));
    }
    Packet = &App->Context().Records.ReadPacket(Dir.File("AREAS"));
  }

  TGroupWindow* Open() {
    Client().ShowArea(Packet->Areas.front());
    WaitForReading();
    return Active<TGroupWindow>();
  }

  // Each line as "AUTHOR|SUBJECT" with the subject as shown.
  static std::vector<std::string> Lines(const TGroupWindow& window) {
    std::vector<std::string> lines;
    const QAbstractItemModel* model = window.List()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QStringList columns = model->index(row, 0).data(kColumnsRole).toStringList();
      lines.push_back((columns[0].trimmed() + "|" + columns[1] + "|" + columns[3]).toStdString());
    }
    return lines;
  }

  // Selects exactly `rows`, the current line standing at `current`.
  static void Select(TGroupWindow& window, std::initializer_list<int> rows, int current) {
    QItemSelectionModel& selection = *window.List()->selectionModel();
    selection.setCurrentIndex(window.List()->model()->index(current, 0), QItemSelectionModel::Clear);
    for (const int row : rows) selection.select(window.List()->model()->index(row, 0), QItemSelectionModel::Select);
  }

  // The authors of the selected lines, in line order, and of the current one.
  static std::string Selected(const TGroupWindow& window) {
    std::string names;
    const QAbstractItemModel* model = window.List()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      if (!window.List()->selectionModel()->isRowSelected(row)) continue;
      names += model->index(row, 0).data(kColumnsRole).toStringList()[1].section(' ', 0, 0).toStdString() + " ";
    }
    const QModelIndex current = window.List()->currentIndex();
    return names + "@" +
           (current.isValid() ? model->index(current.row(), 0).data(kColumnsRole).toStringList()[1].section(' ', 0, 0)
                              : QString())
               .toStdString();
  }

  void Key(TGroupWindow& window, int row, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    window.List()->setCurrentIndex(window.List()->model()->index(row, 0));
    QTest::keyClick(window.List(), key, modifiers);
  }

  TAreasFile* Packet = nullptr;
};

using TLines = std::vector<std::string>;

TEST_F(ThreadsViewTest, ThreadsAndSortsFromTheViewMenuKeptForNewWindows) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  QAbstractItemModelTester tester(window->List()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
  EXPECT_EQ(Lines(*window).front(), "|Ann <ann@x.org>|Electric or stove? (was: Kettles)");
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  const TLines threads = {"|Sam <sam@x.org>|Kettles",        "|Sam <sam@x.org>|  Re: Kettles",
                          "|Ruth <ruth@x.org|  Re: Kettles", "|Ann <ann@x.org>|    Electric or stove? (was: Kettles)",
                          "|Cy <cy@x.org>|Re: Oolong",       "|Bo <bo@x.org>|Re: Oolong"};
  EXPECT_EQ(Lines(*window), threads);
  EXPECT_TRUE(Frame().Action(kCmViewThreads)->isChecked());
  // By date the threads keep their replies; flat, the lines go by date.
  ASSERT_TRUE(Frame().Dispatch(kCmSortDate));
  EXPECT_TRUE(Frame().Action(kCmSortDate)->isChecked());
  EXPECT_FALSE(Frame().Action(kCmSortSubject)->isChecked());
  EXPECT_EQ(Lines(*window), threads);
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  EXPECT_EQ(Lines(*window),
            (TLines{"|Sam <sam@x.org>|Kettles", "|Sam <sam@x.org>|Re: Kettles", "|Ruth <ruth@x.org|Re: Kettles",
                    "|Ann <ann@x.org>|Electric or stove? (was: Kettles)", "|Cy <cy@x.org>|Re: Oolong",
                    "|Bo <bo@x.org>|Re: Oolong"}));
  ASSERT_TRUE(Frame().Dispatch(kCmSortAuthor));
  EXPECT_EQ(Lines(*window).front(), "|Ann <ann@x.org>|Electric or stove? (was: Kettles)");
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  // The choice is the default of new windows, and is kept in the settings.
  EXPECT_EQ(App->Context().Config.Threads, "1");
  EXPECT_EQ(App->Context().Config.SortBy, "Author");
  CloseChild(window);
  TGroupWindow* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(Frame().Action(kCmViewThreads)->isChecked());
  EXPECT_TRUE(Frame().Action(kCmSortAuthor)->isChecked());
  EXPECT_NE(ReadFile(App->Context().Config.IniPath).find("SortBy=Author"), std::string::npos);
}

TEST_F(ThreadsViewTest, LeftAndRightCollapseAndExpandAndACollapsedThreadIsAllOfIt) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  Key(*window, 0, Qt::Key_Left);
  EXPECT_EQ(Lines(*window),
            (TLines{"+|Sam <sam@x.org>|Kettles", "|Cy <cy@x.org>|Re: Oolong", "|Bo <bo@x.org>|Re: Oolong"}));
  window->List()->selectionModel()->select(window->List()->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
  // Kettles (1), Re: Kettles (3, 0), Electric (2), as the tree lists them.
  EXPECT_EQ(window->SelectedPositions(), (std::vector<std::size_t>{2, 3, 1, 0}));
  Key(*window, 0, Qt::Key_Right);
  EXPECT_EQ(Lines(*window).size(), 6u);
  // Collapsing a reply's reply, then the thread, and Shift+Right opens every level.
  Key(*window, 2, Qt::Key_Left);
  EXPECT_EQ(Lines(*window).size(), 5u);
  Key(*window, 0, Qt::Key_Left);
  Key(*window, 0, Qt::Key_Right);
  EXPECT_EQ(Lines(*window).size(), 5u) << "one level opens; the collapsed reply stays so";
  Key(*window, 0, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Lines(*window).size(), 6u);
  // Left on a reply without replies goes to the article it answers.
  Key(*window, 3, Qt::Key_Left);
  EXPECT_EQ(window->List()->currentIndex().row(), 2);
}

TEST_F(ThreadsViewTest, ReadStepsThroughTheSelectionInTreeOrderAndFindOpensItsThread) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  window->List()->selectAll();
  window->Read();
  auto* article = Active<TArticleWindow>();
  ASSERT_NE(article, nullptr);
  std::vector<std::string> authors;
  for (int i = 0; i < 6; ++i) {
    authors.emplace_back(window->Area().Articles.At(article->Position()).From());
    article->Next();
  }
  EXPECT_EQ(authors, (std::vector<std::string>{"Sam <sam@x.org>", "Sam <sam@x.org>", "Ruth <ruth@x.org",
                                               "Ann <ann@x.org>", "Cy <cy@x.org>", "Bo <bo@x.org>"}));
  // Next Unread finds the next one in the selection where the tree has it,
  // and steps on from there.
  CloseChild(article);
  for (int row : {1, 2, 3, 4, 5}) {
    Select(*window, {row}, row);
    window->MarkUnread();
  }
  Client().setActiveSubWindow(window->SubWindow());
  window->List()->selectAll();
  window->Read();
  article = Active<TArticleWindow>();
  ASSERT_NE(article, nullptr);
  article->NextUnread();
  std::vector<std::string> after;
  for (int i = 0; i < 8; ++i, article->Next())
    after.emplace_back(window->Area().Articles.At(article->Position()).From());
  article->Prev();
  EXPECT_EQ(after, (std::vector<std::string>{"Sam <sam@x.org>", "Ruth <ruth@x.org", "Ann <ann@x.org>", "Cy <cy@x.org>",
                                             "Bo <bo@x.org>", "Bo <bo@x.org>", "Bo <bo@x.org>", "Bo <bo@x.org>"}));
  EXPECT_EQ(window->Area().Articles.At(article->Position()).From(), "Cy <cy@x.org>");
  CloseChild(article);
  // Find goes through the tree, hidden replies too, and opens the thread.
  Client().setActiveSubWindow(window->SubWindow());
  Key(*window, 0, Qt::Key_Left);
  window->List()->setCurrentIndex(window->List()->model()->index(0, 0));
  window->FindArticle("electric");
  EXPECT_EQ(Lines(*window).size(), 6u);
  EXPECT_EQ(window->List()->currentIndex().row(), 3);
}

TEST_F(ThreadsViewTest, ShowUnreadOnlyKeepsLinesReadMeanwhileUntilShownAgain) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  // The first Kettles and Bo's Oolong read before.
  Select(*window, {0, 5}, 0);
  window->MarkRead();
  ASSERT_TRUE(Frame().Dispatch(kCmShowUnreadOnly));
  EXPECT_TRUE(Frame().Action(kCmShowUnreadOnly)->isChecked());
  EXPECT_FALSE(Frame().Action(kCmShowAll)->isChecked());
  // The replies to the read article stand as threads, Ann's under Ruth's.
  EXPECT_EQ(Lines(*window),
            (TLines{"|Sam <sam@x.org>|Re: Kettles", "|Ruth <ruth@x.org|Re: Kettles",
                    "|Ann <ann@x.org>|  Electric or stove? (was: Kettles)", "|Cy <cy@x.org>|Re: Oolong"}));
  EXPECT_EQ(App->Context().Config.UnreadOnly, "1");
  EXPECT_NE(ReadFile(App->Context().Config.IniPath).find("UnreadOnly=1"), std::string::npos);

  // Ruth's read now keeps its line; Next Unread goes in the list's order.
  Select(*window, {1}, 1);
  window->MarkRead();
  EXPECT_EQ(Lines(*window).size(), 4u);
  Select(*window, {0}, 0);
  window->NextUnread();
  EXPECT_EQ(Selected(*window), "Ann @Ann");
  window->NextUnread();
  EXPECT_EQ(Selected(*window), "Cy @Cy");
  // Chosen again, the list drops what was read since.
  ASSERT_TRUE(Frame().Dispatch(kCmShowUnreadOnly));
  const TLines unread = {"|Sam <sam@x.org>|Re: Kettles", "|Ann <ann@x.org>|Electric or stove? (was: Kettles)",
                         "|Cy <cy@x.org>|Re: Oolong"};
  EXPECT_EQ(Lines(*window), unread);
  // Flat and by subject, the unread articles in the subject order.
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  EXPECT_EQ(Lines(*window).size(), 3u);
  EXPECT_EQ(Lines(*window).front(), "|Ann <ann@x.org>|Electric or stove? (was: Kettles)");
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  // Prev and Next of an article window go through the lines as shown; the
  // articles read there keep their lines.
  window->List()->selectAll();
  window->Read();
  auto* article = Active<TArticleWindow>();
  ASSERT_NE(article, nullptr);
  std::vector<std::string> authors;
  for (int i = 0; i < 3; ++i, article->Next()) {
    authors.emplace_back(window->Area().Articles.At(article->Position()).From());
  }
  article->Prev();
  authors.emplace_back(window->Area().Articles.At(article->Position()).From());
  EXPECT_EQ(authors,
            (std::vector<std::string>{"Sam <sam@x.org>", "Ann <ann@x.org>", "Cy <cy@x.org>", "Ann <ann@x.org>"}));
  EXPECT_EQ(Lines(*window), unread);
  CloseChild(article);
  // A new window starts with the choice: every article is read by now.
  CloseChild(window);
  window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Frame().Action(kCmShowUnreadOnly)->isChecked());
  EXPECT_TRUE(Lines(*window).empty());
  ASSERT_TRUE(Frame().Dispatch(kCmShowAll));
  EXPECT_EQ(Lines(*window).size(), 6u);
  EXPECT_TRUE(Frame().Action(kCmShowAll)->isChecked());
  EXPECT_EQ(App->Context().Config.UnreadOnly, "0");
}

// A list made when every article was read has no next unread line, even
// once one is marked unread elsewhere: Next Unread goes on to the next area.
TEST_F(ThreadsViewTest, NextUnreadInAnEmptyUnreadListGoesOnToTheNextArea) {
  for (const bool threads : {false, true}) {
    SCOPED_TRACE(threads ? "threads" : "flat");
    TGroupWindow* window = Open();
    ASSERT_NE(window, nullptr);
    if (threads != Frame().Action(kCmViewThreads)->isChecked()) {
      ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
    }
    window->List()->selectAll();
    window->MarkRead();
    ASSERT_TRUE(Frame().Dispatch(kCmShowUnreadOnly));
    ASSERT_TRUE(Lines(*window).empty());
    const std::uint64_t first = window->Area().Articles.Links(0).MessageId;
    App->Context().ReadMarks->MarkUnread(std::span(&first, 1));
    window->NextUnread();
    auto* next = Active<TGroupWindow>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Area().Name, "mail");
    CloseChild(next);
    CloseChild(window);
  }
}

// On into the next area, Next Unread starts at its list's first unread
// line, as it goes on within a list: the thread of the first Kettles, not
// the article first by subject.
TEST_F(ThreadsViewTest, NextUnreadIntoTheNextAreaStartsAtItsFirstUnreadLine) {
  WriteFile(Dir.File("AREAS"), "0000002\tmail\tmn\n0000001\trec.tea\tun\n");
  Packet = &App->Context().Records.ReadPacket(Dir.File("AREAS"));
  TGroupWindow* mail = Open();
  ASSERT_NE(mail, nullptr);
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  mail->List()->selectAll();
  mail->MarkRead();
  mail->NextUnread();
  auto* tea = Active<TGroupWindow>();
  ASSERT_NE(tea, nullptr);
  ASSERT_EQ(tea->Area().Name, "rec.tea");
  EXPECT_EQ(tea->List()->currentIndex().row(), 0);
}

TEST_F(ThreadsViewTest, SelectionAndCurrentLineStayAsTheLinesChange) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  // Sam's reply and both Oolongs selected, the thread's start current.
  Select(*window, {1, 4, 5}, 0);
  QTest::keyClick(window->List(), Qt::Key_Left);
  EXPECT_EQ(Selected(*window), "Cy Bo @Sam") << "the hidden reply's selection goes";
  QTest::keyClick(window->List(), Qt::Key_Right);
  EXPECT_EQ(Selected(*window), "Cy Bo @Sam");
  // Ruth's reply hidden, then the thread.
  Key(*window, 2, Qt::Key_Left);
  Key(*window, 0, Qt::Key_Left);
  ASSERT_EQ(Lines(*window).size(), 3u);
  Select(*window, {0}, 0);
  // A collapsed thread selected is all of it: opened, every line of it is.
  QTest::keyClick(window->List(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Selected(*window), "Sam Sam Ruth Ann @Sam");
  // Switching the threads or the sort keeps the same articles selected.
  Select(*window, {3, 5}, 3);
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  EXPECT_EQ(Selected(*window), "Ann Bo @Ann");
  ASSERT_TRUE(Frame().Dispatch(kCmSortLines));
  EXPECT_EQ(Selected(*window).size(), std::string("Ann Bo @Ann").size());
  ASSERT_TRUE(Frame().Dispatch(kCmViewThreads));
  EXPECT_EQ(Selected(*window), "Ann Bo @Ann");
}

}  // namespace
}  // namespace tolvane::test
