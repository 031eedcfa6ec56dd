// SPDX-License-Identifier: GPL-3.0-or-later
// Read marks in the windows: what marks an article, bold unread lines, a
// cross-post read everywhere, marks kept across runs, Mark Read, Mark
// Unread and Mark Area Read from the group, article and packet windows,
// Next Unread on into the next area, the packet window's unread counts,
// Space reading on to the next unread article, and a read-state file that
// cannot be used.
#include <QAction>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "app/settings.h"
#include "app_fixture.h"
#include "area_fixture.h"
#include "store/read/area_marks.h"
#include "store/read/read_state.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/group_window.h"
#include "ui/packet_window.h"
#include "ui/tab_stop_delegate.h"

namespace tolvane::test {
namespace {

// Subjects sort as their names: a.one lists A1, A2, X; b.two lists B1, X;
// X is one article cross-posted to both.
std::string Article(const std::string& id, const std::string& subject, const std::string& body = "text\n") {
  return Rnews("From: someone\nSubject: " + subject + "\nMessage-ID: <" + id + "@test>\n\n" + body);
}

class ReadMarksTest : public TAppFixture {
 protected:
  void SetUp() override {
    WriteFile(Dir.File("AREAS"),
              "0000001\ta.one\tun\tFirst\t3\n"
              "0000002\tb.two\tun\tSecond\t2\n"
              "0000003\tc.three\tun\tThird\t1\n");
    WriteFile(Dir.File("0000001.MSG"), Article("a1", "A1") + Article("a2", "A2") + Article("x", "X"));
    WriteFile(Dir.File("0000002.MSG"), Article("x", "X") + Article("b1", "B1"));
    WriteFile(Dir.File("0000003.MSG"), Article("c1", "C1"));
    Begin();
  }

  // Starts the program; the fixture waits until the read marks are loaded.
  void Begin() { Start(); }

  [[nodiscard]] std::string StateFile() const { return Dir.File(".local/state/tolvane/read.sqlite"); }

  TPacketWindow* OpenPacket() {
    Prompter.QueueFile(Dir.File("AREAS"));
    Frame().Dispatch(kCmOpenAreas);
    return Active<TPacketWindow>();
  }

  TGroupWindow* OpenArea(TPacketWindow* packet, int row) {
    packet->List()->setCurrentIndex(packet->List()->model()->index(row, 0));
    packet->OpenArea();
    return Active<TGroupWindow>();
  }

  static void Select(TGroupWindow* group, std::initializer_list<int> rows) {
    group->List()->clearSelection();
    for (const int row : rows) {
      group->List()->selectionModel()->select(group->List()->model()->index(row, 0), QItemSelectionModel::Select);
    }
  }

  // Which lines of the group window are bold, as "bbn" (bold, bold, normal).
  static std::string Bold(const TGroupWindow* group) {
    std::string bold;
    const QAbstractItemModel* model = group->List()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      bold += model->index(row, 0).data(Qt::FontRole).value<QFont>().bold() ? 'b' : 'n';
    }
    return bold;
  }

  // The packet window's count column, one per area.
  static std::vector<std::string> Counts(const TPacketWindow* packet) {
    std::vector<std::string> counts;
    const QAbstractItemModel* model = packet->List()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      counts.push_back(model->index(row, 0).data(kColumnsRole).toStringList().value(1).toStdString());
    }
    return counts;
  }

  [[nodiscard]] std::string Status() const {
    return qobject_cast<QMainWindow*>(&Frame())->statusBar()->currentMessage().toStdString();
  }
};

TEST_F(ReadMarksTest, ShowingAnArticleMarksItEverywhereAndTheMarkOutlivesTheRun) {
  TPacketWindow* packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  TGroupWindow* one = OpenArea(packet, 0);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(Bold(one), "bbb");
  Select(one, {0, 2});
  one->Read();
  auto* article = Active<TArticleWindow>();
  ASSERT_NE(article, nullptr);
  EXPECT_EQ(Bold(one), "nbb") << "the first article shown";
  article->Next();
  EXPECT_EQ(Bold(one), "nbn");
  // X is read in b.two too, where it is the second line.
  TGroupWindow* two = OpenArea(packet, 1);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(Bold(two), "bn");

  // Mark Unread and Mark Read on the selected lines.
  Select(two, {1});
  Frame().Dispatch(kCmMarkUnread);
  EXPECT_EQ(Bold(two), "bb");
  EXPECT_EQ(Bold(one), "nbb") << "unread in every area";
  Select(two, {0});
  Frame().Dispatch(kCmMarkRead);
  EXPECT_EQ(Bold(two), "nb");

  // The next run knows them: A1 and B1 read, X not.
  App->Context().ReadMarks->Flush();
  App.reset();
  EXPECT_TRUE(std::filesystem::exists(StateFile()));
  Begin();
  packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(Bold(OpenArea(packet, 0)), "nbb");
  EXPECT_EQ(Bold(OpenArea(packet, 1)), "nb");
}

TEST_F(ReadMarksTest, MarkAreaReadFromThePacketGroupAndArticleWindowsAndTheCountsFollow) {
  TPacketWindow* packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  TGroupWindow* one = OpenArea(packet, 0);
  ASSERT_NE(one, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(Counts(packet)[0], "3 (3 unread)");

  // From the packet window, for an area not indexed yet.
  Client().setActiveSubWindow(packet->SubWindow());
  packet->List()->setCurrentIndex(packet->List()->model()->index(1, 0));
  ASSERT_TRUE(Frame().Dispatch(kCmMarkAreaRead));
  WaitForMarking();
  EXPECT_EQ(Counts(packet)[1], "2 (0 unread)");
  EXPECT_EQ(Counts(packet)[0], "3 (2 unread)") << "X, cross-posted, is read in a.one too";
  EXPECT_EQ(Bold(one), "bbn");

  // From the group window.
  Client().setActiveSubWindow(one->SubWindow());
  ASSERT_TRUE(Frame().Dispatch(kCmMarkAreaRead));
  WaitForMarking();
  EXPECT_EQ(Bold(one), "nnn");
  EXPECT_EQ(Counts(packet)[0], "3 (0 unread)");

  // From an article window, after unmarking the area's lines.
  Select(one, {0, 1, 2});
  Frame().Dispatch(kCmMarkUnread);
  EXPECT_EQ(Bold(one), "bbb");
  Select(one, {1});
  one->Read();
  ASSERT_NE(Active<TArticleWindow>(), nullptr);
  ASSERT_TRUE(Frame().Dispatch(kCmMarkAreaRead));
  WaitForMarking();
  EXPECT_EQ(Bold(one), "nnn");
  EXPECT_EQ(Counts(packet)[1], "2 (0 unread)");
}

// b.two large enough to be read, and marked, on workers.
TEST_F(ReadMarksTest, MarkAreaReadOfALargeAreaRunsOffTheGuiThreadAndWaitsForItsReading) {
  std::string large;
  std::size_t bigOnes = 0;
  for (; large.size() < (std::size_t{3} << 20); ++bigOnes) {
    large += Article("big" + std::to_string(bigOnes), "Big " + std::to_string(bigOnes), std::string(200, 'x') + "\n");
  }
  WriteFile(Dir.File("0000002.MSG"), large);
  const std::string all = "2 (" + std::to_string(bigOnes) + " unread)";
  TPacketWindow* packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  TGroup& two = packet->Packet().Areas[1];

  // Asked while the area is still read in the background: marked once read.
  ASSERT_TRUE(Client().Indexing(two));
  packet->List()->setCurrentIndex(packet->List()->model()->index(1, 0));
  ASSERT_TRUE(Frame().Dispatch(kCmMarkAreaRead));
  EXPECT_TRUE(Client().MarkingRead());
  EXPECT_EQ(Status(), "Marking b.two read once it is read");
  WaitForMarking();
  EXPECT_EQ(Counts(packet)[1], "2 (0 unread)");
  EXPECT_EQ(Status(), "") << "the word on the marking goes with it";

  // Unmarked, and marked again from the packet window: the command is back
  // at once, the worker marks, and the windows are used meanwhile.
  TReadState& marks = *App->Context().ReadMarks;
  std::vector<std::size_t> positions(two.Articles.Count());
  for (std::size_t position = 0; position < positions.size(); ++position) positions[position] = position;
  MarkArticlesUnread(two, marks, positions);
  Client().ReadMarksChanged();
  ASSERT_EQ(Counts(packet)[1], all);
  ASSERT_TRUE(Frame().Dispatch(kCmMarkAreaRead));
  EXPECT_TRUE(Client().MarkingRead());
  EXPECT_TRUE(Status().starts_with("Marking b.two read: ")) << Status();
  EXPECT_EQ(Counts(packet)[1], all) << "the lines take the marks once they are all made";
  TGroupWindow* one = OpenArea(packet, 0);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(Bold(one), "bbb");
  WaitForMarking();
  EXPECT_EQ(Counts(packet)[1], "2 (0 unread)");
  EXPECT_EQ(Counts(packet)[0], "3 (3 unread)");
  EXPECT_EQ(UnreadCount(two, marks), 0U);

  // Ended while it marks, the program waits for what was asked.
  MarkArticlesUnread(two, marks, positions);
  Client().setActiveSubWindow(packet->SubWindow());
  packet->List()->setCurrentIndex(packet->List()->model()->index(1, 0));
  ASSERT_TRUE(Frame().Dispatch(kCmMarkAreaRead));
  App.reset();
  Begin();
  packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Counts(packet)[1] != "2"; }));
  EXPECT_EQ(Counts(packet)[1], "2 (0 unread)");
}

// Ended while the area is still read, the program reads it and marks it.
TEST_F(ReadMarksTest, MarkAreaReadAskedWhileTheAreaIsReadIsKeptWhenTheProgramEnds) {
  std::string large;
  for (int i = 0; large.size() < (std::size_t{3} << 20); ++i) {
    large += Article("big" + std::to_string(i), "Big " + std::to_string(i), std::string(200, 'x') + "\n");
  }
  WriteFile(Dir.File("0000002.MSG"), large);
  TPacketWindow* packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  ASSERT_TRUE(Client().Indexing(packet->Packet().Areas[1]));
  packet->List()->setCurrentIndex(packet->List()->model()->index(1, 0));
  ASSERT_TRUE(Frame().Dispatch(kCmMarkAreaRead));
  App.reset();
  Begin();
  packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return Counts(packet)[0] != "3" && Counts(packet)[1] != "2"; }));
  EXPECT_EQ(Counts(packet)[1], "2 (0 unread)");
  EXPECT_EQ(Counts(packet)[0], "3 (3 unread)") << "the other area's marks as they were";
}

TEST_F(ReadMarksTest, NextUnreadGoesOnIntoTheNextAreaWithUnreadArticles) {
  TPacketWindow* packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  TGroupWindow* one = OpenArea(packet, 0);
  ASSERT_NE(one, nullptr);
  // In the group window: the next unread line after the current one.
  Select(one, {0});
  one->List()->setCurrentIndex(one->List()->model()->index(0, 0));
  Frame().Dispatch(kCmMarkRead);
  one->List()->setCurrentIndex(one->List()->model()->index(0, 0));
  ASSERT_TRUE(Frame().Dispatch(kCmNextUnread));
  EXPECT_EQ(one->List()->currentIndex().row(), 1);

  // In an article window: A2, then X, then past the area's end into b.two,
  // whose X is read by then: its B1.
  Select(one, {1});
  one->Read();
  auto* article = Active<TArticleWindow>();
  ASSERT_NE(article, nullptr);
  ASSERT_TRUE(Frame().Dispatch(kCmNextUnread));
  EXPECT_EQ(article->Position(), 2u) << "X, taken into the selection";
  EXPECT_EQ(article->windowTitle(), "a.one -- 3 of 3");
  ASSERT_TRUE(Frame().Dispatch(kCmNextUnread));
  auto* next = Active<TArticleWindow>();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, article);
  EXPECT_EQ(next->Area().Name, "b.two");
  EXPECT_EQ(next->Position(), 0u) << "B1";
  EXPECT_EQ(Status(), "No unread articles left in a.one; on to b.two.");

  // c.three is next; after it nothing is left.
  ASSERT_TRUE(Frame().Dispatch(kCmNextUnread));
  next = Active<TArticleWindow>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Area().Name, "c.three");
  ASSERT_TRUE(Frame().Dispatch(kCmNextUnread));
  EXPECT_EQ(Active<TArticleWindow>(), next);
  EXPECT_EQ(Status(), "No unread articles left in c.three or the areas after it.");
}

TEST_F(ReadMarksTest, SpaceReadsOnToTheNextUnreadArticleWhileTheOptionIsChecked) {
  std::string longBody;
  for (int i = 0; i < 200; ++i) longBody += "line " + std::to_string(i) + "\n";
  WriteFile(Dir.File("0000001.MSG"), Article("a1", "A1", longBody) + Article("a2", "A2") + Article("x", "X"));
  QAction* option = Frame().Action(kCmReadOnToUnread);
  ASSERT_NE(option, nullptr);
  EXPECT_TRUE(option->isChecked()) << "checked by default";

  TPacketWindow* packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  TGroupWindow* one = OpenArea(packet, 0);
  ASSERT_NE(one, nullptr);
  Select(one, {0, 2});
  one->Read();
  auto* article = Active<TArticleWindow>();
  ASSERT_NE(article, nullptr);
  article->SubWindow()->showNormal();
  article->SubWindow()->resize(500, 400);
  QPlainTextEdit* text = article->Text();
  text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
  QTest::keyClick(text, Qt::Key_Space);
  EXPECT_EQ(article->Position(), 1u) << "A2, unread, not X of the selection";

  // Unchecked, the choice is saved at once and Space reads the selection.
  Frame().Dispatch(kCmReadOnToUnread);
  EXPECT_FALSE(option->isChecked());
  EXPECT_FALSE(ReadsOnToUnread(App->Config));
  EXPECT_NE(ReadFile(App->Config.IniPath).find("ReadOnToUnread=0"), std::string::npos);
  article->Prev();
  ASSERT_EQ(article->Position(), 0u);
  text->verticalScrollBar()->setValue(text->verticalScrollBar()->maximum());
  QTest::keyClick(text, Qt::Key_Space);
  EXPECT_EQ(article->Position(), 1u) << "the selection's next: A2, taken in before";
}

TEST_F(ReadMarksTest, APacketsAreasAreReadInTheBackgroundAndTheirProblemsToldWhenOpened) {
  // b.two large enough to be read on a worker; c.three without a
  // separator line first.
  std::string large;
  for (int i = 0; large.size() < (std::size_t{3} << 20); ++i) {
    large += Article("big" + std::to_string(i), "Big " + std::to_string(i), std::string(200, 'x') + "\n");
  }
  WriteFile(Dir.File("0000002.MSG"), large);
  WriteFile(Dir.File("0000003.MSG"), "no separator\n");
  TPacketWindow* packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  EXPECT_TRUE(Prompter.Shown.empty()) << "nothing told before an area is opened";
  const std::size_t bigOnes = static_cast<std::size_t>(std::count(large.begin(), large.end(), '#'));
  const std::vector<std::string> counted = {"3 (3 unread)", "2 (" + std::to_string(bigOnes) + " unread)",
                                            "1 (0 unread)"};
  WaitForReading();
  // The counts come in as each area's reading is told, after the reading.
  WaitUntil([&] { return Counts(packet) == counted; });
  EXPECT_EQ(Counts(packet), counted);
  EXPECT_TRUE(Prompter.Shown.empty());
  // The loaders gone, the indexes they read stay while the packet window is open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Client().ReadMarksChanged();
  EXPECT_EQ(Counts(packet)[1], "2 (" + std::to_string(bigOnes) + " unread)");

  // Opening the areas shows them at once; the broken one tells its problem.
  // (A file written within the second it was read is read again to be sure.)
  Client().setActiveSubWindow(packet->SubWindow());
  OpenArea(packet, 1);
  WaitForReading();
  TGroupWindow* two = Active<TGroupWindow>();
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->Area().Name, "b.two");
  Prompter.QueueAnswer(TAnswer::Ok);
  Client().setActiveSubWindow(packet->SubWindow());
  OpenArea(packet, 2);
  ASSERT_EQ(Prompter.Shown.size(), 1U);
  EXPECT_NE(Prompter.Shown[0].Text.find("0000003.MSG"), std::string::npos) << Prompter.Shown[0].Text;
}

TEST_F(ReadMarksTest, ACountMadeBeforeTheMarksChangedIsMadeAgainForItsLineAlone) {
  TPacketWindow* packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  const std::vector<std::string> counted = {"3 (3 unread)", "2 (2 unread)", "1 (1 unread)"};
  ASSERT_TRUE(WaitUntil([&] { return Counts(packet) == counted; }));
  // A worker counted a.one; A1 was marked read before the count was shown.
  TReadState& marks = *App->Context().ReadMarks;
  TGroup& one = packet->Packet().Areas[0];
  const TUnreadCount old{3, marks.Changes()};
  const std::size_t first = 0;
  ASSERT_TRUE(MarkArticlesRead(one, marks, std::span(&first, 1)).Ok());
  Client().AreaCounted(one, old);
  EXPECT_EQ(Counts(packet), (std::vector<std::string>{"3 (2 unread)", "2 (2 unread)", "1 (1 unread)"}));
}

TEST_F(ReadMarksTest, AnotherRunningCopysMarksShowWhenAWindowComesForward) {
  TPacketWindow* packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  TGroupWindow* one = OpenArea(packet, 0);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(Bold(one), "bbb");
  // The other copy reads A1 and keeps its mark in the same file.
  {
    TReadStateOptions options;
    options.Path = StateFile();
    TReadState other(options);
    const std::size_t first = 0;
    ASSERT_TRUE(MarkArticlesRead(one->Area(), other, std::span(&first, 1)).Ok());
    other.Flush();
  }
  Client().setActiveSubWindow(packet->SubWindow());
  // The lines draw from the marks; the count comes once the window hears.
  EXPECT_TRUE(WaitUntil([&] { return Bold(one) == "nbb" && Counts(packet)[0] == "3 (2 unread)"; }))
      << Bold(one) << " " << Counts(packet)[0];
}

TEST_F(ReadMarksTest, RecentPacketsListsThePacketsAndFoldersOpenedLastWithTheirUnreadCounts) {
  WriteFile(Dir.File("saved.mbx"), "From a Mon Jan  1 00:00:00 2027\nMessage-ID: <f1@test>\nSubject: F\n\nbody\n");
  TPacketWindow* packet = OpenPacket();
  ASSERT_NE(packet, nullptr);
  WaitForReading();
  Client().OpenPath(Dir.File("saved.mbx"));
  ASSERT_NE(Active<TGroupWindow>(), nullptr);
  Client().ReadMarksChanged();
  const std::vector<TRecentPacket> expected = {{Dir.File("saved.mbx"), 1}, {Dir.File("AREAS"), 6}};
  EXPECT_EQ(Client().RecentPackets(), expected);

  // The menu lists them, newest first; the next run knows them.
  QAction* close = Frame().Action(kCmCloseChild);
  ASSERT_NE(close, nullptr);
  QMenu* recent = nullptr;
  for (QAction* item : qobject_cast<QMenu*>(close->parent())->actions()) {
    if (item->menu() != nullptr && item->text() == "&Recent Packets") recent = item->menu();
  }
  ASSERT_NE(recent, nullptr);
  emit recent->aboutToShow();
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_EQ(recent->actions()[0]->text().toStdString(), "&1 " + Dir.File("saved.mbx") + " (1 unread)");
  App->Frame().Dispatch(kCmCloseAll);
  QApplication::processEvents();
  ASSERT_TRUE(App->ConfirmExit());
  App.reset();
  Begin();
  EXPECT_EQ(Client().RecentPackets(), expected);
}

// A read-state file that cannot be used: told once, in one box, and
// reading goes on with marks kept in memory.
TEST_F(ReadMarksTest, AFileThatCannotBeUsedIsToldOnceAndReadingGoesOn) {
  struct TCase {
    const char* Name;
    bool Damaged;  // garbage in the file; else a file where its directory goes
    const char* Told;
  };
  const TCase cases[] = {
      {"damaged file", true, "moved aside"},
      {"no state directory", false, "kept only until the program ends"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    App.reset();
    std::filesystem::remove_all(Dir.File(".local/state"));
    std::filesystem::create_directories(Dir.File(".local/state"));
    if (c.Damaged) {
      std::filesystem::create_directories(Dir.File(".local/state/tolvane"));
      WriteFile(StateFile(), std::string(4096, 'x'));
    } else {
      WriteFile(Dir.File(".local/state/tolvane"), "");
    }
    const std::size_t before = Prompter.Shown.size();
    Prompter.QueueAnswer(TAnswer::Ok);
    Begin();
    ASSERT_EQ(Prompter.Shown.size(), before + 1);
    EXPECT_EQ(Prompter.Shown.back().Caption, "Read Marks");
    EXPECT_NE(Prompter.Shown.back().Text.find(c.Told), std::string::npos) << Prompter.Shown.back().Text;
    if (c.Damaged) {
      std::size_t aside = 0;
      for (const auto& entry : std::filesystem::directory_iterator(Dir.File(".local/state/tolvane"))) {
        if (entry.path().filename().string().starts_with("read.sqlite.damaged-")) {
          ++aside;
          EXPECT_EQ(ReadFile(entry.path().string()), std::string(4096, 'x'));
        }
      }
      EXPECT_EQ(aside, 1U) << "moved aside, not deleted";
    }
    TPacketWindow* packet = OpenPacket();
    ASSERT_NE(packet, nullptr);
    TGroupWindow* one = OpenArea(packet, 0);
    ASSERT_NE(one, nullptr);
    Select(one, {1});
    one->Read();
    EXPECT_EQ(Bold(one), "bnb");
    App->Context().ReadMarks->Flush();
    QApplication::processEvents();
    EXPECT_EQ(Prompter.Shown.size(), before + 1) << "told once";
  }
}

}  // namespace
}  // namespace tolvane::test
