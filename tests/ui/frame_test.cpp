// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame and its client: the menu and which items are enabled,
// opening areas files and folders through the file dialogs, Preferences,
// Save Settings, help, About, and the question asked at exit.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <chrono>
#include <filesystem>
#include <tuple>

#include "app_fixture.h"
#include "byte_faults.h"
#include "common/directories.h"
#include "modal_dialogs.h"
#include "process.h"
#include "ui/app_identity.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/group_window.h"
#include "ui/menu_builder.h"
#include "ui/notice_window.h"
#include "ui/packet_window.h"
#include "ui/tab_stop_delegate.h"

namespace tolvane::test {
namespace {

// The first area gives a count of 5 although its message file holds one article, and the second
// gives no count. The two lines thus show which number the packet window takes: 5 from the areas
// file, 1 from counting the articles.
constexpr char kAreas[] =
    "0000001\tnews.tea\tun\tTea talk\t5\n"
    "0000002\tmail.inbox\tmn\tPrivate mail\n";

// Common ground for the frame tests. WritePacket and AnotherPacket put a packet on disk,
// OpenPacket takes it through the File menu with a queued answer in place of a real file dialog,
// and Lines and Enabled turn what the user would see into values that can be compared.
class FrameTest : public TAppFixture {
 protected:
  // An areas file with two areas (and their message files) in the temporary directory.
  std::string WritePacket(const std::string& areas = kAreas) {
    // The areas text can be replaced, but the two message files stay the same, so a test passing
    // its own areas should keep the numbers 0000001 and 0000002 if it wants articles in them.
    WriteFile(Dir.File("AREAS"), areas);
    WriteFile(Dir.File("0000001.MSG"), "#! rnews 30\nFrom: a\nSubject: One\n\nbody\n");
    WriteFile(Dir.File("0000002.MSG"), "From x\nFrom: b\nSubject: Two\n\nbody\n");
    return Dir.File("AREAS");
  }

  // Another packet like it, in a folder of its own: a packet already open
  // comes forward rather than opening a second window.
  std::string AnotherPacket() {
    // The counter is raised before use, giving packet1, packet2 and so on, so repeated calls in
    // one test do not return the same path.
    const std::string folder = Dir.File("packet" + std::to_string(++Packets_));
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/AREAS", kAreas);
    WriteFile(folder + "/0000001.MSG", "#! rnews 30\nFrom: a\nSubject: One\n\nbody\n");
    WriteFile(folder + "/0000002.MSG", "From x\nFrom: b\nSubject: Two\n\nbody\n");
    return folder + "/AREAS";
  }

  // The path must be queued before the command, because the file dialog is asked for during
  // Dispatch. The result is the packet window active afterwards, not necessarily a new one: if the
  // opening fails, a packet window that was already active is returned, and nullptr if there was
  // none.
  TPacketWindow* OpenPacket(const std::string& path) {
    Prompter.QueueFile(path);
    Frame().Dispatch(kCmOpenAreas);
    WaitForUnpacking();
    return Active<TPacketWindow>();
  }

  // The packet window's lines as "name|count|description".
  static std::vector<std::string> Lines(const TPacketWindow& window) {
    // The columns are read through kColumnsRole, the unformatted list behind a row, so the
    // comparison does not depend on how the delegate paints them or on tab stops.
    std::vector<std::string> lines;
    const QAbstractItemModel* model = window.List()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      lines.push_back(model->index(row, 0).data(kColumnsRole).toStringList().join('|').toStdString());
    }
    return lines;
  }

  // The enabled states are brought up to date first, so the answer fits the child window that is
  // active now.
  [[nodiscard]] bool Enabled(int command) const {
    Frame().UpdateCommands();
    return Frame().Action(command)->isEnabled();
  }

  int Packets_ = 0;
};

// Checks the menu's order and texts, then the enabled state of the same items twice: with an empty
// client and with a packet window in front.
TEST_F(FrameTest, MenuAndEnabledCommandsWithAndWithoutChildWindows) {
  Start();
  EXPECT_EQ(Frame().windowTitle(), "Tolvane");
  QStringList popups;
  for (QAction* popup : Frame().menuBar()->actions()) popups << popup->text();
  EXPECT_EQ(popups, QStringList({"&File", "&Edit", "&View", "&Article", "&Options", "&Window", "&Help"}));

  // The text after the tab is the shortcut shown in the menu. Commands for a group or article
  // window, such as Copy and Sort by Date, stay off in both columns because a packet window does
  // not serve them, while Mark Area Read comes on with the selected area.
  const struct {
    int Command;
    const char* Text;
    bool Alone;       // enabled with no child window
    bool WithPacket;  // enabled with a packet window active
  } items[] = {
      {kCmOpenAreas, "&Open Areas File...\tCtrl+O", true, true},
      {kCmOpenFolder, "Open &Folder...", true, true},
      {kCmCloseChild, "&Close\tCtrl+W", false, true},
      {kCmExit, "E&xit\tCtrl+Q", true, true},
      {kCmEditCopy, "&Copy\tCtrl+C", false, false},
      {kCmEditFind, "&Find...\tCtrl+F", false, false},
      {kCmEditFindNext, "Find &Next\tF3", false, false},
      {kCmFixedFont, "Fixed Font", false, false},
      // The View menu is the active group window's.
      {kCmViewThreads, "&Threads\tCtrl+T", false, false},
      {kCmSortDate, "Sort by &Date\tCtrl+2", false, false},
      {kCmMarkRead, "Mark &Read\tCtrl+K", false, false},
      {kCmMarkUnread, "Mark &Unread\tCtrl+Shift+K", false, false},
      // The packet window's selected area.
      {kCmMarkAreaRead, "Mark &Area Read\tCtrl+Shift+A", false, true},
      {kCmNextUnread, "&Next Unread\tCtrl+U", false, false},
      {kCmPreferences, "&Preferences...", true, true},
      {kCmReadOnToUnread, "Read On to &Unread", true, true},
      {kCmSaveSettings, "&Save Settings", true, true},
      {kCmCascade, "&Cascade", false, true},
      {kCmTile, "&Tile", false, true},
      {kCmArrangeIcons, "Arrange &Icons", false, true},
      {kCmCloseAll, "C&lose All", false, true},
      {kCmNextChild, "&Next Window\tCtrl+Tab", false, true},
      {kCmHelpContents, "&Contents\tF1", true, true},
      {kCmHelpUsing, "&How to Use Help", true, true},
      {kCmAbout, "&About...", true, true},
  };
  // This pass has to come before the packet is opened, as it checks the column for an empty
  // client.
  for (const auto& item : items) {
    SCOPED_TRACE(item.Text);
    ASSERT_NE(Frame().Action(item.Command), nullptr);
    EXPECT_EQ(Frame().Action(item.Command)->text(), item.Text);
    EXPECT_EQ(Enabled(item.Command), item.Alone);
  }
  ASSERT_NE(OpenPacket(WritePacket()), nullptr);
  for (const auto& item : items) {
    SCOPED_TRACE(std::string(item.Text) + " with a packet window");
    EXPECT_EQ(Enabled(item.Command), item.WithPacket);
  }
  Frame().Dispatch(kCmCloseAll);
  // Pending events are run before counting, so that work posted by the closing is done.
  QApplication::processEvents();
  EXPECT_TRUE(Children().isEmpty());
  EXPECT_FALSE(Enabled(kCmTile));
}

TEST_F(FrameTest, OpenAreasFileShowsItsAreasWithTheFirstLineSelected) {
  Start();
  TPacketWindow* window = OpenPacket(WritePacket());
  ASSERT_NE(window, nullptr);
  // The caption names the packet: the folder its areas file stands in.
  EXPECT_EQ(window->windowTitle().toStdString(),
            "News and Mail Groups -- " + std::filesystem::path(Dir.Path()).filename().string());
  // Read in the background, the areas show their unread articles, and the
  // one without a count in the areas file its count.
  EXPECT_EQ(Lines(*window),
            (std::vector<std::string>{"news.tea|5 (1 unread)|Tea talk", "mail.inbox|1 (1 unread)|Private mail"}));
  // value(0) gives an invalid index when nothing is selected, and its row is -1, so an empty
  // selection fails the comparison instead of reading outside the list.
  EXPECT_EQ(window->List()->selectionModel()->selectedIndexes().value(0).row(), 0);
  // One command leads to one request. The checks below read its fields as the file dialog would
  // get them; several patterns in one filter are separated by semicolons.
  ASSERT_EQ(Prompter.Requests.size(), 1u);
  const TFileRequest& request = Prompter.Requests.front();
  EXPECT_FALSE(request.Save);
  EXPECT_EQ(request.InitialName, "") << "no name filled in";
  EXPECT_EQ(request.DefaultExtension, "*");
  ASSERT_EQ(request.Filters.size(), 3u);
  EXPECT_EQ(request.Filters[0].Label, "Areas File (AREAS)");
  EXPECT_EQ(request.Filters[0].Pattern, "AREAS*.*");
  EXPECT_EQ(request.Filters[1].Label, "Zipped Packets (*.zip *.tar.gz *.tgz)");
  EXPECT_EQ(request.Filters[1].Pattern, "*.zip;*.tar.gz;*.tgz");
  EXPECT_EQ(request.Filters[2].Pattern, "*.*");
  EXPECT_TRUE(Prompter.Shown.empty());
}

// A path given on the command line opens by its kind; one that cannot be
// opened is told once, in a box, and opens nothing.
TEST_F(FrameTest, APathOpensByItsKind) {
  Start();
  std::filesystem::create_directories(Dir.File("pkt"));
  WriteFile(Dir.File("pkt/AREAS"), kAreas);
  WriteFile(Dir.File("pkt/0000001.MSG"), "#! rnews 30\nFrom: a\nSubject: One\n\nbody\n");
  WriteFile(Dir.File("saved.mbx"), "From x\nSubject: kept\n\nbody\n");
  WriteFile(Dir.File("broken.zip"), "PK not really");
  std::filesystem::create_directories(Dir.File("empty"));
  // The -j option stores the files without their directories, so AREAS lies at the top of the
  // archive. The program zip has to be installed for this test, and a failure to make the archive
  // ends it here.
  ASSERT_EQ(RunProgram({"zip", "-qj", Dir.File("news.zip"), Dir.File("pkt/AREAS"), Dir.File("pkt/0000001.MSG")}).Status,
            0);
  const std::string packets = Dir.File(".local/share/tolvane/packets");

  // Title and Problem together choose the outcome. A Problem means one error box and no window; a
  // Title is the start of the window's caption; with both null the path is a mailbox folder, whose
  // caption is built from its own path in the check below.
  const struct {
    const char* Name;
    std::string Path;
    const char* Title;    // of the window it opens; nullptr: none, a box instead
    const char* Problem;  // a part of the box's text
  } kCases[] = {
      {"an areas file", Dir.File("pkt/AREAS"), "News and Mail Groups -- pkt", nullptr},
      {"a packet folder", Dir.File("pkt"), "News and Mail Groups -- pkt", nullptr},
      {"a zipped packet, in the folder named after it", Dir.File("news.zip"), "News and Mail Groups -- news-", nullptr},
      {"a mailbox folder", Dir.File("saved.mbx"), nullptr, nullptr},
      {"a missing file", Dir.File("missing"), nullptr, "No such file or directory"},
      {"a folder without an areas file", Dir.File("empty"), nullptr, "holds no areas file"},
      {"a damaged zipped packet", Dir.File("broken.zip"), nullptr, "not a zip or tar.gz"},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.Name);
    Prompter.Shown.clear();
    // An answer is queued just for the rows that expect a box.
    if (row.Problem != nullptr) Prompter.QueueAnswer(TAnswer::Ok);
    Client().OpenPath(row.Path);
    WaitForUnpacking();
    if (row.Problem != nullptr) {
      EXPECT_TRUE(Children().isEmpty());
      ASSERT_EQ(Prompter.Shown.size(), 1u);
      EXPECT_EQ(Prompter.Shown[0].Icon, TIcon::Error);
      EXPECT_NE(Prompter.Shown[0].Text.find(row.Problem), std::string::npos) << Prompter.Shown[0].Text;
      continue;
    }
    EXPECT_TRUE(Prompter.Shown.empty());
    ASSERT_EQ(Children().size(), 1);
    const QString title = Children().front()->widget()->windowTitle();
    // The start of the caption is compared, since the folder made for a zipped packet has a
    // further part after "news-" that is not known beforehand.
    EXPECT_TRUE(title.toStdString().starts_with(row.Title != nullptr ? row.Title : "Folder -- " + row.Path))
        << title.toStdString();
    // The window is closed so that the next row starts with none. The first two rows also name the
    // same packet, and an open window would come forward instead of being opened by the second
    // path.
    CloseChild(Children().front()->widget());
  }
  // The zipped packet stays unpacked in a folder of its own; the damaged
  // one left nothing.
  std::vector<std::string> unpacked;
  ASSERT_TRUE(ListDirectory(packets, unpacked).Ok());
  ASSERT_EQ(unpacked.size(), 1u);
  EXPECT_TRUE(unpacked[0].starts_with("news-")) << unpacked[0];
  EXPECT_EQ(ReadFile(packets + "/" + unpacked[0] + "/AREAS"), kAreas);

  // Open Areas File takes a zipped packet too, into a new folder again.
  ASSERT_NE(OpenPacket(Dir.File("news.zip")), nullptr);
  // The assignment empties the list and passes that same list on, so the names from the first
  // listing are not counted twice.
  ASSERT_TRUE(ListDirectory(packets, unpacked = {}).Ok());
  EXPECT_EQ(unpacked.size(), 2u);
}

// A zipped packet unpacks on a worker: the window is free meanwhile, a
// progress dialog shows, and its Cancel stops the unpacking and leaves
// nothing behind.
TEST_F(FrameTest, AZippedPacketUnpacksOffTheGuiThreadAndCanBeCancelled) {
  Start();
  // With no delay the progress dialog is due at once, which gives the test the best chance of
  // catching it before the unpacking ends.
  Client().SetProgressDelay(std::chrono::milliseconds(0));
  std::filesystem::create_directories(Dir.File("pkt"));
  WriteFile(Dir.File("pkt/AREAS"), kAreas);
  WriteFile(Dir.File("pkt/0000001.MSG"), "#! rnews 30\nFrom: a\nSubject: One\n\nbody\n");
  // Compressed small, large unpacked: long enough to cancel.
  WriteFile(Dir.File("pkt/0000002.MSG"), std::string(std::size_t{200} << 20, 'x'));
  // One repeated letter compresses well even at zip's fastest level, -1, so the archive is quick
  // to make while the worker still has 200 * 1048576 = 209715200 bytes to write.
  ASSERT_EQ(RunProgram({"zip", "-qj1", Dir.File("big.zip"), Dir.File("pkt/AREAS"), Dir.File("pkt/0000001.MSG"),
                        Dir.File("pkt/0000002.MSG")})
                .Status,
            0);
  std::filesystem::remove_all(Dir.File("pkt"));
  Client().OpenPath(Dir.File("big.zip"));
  // This check relies on the unpacking outlasting the return from OpenPath, which is the reason
  // for the large file.
  EXPECT_TRUE(Client().Unpacking()) << "OpenPath returns while the worker unpacks";
  QDialog* progress = nullptr;
  // The wait ends on whichever comes first, the dialog or the end of the unpacking. Without the
  // second condition a fast machine would wait in vain for a dialog that is no longer coming.
  ASSERT_TRUE(WaitUntil([&] {
    progress = QApplication::activeModalWidget() ? qobject_cast<QDialog*>(QApplication::activeModalWidget()) : nullptr;
    return progress != nullptr || !Client().Unpacking();
  }));
  // A lost race says nothing about cancelling, so the test is skipped and not failed.
  if (progress == nullptr) GTEST_SKIP() << "the unpacking ended before its progress dialog showed";
  EXPECT_EQ(progress->windowTitle().toStdString(), "Zipped Packet");
  // Rejecting the dialog stands for its Cancel button. The worker still has to stop and clean up,
  // so the test waits for it before looking at the directory.
  progress->reject();
  WaitForUnpacking();
  EXPECT_TRUE(Children().isEmpty()) << "a cancelled packet opens no window";
  EXPECT_TRUE(Prompter.Shown.empty()) << "and tells nothing";
  std::vector<std::string> left;
  (void)ListDirectory(Dir.File(".local/share/tolvane/packets"), left);
  // The listing's own result is ignored, because a packets directory that is not there is as good
  // as an empty one. The message may use front() because the streamed text is evaluated only if
  // the check fails, and then the list has an entry.
  EXPECT_TRUE(left.empty()) << left.front();
}

// The program is Tolvane to the desktop: its name, the desktop entry its
// windows belong to, and the one icon of the frame and its child windows.
TEST_F(FrameTest, TheProgramIsTolvaneWithItsIcon) {
  // The identity comes before Start so that the frame is created with the application's icon and
  // names in place.
  SetApplicationIdentity();
  Start();
  EXPECT_EQ(QCoreApplication::applicationName(), "Tolvane");
  EXPECT_EQ(QGuiApplication::desktopFileName(), "tolvane");
  const QIcon icon = QApplication::windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_FALSE(icon.pixmap(32, 32).isNull());
  // Copies of one QIcon share a cache key, so equal keys show that this is the same icon and not
  // just one that looks alike.
  EXPECT_EQ(Frame().windowIcon().cacheKey(), icon.cacheKey());
  ASSERT_NE(OpenPacket(WritePacket()), nullptr);
  EXPECT_EQ(Children().front()->windowIcon().cacheKey(), icon.cacheKey());
  EXPECT_EQ(ShownCaption({"text", "", TIcon::Warning, TButtons::Ok}), "Tolvane");
}

TEST_F(FrameTest, FileDialogsThatEndWithoutAFile) {
  Start();
  // QueueNoFile gives the number the dialog ends with: 0 is a plain cancel and stays silent, while
  // another number is an error and is put into a message box, as 12290 is below.
  Prompter.QueueNoFile(0);
  Frame().Dispatch(kCmOpenAreas);
  EXPECT_TRUE(Children().isEmpty());
  EXPECT_TRUE(Prompter.Shown.empty()) << "a cancelled dialog says nothing";

  Prompter.QueueNoFile(12290);
  Prompter.QueueAnswer(TAnswer::Ok);
  Frame().Dispatch(kCmOpenFolder);
  EXPECT_TRUE(Children().isEmpty());
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_EQ(Prompter.Shown[0].Text, "GetOpenFileName returned Error #12290");
  EXPECT_EQ(Prompter.Shown[0].Caption, "WARNING");
  EXPECT_EQ(Prompter.Shown[0].Icon, TIcon::Error);
  EXPECT_EQ(Prompter.Shown[0].Buttons, TButtons::Ok);

  Prompter.QueueNoFile(3);
  Prompter.QueueAnswer(TAnswer::Ok);
  std::string folder = "left over";
  // ChooseSaveFolder is called directly and reports failure by returning false. Its error number 3
  // adds a second box to the one from Open Folder, hence two in the next check.
  EXPECT_FALSE(Client().ChooseSaveFolder(folder));
  EXPECT_EQ(Prompter.Shown.size(), 2u);
  const TFileRequest& save = Prompter.Requests.back();
  EXPECT_TRUE(save.Save);
  EXPECT_EQ(save.Title, "Save To Folder");
  EXPECT_EQ(save.DefaultExtension, "MBX");
  EXPECT_EQ(save.Filters.at(0).Label, "Mailbox Folder Files (*.MBX)");
}

// Unreadable lines are gathered into one message and do not stop the rest of the areas file from
// opening.
TEST_F(FrameTest, BadAreasLinesGiveOneMessageAndTheGoodLines) {
  Start();
  std::string areas = "0000001\tnews.tea\tun\tTea talk\t5\n";
  for (int i = 0; i < 12; ++i) areas += "no tabs here\n";
  areas += "0000002\tmail.inbox\tmn\n";
  Prompter.QueueAnswer(TAnswer::Ok);
  TPacketWindow* window = OpenPacket(WritePacket(areas));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_NE(Prompter.Shown[0].Text.find(Dir.File("AREAS")), std::string::npos);
  EXPECT_NE(Prompter.Shown[0].Text.find("lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 2 more"), std::string::npos)
      << Prompter.Shown[0].Text;
  EXPECT_EQ(Lines(*window), (std::vector<std::string>{"news.tea|5 (1 unread)|Tea talk", "mail.inbox|1 (1 unread)|"}));

  Prompter.QueueAnswer(TAnswer::Ok);
  // The areas file is missing, so no window is made and OpenPacket returns the packet window that
  // was active before.
  EXPECT_EQ(OpenPacket(Dir.File("NO-SUCH-AREAS")), window) << "no new window";
  EXPECT_EQ(Children().size(), 1);
  EXPECT_EQ(Prompter.Shown.back().Icon, TIcon::Error);
  EXPECT_NE(Prompter.Shown.back().Text.find("NO-SUCH-AREAS"), std::string::npos);
}

// Follows an area from the packet window to its group window: the layout, the first opening,
// opening it again, and closing the packet window underneath it.
TEST_F(FrameTest, PacketWindowLayoutAndOpeningAnArea) {
  Start();
  TPacketWindow* window = OpenPacket(WritePacket());
  ASSERT_NE(window, nullptr);
  // The fixed size is given to the packet window itself, without its MDI frame, after leaving any
  // maximized state; the events are then run so that the layout has settled.
  window->SubWindow()->showNormal();
  window->resize(400, 300);
  QApplication::processEvents();
  // In a window of 400 by 300 the list keeps 10 pixels from the left, top and right edges and ends
  // at y = 250. The buttons follow 10 lower at 260 and are 30 high, which leaves 10 below them;
  // the second one starts at 10 + 60 + 10 = 80.
  ExpectControls(window, {{kIdPacketList, nullptr, {10, 10, 380, 240}},
                          {kIdPacketOpen, nullptr, {10, 260, 60, 30}},
                          {kIdPacketClose, nullptr, {80, 260, 60, 30}}});

  // The first line is selected when a packet opens, so this opens news.tea without choosing a row.
  window->OpenArea();
  auto* group = Active<TGroupWindow>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->windowTitle(), "news.tea");
  EXPECT_EQ(Children().size(), 2);

  // Open again: the same group window comes forward.
  Client().setActiveSubWindow(window->SubWindow());
  window->OpenArea();
  EXPECT_EQ(Active<TGroupWindow>(), group);
  EXPECT_EQ(Children().size(), 2);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";

  // Closing the packet window leaves the group window and its record.
  CloseChild(window);
  ASSERT_EQ(Children().size(), 1);
  EXPECT_EQ(Active<TGroupWindow>(), group);
  // The group window still reads its area after the packet window is gone, so the record must not
  // belong to the packet window.
  EXPECT_EQ(group->Area().Articles.Count(), 1u);
  EXPECT_EQ(group->Area().Name, "news.tea");
}

TEST_F(FrameTest, EnterInTheListOpensTheAreaAndTheWindowMenuListsTheWindows) {
  Start();
  TPacketWindow* window = OpenPacket(WritePacket());
  ASSERT_NE(window, nullptr);
  // The second row is chosen so that the caption below tells an opening of the current line from
  // one of the first line.
  window->List()->setCurrentIndex(window->List()->model()->index(1, 0));
  QTest::keyClick(window->List(), Qt::Key_Return);
  auto* group = Active<TGroupWindow>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->windowTitle(), "mail.inbox");

  QMenu* menu = qobject_cast<QMenu*>(Frame().Action(kCmCascade)->parent());
  ASSERT_NE(menu, nullptr);
  // The window list is filled in when the menu is about to show. Emitting the signal does that
  // without popping the menu up, which would need an event loop and a way to close it.
  emit menu->aboutToShow();
  QStringList listed;
  for (QAction* action : menu->actions()) {
    // Fixed items carry a command id, so an action with id 0 that is not a separator is an entry
    // for an open window.
    if (CommandIdOf(action) == 0 && !action->isSeparator()) listed << action->text();
  }
  EXPECT_EQ(listed, QStringList({"&1 News and Mail Groups -- " +
                                     QString::fromStdString(std::filesystem::path(Dir.Path()).filename()),
                                 "&2 mail.inbox"}));
}

// Alt+O is both Open's letter and the Options menu's: in the packet window
// the button comes first; where no button has the letter, the menu opens.
TEST_F(FrameTest, AltWithAButtonsLetterPressesItBeforeTheMenu) {
  Start();
  TPacketWindow* window = OpenPacket(WritePacket());
  ASSERT_NE(window, nullptr);
  Frame().activateWindow();
  // Mnemonics are handled for the active window, so the test waits for activation before sending
  // Alt+O.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  window->List()->setFocus();

  // Typing an area's first letters goes to its line.
  QTest::keyClicks(window->List(), QStringLiteral("MA"));
  EXPECT_EQ(window->List()->currentIndex().row(), 1);

  QTest::keyClick(window->List(), Qt::Key_O, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu";
  auto* group = Active<TGroupWindow>();
  ASSERT_NE(group, nullptr) << "Open pressed";
  EXPECT_EQ(group->windowTitle(), "mail.inbox");

  // The group window has no O button: Alt+O is the Options menu's there.
  QTest::keyClick(group->List(), Qt::Key_O, Qt::AltModifier);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->title(), "&Options");
  // An open popup takes the keyboard and mouse for itself, so it is closed before the test ends.
  popup->close();
}

TEST_F(FrameTest, ArrangeIconsLinesMinimizedWindowsUpAlongTheBottom) {
  Start();
  Frame().resize(800, 600);
  ASSERT_NE(OpenPacket(WritePacket()), nullptr);
  ASSERT_NE(OpenPacket(AnotherPacket()), nullptr);
  ASSERT_NE(OpenPacket(AnotherPacket()), nullptr);
  // In creation order, frames[i] is the window opened by the i-th OpenPacket call counted from 0,
  // whichever window is active or on top.
  const QList<QMdiSubWindow*> frames = Client().subWindowList(QMdiArea::CreationOrder);
  frames[0]->showMinimized();
  frames[2]->showMinimized();
  // The first minimized window is dragged away from the bottom, so the checks below cannot pass
  // unless the command really moves it.
  frames[0]->move(300, 40);
  Frame().Dispatch(kCmArrangeIcons);
  // The bottom edge is the viewport's height. QRect::bottom() is the last row inside the window,
  // so 1 is added to compare the two.
  const int bottom = Client().viewport()->height();
  EXPECT_EQ(frames[0]->geometry().bottom() + 1, bottom);
  EXPECT_EQ(frames[0]->x(), 0);
  EXPECT_EQ(frames[2]->geometry().bottom() + 1, bottom);
  // The minimized windows stand side by side from the left, without a gap. The middle one is not
  // minimized and takes no place in the row.
  EXPECT_EQ(frames[2]->x(), frames[0]->width());
  EXPECT_FALSE(frames[1]->isMinimized());
}

TEST_F(FrameTest, CascadeKeepsEachSizeButNeverLessThanANewChild) {
  Start();
  Frame().resize(900, 700);
  ASSERT_NE(OpenPacket(WritePacket()), nullptr);
  ASSERT_NE(OpenPacket(AnotherPacket()), nullptr);
  ASSERT_NE(OpenPacket(AnotherPacket()), nullptr);
  const QList<QMdiSubWindow*> frames = Client().subWindowList(QMdiArea::CreationOrder);
  // The size of an untouched window serves as the minimum that cascading restores. It depends on
  // the frame's size, so it is read here, and the next line makes sure that 200 pixels is really
  // narrower.
  const QSize fresh = frames[0]->size();
  ASSERT_GT(fresh.width(), 300);
  frames[0]->resize(fresh + QSize(60, 40));
  frames[1]->resize(200, 120);  // smaller than a new child
  frames[1]->move(300, 200);
  // The oldest window is made active, so that the order by activation differs from the order of
  // creation.
  Client().setActiveSubWindow(frames[0]);
  Frame().Dispatch(kCmCascade);

  // Bottom to top: the others in their order, the active one last, on top.
  const QList<QMdiSubWindow*> stacked = Client().subWindowList(QMdiArea::StackingOrder);
  EXPECT_EQ(stacked, (QList<QMdiSubWindow*>{frames[1], frames[2], frames[0]}));
  // Each window is placed 24 pixels right of and below the one under it. The small one grows back
  // to the size of a new child, the untouched one keeps that size, and the active one keeps its
  // extra 60 by 40 pixels.
  EXPECT_EQ(frames[1]->geometry(), QRect(QPoint(0, 0), fresh));
  EXPECT_EQ(frames[2]->geometry(), QRect(QPoint(24, 24), fresh));
  EXPECT_EQ(frames[0]->geometry(), QRect(QPoint(48, 48), fresh + QSize(60, 40)));
  EXPECT_EQ(Client().activeSubWindow(), frames[0]);
}

TEST_F(FrameTest, StandardKeysReachTheirCommands) {
  Start();
  ASSERT_NE(OpenPacket(WritePacket()), nullptr);
  ASSERT_NE(OpenPacket(AnotherPacket()), nullptr);
  Frame().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
  const QList<QMdiSubWindow*> frames = Client().subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(Client().activeSubWindow(), frames[1]);
  // Keys go to the widget that has the focus, as they would from the keyboard, so the test also
  // covers a child widget that might swallow a shortcut. The ASSERT leaves just this lambda, not
  // the test.
  const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
  };

  // With two windows open, Ctrl+Tab goes to the other one and a second press comes back round.
  press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Client().activeSubWindow(), frames[0]) << "Ctrl+Tab";
  press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Client().activeSubWindow(), frames[1]) << "Ctrl+Tab again";

  press(Qt::Key_W, Qt::ControlModifier);
  // A closed window is deleted through a posted event. Sending the deferred deletes here carries
  // that out before the windows are counted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(Children().size(), 1) << "Ctrl+W";
  EXPECT_EQ(Children().front(), frames[0]);

  press(Qt::Key_F1);
  ASSERT_EQ(Help.Calls.size(), 1u) << "F1";
  EXPECT_EQ(Help.Calls[0].Kind, TFakeHelpViewer::TKind::Contents);

  Prompter.QueueNoFile(0);
  press(Qt::Key_O, Qt::ControlModifier);
  // Two requests came from the packets opened at the start and the third from this key.
  EXPECT_EQ(Prompter.Requests.size(), 3u) << "Ctrl+O";

  // A waiting news batch makes the exit ask its question. Answering Cancel keeps the frame open,
  // so the shortcut can be tested without ending the program.
  WriteFile(App->Batches.NewsBatch, "#! rnews 2\nhi");
  Prompter.QueueAnswer(TAnswer::Cancel);
  press(Qt::Key_Q, Qt::ControlModifier);
  ASSERT_EQ(Prompter.Shown.size(), 1u) << "Ctrl+Q";
  EXPECT_EQ(Prompter.Shown[0].Text, "Do you want to save replies to reply packet?");
  EXPECT_TRUE(Frame().isVisible());
  // Without the batch nothing is waiting, and a later closing of the frame has no reason to ask
  // again.
  std::filesystem::remove(App->Batches.NewsBatch);
}

TEST_F(FrameTest, APacketsNoticeOpensBesideItsPacketWindow) {
  Start();
  Frame().resize(1000, 700);
  const std::string areas = WritePacket();
  // The notice is in Latin-1: FC and DF are the two letters that become C3 BC and C3 9F in UTF-8
  // below. The letter e is written as \x65 because a plain e after \xDF would be read as another
  // hex digit; the expected text splits its literal for the same reason.
  WriteFile(Dir.File("info"), "Welcome to the packet.\nGr\xFC\xDF\x65 from the maker\n");
  TPacketWindow* window = OpenPacket(areas);
  ASSERT_NE(window, nullptr);
  // The notice window opens together with the packet window, so one command gives two children.
  // OpenPacket still returns the packet window, since that is the active one.
  ASSERT_EQ(Children().size(), 2);
  EXPECT_EQ(Active<TPacketWindow>(), window) << "the packet window keeps the keys";
  TNoticeWindow* notice = nullptr;
  for (QMdiSubWindow* frame : Children()) {
    if (auto* found = qobject_cast<TNoticeWindow*>(frame->widget())) notice = found;
  }
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->Text()->isReadOnly());
  EXPECT_EQ(notice->Text()->toPlainText(), QString::fromUtf8("Welcome to the packet.\nGr\xC3\xBC\xC3\x9F"
                                                             "e from the maker\n"));
  // right() is the last column of the packet window, so the notice starts at the very next one and
  // the two neither overlap nor leave a gap.
  EXPECT_EQ(notice->SubWindow()->x(), window->SubWindow()->geometry().right() + 1);
  window->SubWindow()->showNormal();
  window->resize(400, 300);
  EXPECT_EQ(FindControl<QWidget>(window, kIdPacketList)->geometry(), QRect(10, 10, 380, 240))
      << "layout as without a notice";

  // A notice's own lines are never broken again at a narrow window's edge.
  notice->Text()->setPlainText(QString(72, 'x'));
  notice->SubWindow()->resize(200, 200);
  // 72 letters are far wider than a window of 200 pixels, so with wrapping on the first block
  // would be laid out in more than one line.
  QTextBlock first = notice->Text()->document()->firstBlock();
  ASSERT_NE(first.layout(), nullptr);
  EXPECT_EQ(first.layout()->lineCount(), 1);
}

// The maximized state passes from window to window: from the first packet to the second, and on to
// the group window opened from it.
TEST_F(FrameTest, NewChildWindowsOpenMaximizedAfterAMaximizedOne) {
  Start();
  TPacketWindow* first = OpenPacket(WritePacket());
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->SubWindow()->isMaximized());
  first->SubWindow()->showMaximized();
  TPacketWindow* second = OpenPacket(AnotherPacket());
  ASSERT_NE(second, first);
  EXPECT_TRUE(second->SubWindow()->isMaximized());
  second->OpenArea();
  ASSERT_NE(Active<TGroupWindow>(), nullptr);
  EXPECT_TRUE(Active<TGroupWindow>()->SubWindow()->isMaximized());
}

// A folder or packet opened again, by any spelling of its path, is found
// again: its open window comes forward, or a new window opens over the same
// record; an areas file changed since it was read is read again. An area's
// index goes when its last window does.
TEST_F(FrameTest, OpeningAFolderOrPacketAgainFindsItsRecordAndWindow) {
  Start();
  const std::string folder = Dir.File("saved.MBX");
  WriteFile(folder, "From x\nSubject: kept\n\nbody\n");
  std::filesystem::create_symlink(folder, Dir.File("link.MBX"));
  // The plain path, a path with "./" and a symbolic link all lead to one file. Three openings must
  // therefore leave one window and one record, and the caption keeps the path used first.
  for (const std::string& path : {folder, Dir.File("./saved.MBX"), Dir.File("link.MBX")}) {
    Prompter.QueueFile(path);
    Frame().Dispatch(kCmOpenFolder);
  }
  ASSERT_EQ(Children().size(), 1);
  auto* group = Active<TGroupWindow>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->windowTitle().toStdString(), "Folder -- " + folder);
  EXPECT_EQ(group->Area().Articles.Count(), 1u);
  EXPECT_EQ(App->Records.FolderCount(), 1u);
  EXPECT_EQ(Prompter.Requests.back().Filters.at(0).Pattern, "*.MBX");
  // The reference is used after the window is closed, which works because the record belongs to
  // App->Records and outlives its windows. Closing unloads the articles but keeps the record at
  // the same address.
  TGroup& record = group->Area();
  CloseChild(group);
  EXPECT_FALSE(record.Loaded()) << "the index went with its last window";
  EXPECT_EQ(record.Articles.Count(), 0u);
  Prompter.QueueFile(folder);
  Frame().Dispatch(kCmOpenFolder);
  ASSERT_NE(Active<TGroupWindow>(), nullptr);
  // Addresses are compared, not contents: the new window has to use the very same record, with its
  // articles loaded again.
  EXPECT_EQ(&Active<TGroupWindow>()->Area(), &record);
  EXPECT_EQ(record.Articles.Count(), 1u);
  CloseChild(Active<TGroupWindow>());

  TPacketWindow* packet = OpenPacket(WritePacket());
  ASSERT_NE(packet, nullptr);
  packet->OpenArea();
  ASSERT_NE(Active<TGroupWindow>(), nullptr);
  EXPECT_EQ(OpenPacket(Dir.File("./AREAS")), packet) << "the open window comes forward";
  EXPECT_EQ(Children().size(), 2);
  // Held over the closing of the packet window to show that opening the unchanged packet again
  // brings back the same area records and not equal copies.
  TGroup& area = packet->Packet().Areas.front();
  CloseChild(packet);
  packet = OpenPacket(Dir.File("AREAS"));
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(&packet->Packet().Areas.front(), &area) << "the same records";
  EXPECT_EQ(App->Records.PacketCount(), 1u);
  CloseChild(packet);
  // The rewritten areas file has one area where it had two.
  WriteFile(Dir.File("AREAS"), "0000001\tnews.tea\tun\tTea talk\t5\n");
  packet = OpenPacket(Dir.File("AREAS"));
  ASSERT_NE(packet, nullptr);
  EXPECT_EQ(packet->Packet().Areas.size(), 1u) << "a changed areas file is read again";
  // The newly read packet stands beside the old record and does not replace it, so the count goes
  // from 1 to 2.
  EXPECT_EQ(App->Records.PacketCount(), 2u);
}

// Closing a window activates the one that was active before it: an
// article window goes back to its group window even when other windows
// were made or used in between, and the group window to its packet window.
TEST_F(FrameTest, ClosingAWindowGoesBackToTheOneActiveBeforeIt) {
  Start();
  TPacketWindow* first = OpenPacket(WritePacket());
  ASSERT_NE(first, nullptr);
  TPacketWindow* second = OpenPacket(AnotherPacket());
  ASSERT_NE(second, nullptr);
  // The second packet window was made last but is left behind here. If closing went by creation
  // order, one of the steps below would bring it forward too early.
  Client().setActiveSubWindow(first->SubWindow());
  first->OpenArea();
  auto* group = Active<TGroupWindow>();
  ASSERT_NE(group, nullptr);
  // Read opens the group's article in a window of its own, which makes the chain packet, group,
  // article.
  group->Read();
  ASSERT_NE(Active<TArticleWindow>(), nullptr);
  Client().activeSubWindow()->close();
  EXPECT_EQ(Active<TGroupWindow>(), group) << "the article window goes back to its group window";
  Client().activeSubWindow()->close();
  EXPECT_EQ(Active<TPacketWindow>(), first) << "the group window to the packet it was opened from";
  // Activating the second window and then the first makes the second the one used just before,
  // although the group window's closing had led to the first.
  Client().setActiveSubWindow(second->SubWindow());
  Client().setActiveSubWindow(first->SubWindow());
  Client().activeSubWindow()->close();
  EXPECT_EQ(Active<TPacketWindow>(), second);
}

// A first start takes two thirds of the screen's room, in the middle, as
// the screen counts pixels (scaled screens included); the client scrolls to
// a child window that lies outside it.
TEST_F(FrameTest, TheFirstFrameFillsTwoThirdsOfTheScreenAndTheClientScrolls) {
  Start();
  const QRect room = Frame().screen()->availableGeometry();
  // The multiplication comes first, so that whole pixels are not lost before the division: a room
  // of 1920 by 1080 gives 3840 by 2160 and then 1280 by 720.
  EXPECT_EQ(Frame().size(), room.size() * 2 / 3);
  EXPECT_TRUE(room.contains(Frame().frameGeometry().center()));
  EXPECT_EQ(Client().horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(Client().verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// The Browse buttons of Preferences fill their fields: folders for the
// directories, a file for the signature.
TEST_F(FrameTest, PreferencesBrowseButtonsFillTheirFields) {
  Start();
  // The dialog runs modally inside Dispatch, which does not return until it is closed. The steps
  // are therefore handed over beforehand and run while it is open; they must end by closing it, or
  // Dispatch would not come back.
  TWhenModal<QDialog> edit([&](QDialog* dialog) {
    for (const auto& [button, field, directory] : {std::tuple{kIdPrefBrowseStartupDir, kIdPrefStartupDir, true},
                                                   std::tuple{kIdPrefBrowseWorkDir, kIdPrefWorkDir, true},
                                                   std::tuple{kIdPrefBrowseReplyDir, kIdPrefReplyDir, true},
                                                   std::tuple{kIdPrefBrowseSignature, kIdPrefSignature, false}}) {
      SCOPED_TRACE(button);
      // The path contains the button's id, so a Browse button that filled the wrong field would be
      // noticed by its text.
      Prompter.QueueFile("/chosen/" + std::to_string(button));
      FindControl<QPushButton>(dialog, button)->click();
      EXPECT_EQ(Prompter.Requests.back().Directory, directory);
      EXPECT_EQ(FindControl<QLineEdit>(dialog, field)->text().toStdString(), "/chosen/" + std::to_string(button));
      // A field shows its default whole.
      auto* line = FindControl<QLineEdit>(dialog, kIdPrefEditor);
      EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->placeholderText()));
    }
    dialog->reject();
  });
  Frame().Dispatch(kCmPreferences);
}

TEST_F(FrameTest, PreferencesOkChangesTheRecordAndCancelLeavesIt) {
  // The INI text gives the working directory as @WORK@, which reaches the settings as the "work"
  // directory inside the test's temporary one.
  Start("[Preferences]\nEditor=vi\nWorkDir=@WORK@\n");
  // A known frame position gives the client a fixed place for the dialog to be measured from.
  Frame().setGeometry(50, 40, 700, 500);
  // A path of 300 characters shows that the field and the settings take a long value without
  // cutting it.
  const std::string longPath(300, 'p');
  {
    TWhenModal<QDialog> edit([&](QDialog* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Preferences");
      ExpectAtTemplatePlace(dialog, &Client(), kPreferTemplate);
      EXPECT_EQ(FindControl<QLineEdit>(dialog, kIdPrefEditor)->text(), "vi");
      FindControl<QLineEdit>(dialog, kIdPrefEditor)->setText("emacs -nw");
      FindControl<QLineEdit>(dialog, kIdPrefWorkDir)->setText(QString::fromStdString(longPath));
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    Frame().Dispatch(kCmPreferences);
  }
  EXPECT_EQ(App->Config.Editor, "emacs -nw");
  // The typed directory goes into NextWorkDir and leaves WorkDir alone, since the batches in use
  // lie in the current one. Save Settings later writes the new value under the WorkDir key.
  EXPECT_EQ(App->Config.NextWorkDir, longPath) << "taken whole";
  EXPECT_EQ(App->Config.WorkDir, Dir.File("work")) << "the running program keeps its working directory";
  {
    TWhenModal<QDialog> cancel([&](QDialog* dialog) {
      FindControl<QLineEdit>(dialog, kIdPrefViewer)->setText("less");
      FindControl<QPushButton>(dialog, kIdCancel)->click();
    });
    Frame().Dispatch(kCmPreferences);
  }
  // The dialog was cancelled after "less" had been typed, so the field's text must not have
  // reached the settings.
  EXPECT_EQ(App->Config.Viewer, "");

  Frame().Dispatch(kCmSaveSettings);
  const std::string saved = ReadFile(Dir.File("tolvane.ini"));
  EXPECT_NE(saved.find("Editor=emacs -nw\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("WorkDir=" + longPath + "\n"), std::string::npos);
  EXPECT_TRUE(Prompter.Shown.empty());
}

// OK refuses a command whose quote never closes and a field holding a
// control character, naming them; the dialog stays open and nothing is taken.
TEST_F(FrameTest, PreferencesRefusesAnOpenQuoteAndControlCharacters) {
  Start("[Preferences]\nWorkDir=@WORK@\n");
  // Positions in the messages count from 1: in the first row the quote follows the eight
  // characters of "zip -jm " and is character 9, and in the second it is the first character. The
  // control character is told by its code, since it could not be seen.
  const struct {
    int Id;
    QString Text;
    const char* Told;
  } kRefused[] = {
      {kIdPrefCompressCommand, "zip -jm \"",
       "The compress command has a quote (\") at character 9 that is never closed"},
      {kIdPrefEditor, "'vi", "The editor has a quote (') at character 1"},
      {kIdPrefReplyDir, QString("/r") + QChar(0x1b) + "x", "The setting ReplyDir holds the control character \\x1B"},
  };
  for (const auto& row : kRefused) {
    SCOPED_TRACE(row.Told);
    Prompter.Shown.clear();
    {
      TWhenModal<QDialog> edit([&](QDialog* dialog) {
        // A valid change is made next to the bad one. If OK took over fields one by one until it
        // met the bad value, this one would already be in the settings.
        FindControl<QLineEdit>(dialog, kIdPrefViewer)->setText("less");
        FindControl<QLineEdit>(dialog, row.Id)->setText(row.Text);
        Prompter.QueueAnswer(TAnswer::Ok);
        FindControl<QPushButton>(dialog, kIdOk)->click();
        // Visibility is checked while the dialog is still running; Cancel then ends it so that
        // Dispatch can return.
        EXPECT_TRUE(dialog->isVisible()) << "stays open";
        FindControl<QPushButton>(dialog, kIdCancel)->click();
      });
      Frame().Dispatch(kCmPreferences);
    }
    ASSERT_EQ(Prompter.Shown.size(), 1u);
    EXPECT_NE(Prompter.Shown[0].Text.find(row.Told), std::string::npos) << Prompter.Shown[0].Text;
    EXPECT_EQ(App->Config.Viewer, "") << "nothing taken";
    EXPECT_EQ(App->Config.CompressCommand, "");
  }
}

// No settings at all: the run works in the data directory, Preferences
// shows each default greyed in its empty field, and OK and Save Settings
// keep the fields empty.
TEST_F(FrameTest, EmptySettingsShowTheirDefaultsAndKeepThem) {
  Start("");
  const std::string data = Dir.File(".local/share/tolvane");
  // The default directories are really in use here and are created at the start. The settings
  // fields themselves stay empty, which the rest of the test follows through the dialog and into
  // the file.
  EXPECT_EQ(App->Config.WorkDir, data + "/work");
  EXPECT_TRUE(std::filesystem::is_directory(data + "/work"));
  EXPECT_TRUE(std::filesystem::is_directory(data + "/replies"));
  EXPECT_TRUE(Prompter.Shown.empty());
  {
    TWhenModal<QDialog> look([&](QDialog* dialog) {
      const struct {
        int Id;
        std::string Placeholder;
      } kFields[] = {
          {kIdPrefEditor, "x-terminal-emulator -e sensible-editor"},
          {kIdPrefViewer, "x-terminal-emulator -e sensible-pager"},
          {kIdPrefWorkDir, data + "/work"},
          {kIdPrefReplyDir, data + "/replies"},
          {kIdPrefCompressCommand, "zip -j"},
          {kIdPrefStartupDir, ""},
      };
      // The default appears as the placeholder and not as text. Had it been put in as text, OK
      // would turn it into a setting of the user's own.
      for (const auto& field : kFields) {
        SCOPED_TRACE(field.Id);
        auto* edit = FindControl<QLineEdit>(dialog, field.Id);
        EXPECT_EQ(edit->text(), "");
        EXPECT_EQ(edit->placeholderText().toStdString(), field.Placeholder);
      }
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    Frame().Dispatch(kCmPreferences);
  }
  EXPECT_EQ(App->Config.Editor, "");
  EXPECT_EQ(App->Config.NextWorkDir, "");
  Frame().Dispatch(kCmSaveSettings);
  const std::string saved = ReadFile(Dir.File("config/tolvane/tolvane.ini"));
  // The keys are written with nothing after the equals sign, so the next start works out the
  // defaults again and is not tied to the paths of this run.
  EXPECT_NE(saved.find("\nWorkDir=\nEditor=\nViewer=\nReplyDir=\n"), std::string::npos) << saved;
}

// The identity is set in Preferences and kept by Save Settings.
TEST_F(FrameTest, PreferencesHoldTheIdentity) {
  Start();
  {
    TWhenModal<QDialog> fill([](QDialog* dialog) {
      // The name has letters outside ASCII, so the test also shows that text goes from the field
      // to the settings and on to the file as UTF-8.
      FindControl<QLineEdit>(dialog, kIdPrefName)->setText(QString::fromUtf8("Jörg Müller"));
      FindControl<QLineEdit>(dialog, kIdPrefAddress)->setText("joerg@example.org");
      FindControl<QLineEdit>(dialog, kIdPrefOrganization)->setText("Tea Club");
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    Frame().Dispatch(kCmPreferences);
  }
  EXPECT_EQ(App->Config.Name, "Jörg Müller");
  EXPECT_EQ(App->Config.Address, "joerg@example.org");
  EXPECT_EQ(App->Config.Organization, "Tea Club");
  Frame().Dispatch(kCmSaveSettings);
  EXPECT_NE(
      ReadFile(Dir.File("tolvane.ini")).find("Name=Jörg Müller\nAddress=joerg@example.org\nOrganization=Tea Club\n"),
      std::string::npos);
}

// With no settings text there is no INI file beside the program. Saving must then create the one
// in the configuration directory and leave the program's own directory alone.
TEST_F(FrameTest, WithoutAnIniBesideTheProgramSettingsLiveInTheConfigurationDirectory) {
  Start("");
  const std::string ini = Dir.File("config/tolvane/tolvane.ini");
  EXPECT_EQ(App->Config.IniPath, ini);
  App->Config.Editor = "vi";
  Frame().Dispatch(kCmSaveSettings);
  EXPECT_TRUE(Prompter.Shown.empty());
  EXPECT_NE(ReadFile(ini).find("Editor=vi"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(Dir.File("tolvane.ini")));

  // The first program is ended before another is started, so the value checked next can only have
  // come from the saved file.
  App.reset();
  Start("");
  EXPECT_EQ(App->Config.Editor, "vi") << "read at the next start";
}

TEST_F(FrameTest, DirectoriesThatCannotBeUsedAreToldAtStartUpAndTheProgramGoesOn) {
  // A plain file stands where a directory would be needed, so "file/work" cannot be created by
  // anyone, whatever their permissions.
  WriteFile(Dir.File("file"), "x");
  // The answer has to be queued before Start, because the box appears while the program is
  // starting. One answer is enough, as both problems are told in the same box.
  Prompter.QueueAnswer(TAnswer::Ok);
  Start("[Preferences]\nStartupDir=" + Dir.File("missing") + "\nWorkDir=" + Dir.File("file/work") + "\n");
  ASSERT_EQ(Prompter.Shown.size(), 1U);
  const TMessageBox& box = Prompter.Shown[0];
  EXPECT_EQ(box.Icon, TIcon::Warning);
  EXPECT_NE(box.Text.find(Dir.File("missing") + ": Cannot enter the start-up directory"), std::string::npos)
      << box.Text;
  EXPECT_NE(box.Text.find(Dir.File("file/work") + ": Cannot make the working directory"), std::string::npos)
      << box.Text;
  EXPECT_TRUE(Frame().isVisible());
  Prompter.Shown.clear();
  // The program can still open a packet after the warning, and does so without further messages.
  EXPECT_NE(OpenPacket(WritePacket()), nullptr);
  EXPECT_TRUE(Prompter.Shown.empty());
}

// The status bar says what a command did where nothing else shows it, and
// keeps the count of messages waiting in the batches at its right.
TEST_F(FrameTest, TheStatusBarSaysWhatACommandDidAndCountsTheWaitingMessages) {
  Start();
  Frame().Dispatch(kCmSaveSettings);
  EXPECT_EQ(Frame().statusBar()->currentMessage(), "Settings saved");
  auto* waiting = FindControl<QLabel>(Frame().statusBar(), kIdWaitingCount);
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->text(), "0 messages waiting");
  // A news batch of two messages, as Done leaves it.
  WriteFile(App->Batches.NewsBatch, "#! rnews 6\nA: b\n\n#! rnews 6\nC: d\n\n");
  Client().ShowStatus("checked");
  EXPECT_EQ(waiting->text(), "2 messages waiting");
}

TEST_F(FrameTest, HelpAndAbout) {
  Start();
  Frame().setGeometry(50, 40, 700, 500);
  Frame().Dispatch(kCmHelpContents);
  Frame().Dispatch(kCmHelpUsing);
  {
    TWhenModal<QDialog> about([this](QDialog* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "About Tolvane");
      ExpectAtTemplatePlace(dialog, &Client(), kAboutTemplate);
      QStringList texts;
      // The licence text may be spread over several labels, so their texts are joined with spaces
      // before searching.
      for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
      EXPECT_TRUE(texts.join(' ').contains("GNU General Public License, version 3 or later"))
          << texts.join('|').toStdString();
      FindControl<QPushButton>(dialog, kIdOk)->click();
    });
    Frame().Dispatch(kCmAbout);
  }
  using TCall = TFakeHelpViewer::TCall;
  using TKind = TFakeHelpViewer::TKind;
  EXPECT_EQ(Help.Calls, (std::vector<TCall>{{TKind::Contents, "kesp.hlp"}, {TKind::HelpOnHelp, "kesp.hlp"}}));
}

// Adds replies waiting to be sent to FrameTest. Closing the frame then leads to a question, and
// its answer decides whether a packet is built, the exit goes on or the program stays.
class ExitTest : public FrameTest {
 protected:
  // The batch file and its count are set together, as if one message had been written in the
  // program. The launcher is a fake that records the command, so no packer runs; its effect
  // supplies the archive that a successful packer would leave. The message.tmp file shows later
  // whether the exit cleaned up.
  void StartWithReplies() {
    Start("[Preferences]\nWorkDir=@WORK@\nReplyDir=" + Dir.File("out") + "\nCompressCommand=zip -j\n");
    WriteFile(App->Batches.NewsBatch, "#! rnews 2\nhi");
    App->Batches.NewsCount = 1;
    WriteFile(Dir.File("work/message.tmp"), "shown");
    // The packer makes the archive it is given.
    Launcher.Effect = [this](const std::vector<std::string>&) { WriteFile(Dir.File("out/REPLY.ZIP"), "PK"); };
  }
  // The one sent folder that packing made.
  std::string SentFolder() {
    // Returns an empty string if there is no folder, so that a failed packing is reported as a
    // failed check and not as a crash.
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(Dir.File("work/sent"))) {
      folders.push_back(entry.path().string());
    }
    EXPECT_EQ(folders.size(), 1u);
    return folders.empty() ? std::string() : folders.front();
  }
};

TEST_F(ExitTest, NoRepliesCloseWithoutAQuestion) {
  Start();
  WriteFile(Dir.File("work/message.tmp"), "shown");
  // close() returns true when the frame accepted the closing, so no answer needs to be queued
  // here.
  EXPECT_TRUE(Frame().close());
  EXPECT_TRUE(Prompter.Shown.empty());
  EXPECT_TRUE(Launcher.Started.empty());
  EXPECT_FALSE(std::filesystem::exists(Dir.File("work/message.tmp"))) << "removed at every exit";
  ASSERT_EQ(Help.Calls.size(), 1u);
  // The help viewer is told to close along with the program.
  EXPECT_EQ(Help.Calls[0].Kind, TFakeHelpViewer::TKind::Close);
}

TEST_F(ExitTest, CancelKeepsTheProgramAndItsWindows) {
  StartWithReplies();
  ASSERT_NE(OpenPacket(WritePacket()), nullptr);
  Prompter.QueueAnswer(TAnswer::Cancel);
  Frame().Dispatch(kCmExit);
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_EQ(Children().size(), 1);
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_EQ(Prompter.Shown[0].Text, "Do you want to save replies to reply packet?");
  EXPECT_EQ(Prompter.Shown[0].Caption, "Create Reply Packet");
  EXPECT_EQ(Prompter.Shown[0].Icon, TIcon::Question);
  EXPECT_EQ(Prompter.Shown[0].Buttons, TButtons::YesNoCancel);
  EXPECT_TRUE(Launcher.Started.empty());
  // The temporary message stays, because the program goes on running and may still be showing it.
  EXPECT_TRUE(std::filesystem::exists(Dir.File("work/message.tmp")));
}

// The answer No drops the packet but not the exit: no REPLIES file, no compress command, and the
// usual removal of the temporary message.
TEST_F(ExitTest, NoExitsWithoutAPacket) {
  StartWithReplies();
  Prompter.QueueAnswer(TAnswer::No);
  EXPECT_TRUE(Frame().close()) << "the close box asks the same question";
  EXPECT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_TRUE(Launcher.Started.empty());
  EXPECT_FALSE(std::filesystem::exists(Dir.File("work/REPLIES")));
  EXPECT_FALSE(std::filesystem::exists(Dir.File("work/message.tmp"))) << "removed after No too";
}

// The frame opens where it was left, from the state file and never from
// the settings file; a damaged state falls back to the first placement.
TEST_F(ExitTest, TheFrameRemembersItsPlace) {
  const std::string state = Dir.File(".local/state/tolvane/state.ini");
  Start();
  const QRect first = Frame().geometry();
  // Both the position and the size differ from the first placement, so a restored frame cannot be
  // mistaken for a newly placed one.
  const QRect moved(first.topLeft() + QPoint(40, 30), QSize(700, 500));
  Frame().setGeometry(moved);
  EXPECT_TRUE(Frame().close());
  ASSERT_TRUE(std::filesystem::exists(state));
  EXPECT_EQ(ReadFile(Dir.File("tolvane.ini")).find("Geometry"), std::string::npos);

  Start();
  EXPECT_EQ(Frame().geometry(), moved);
  // The file's time is compared instead of its contents, since writing the same text again would
  // leave the contents equal.
  const auto written = std::filesystem::last_write_time(state);
  EXPECT_TRUE(Frame().close());
  EXPECT_EQ(std::filesystem::last_write_time(state), written) << "unchanged: not written again";

  Start();
  // The maximized state is kept too and is restored as a state, not as a large ordinary window.
  Frame().showMaximized();
  QApplication::processEvents();
  EXPECT_TRUE(Frame().close());
  Start();
  EXPECT_TRUE(Frame().isMaximized());
  EXPECT_TRUE(Frame().close());

  // A value that cannot be decoded as geometry must be passed over without a box, giving the size
  // of the first start.
  WriteFile(state, "[Frame]\nGeometry=not geometry at all\n");
  Start();
  EXPECT_EQ(Frame().geometry().size(), first.size());
  EXPECT_FALSE(Frame().isMaximized());
  EXPECT_TRUE(Prompter.Shown.empty());
}

TEST_F(ExitTest, YesWritesRepliesAndStartsTheCompressCommand) {
  StartWithReplies();
  // The answers are taken in order: Yes to the question about the replies, Ok to the message shown
  // after the packet is made.
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Ok);
  Frame().Dispatch(kCmExit);
  EXPECT_FALSE(Frame().isVisible());
  // The line comes from the one news message waiting, and it is read from the sent folder because
  // packing moves the batches and REPLIES out of the working directory.
  EXPECT_EQ(ReadFile(SentFolder() + "/REPLIES"), "RNEWS\tnews\tun\t1\n");
  EXPECT_FALSE(std::filesystem::exists(Dir.File("work/message.tmp")));
  ASSERT_EQ(Launcher.Started.size(), 1u);
  // The command "zip -j" is split into separate arguments, and the archive's path and the files to
  // pack are added after them in that order.
  EXPECT_EQ(Launcher.Started[0], (std::vector<std::string>{"zip", "-j", Dir.File("out/REPLY.ZIP"),
                                                           Dir.File("work/REPLIES"), Dir.File("work/RNEWS.MSG")}));
  // The launcher is given a limit of one minute for the packer to finish.
  EXPECT_EQ(Launcher.Bounds, std::vector<std::chrono::milliseconds>{std::chrono::seconds(60)}) << "waited for";
}

TEST_F(ExitTest, AReplyPacketThatFailsKeepsTheProgramOpen) {
  StartWithReplies();
  // The fake launcher reports this problem in place of starting anything, as if zip could not be
  // run.
  Launcher.Failure = TProblem{TProblemKind::NotStarted, "zip", 0, "cannot start"};
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Ok);
  Frame().Dispatch(kCmExit);
  EXPECT_TRUE(Frame().isVisible());
  // The first box is the question and the second tells of the failure, so the checks read index 1.
  ASSERT_EQ(Prompter.Shown.size(), 2u);
  EXPECT_NE(Prompter.Shown[1].Text.find("cannot start"), std::string::npos);
  EXPECT_NE(Prompter.Shown[1].Text.find("Your replies are kept in the batches."), std::string::npos);
  EXPECT_EQ(Prompter.Shown[1].Icon, TIcon::Error);
  EXPECT_EQ(ReadFile(Dir.File("work/RNEWS.MSG")), "#! rnews 2\nhi") << "a failed packet leaves the batches";
  EXPECT_FALSE(std::filesystem::exists(Dir.File("work/sent")));

  // Mended, Exit is chosen again and the packet is built.
  Launcher.Failure = TResult();
  // The failure has been taken back, and the same running program is asked again. This shows that
  // the failed attempt left the batches in a state from which a packet can still be built.
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Ok);
  Frame().Dispatch(kCmExit);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_EQ(ReadFile(SentFolder() + "/REPLIES"), "RNEWS\tnews\tun\t1\n");
}

// The packet is made but its batches cannot move aside (a file stands where
// the sent folders go): the one box says so with the packet, the batches
// stay, and the next start says they were packed once.
TEST_F(ExitTest, BatchesThatCannotMoveAsideAreToldAndRemindedAtTheNextStart) {
  StartWithReplies();
  // An empty file named sent blocks the directory of that name, so the moving fails after the
  // archive has already been made.
  WriteFile(Dir.File("work/sent"), "");
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Ok);
  Frame().Dispatch(kCmExit);
  EXPECT_FALSE(Frame().isVisible()) << "the packet was made: the program closes";
  ASSERT_EQ(Prompter.Shown.size(), 2u);
  const TMessageBox& box = Prompter.Shown[1];
  EXPECT_EQ(box.Icon, TIcon::Warning);
  EXPECT_TRUE(box.Text.starts_with("The reply packet is " + Dir.File("out/REPLY.ZIP") + ".")) << box.Text;
  EXPECT_NE(box.Text.find("could not be moved aside and are still in the batches"), std::string::npos) << box.Text;
  // The batch is still complete, so another packing would send the same message twice; this is
  // what the reminder at the next start is for.
  EXPECT_EQ(ReadFile(Dir.File("work/RNEWS.MSG")), "#! rnews 2\nhi");

  Prompter.Shown.clear();
  Prompter.QueueAnswer(TAnswer::Ok);
  // A new start finds the batch in the same working directory. The note that it was packed, and
  // into which archive, has therefore outlived the first program.
  Start("[Preferences]\nWorkDir=@WORK@\nReplyDir=" + Dir.File("out") + "\n");
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_NE(Prompter.Shown[0].Text.find("already packed once, into " + Dir.File("out/REPLY.ZIP")), std::string::npos)
      << Prompter.Shown[0].Text;
  EXPECT_EQ(Prompter.Shown[0].Caption, "Outgoing Messages");
}

// A disk that takes no more bytes: Save Settings and the reply packet say
// why, the INI file and REPLIES stay as they were, and nothing is started.
TEST_F(ExitTest, AFullDiskIsToldAndLeavesTheSettingsAndRepliesAsTheyWere) {
  StartWithReplies();
  const std::string ini = ReadFile(App->Config.IniPath);
  // An older REPLIES with other contents is put in place, so that a half-written or emptied file
  // would be noticed afterwards.
  WriteFile(Dir.File("work/REPLIES"), "RMAIL\tmail\tun\t3\n");
  App->Config.Editor = "emacs -nw";
  {
    // While this object lives a file may not grow beyond 0 bytes, so writes fail with "File too
    // large". The block ends the limit before the checks, and the last part of the test can write
    // again.
    const TFileSizeLimit full(0);
    Prompter.QueueAnswer(TAnswer::Ok);
    Frame().Dispatch(kCmSaveSettings);
    Prompter.QueueAnswer(TAnswer::Yes);
    Prompter.QueueAnswer(TAnswer::Ok);
    Frame().Dispatch(kCmExit);
  }
  // The three boxes are the failed saving, the question about the replies and the failed packet.
  // Index 1 is the question, which is why the checks use 0 and 2.
  ASSERT_EQ(Prompter.Shown.size(), 3u);
  EXPECT_TRUE(Prompter.Shown[0].Text.starts_with("The settings could not be saved.\n" + App->Config.IniPath + ": "))
      << Prompter.Shown[0].Text;
  EXPECT_TRUE(Prompter.Shown[2].Text.starts_with("The reply packet could not be built:\n" + Dir.File("work/REPLIES")))
      << Prompter.Shown[2].Text;
  for (const TMessageBox& box : {Prompter.Shown[0], Prompter.Shown[2]}) {
    EXPECT_NE(box.Text.find("File too large"), std::string::npos) << box.Text;
    EXPECT_EQ(box.Icon, TIcon::Error);
  }
  EXPECT_TRUE(Frame().isVisible());
  EXPECT_EQ(ReadFile(App->Config.IniPath), ini);
  EXPECT_EQ(ReadFile(Dir.File("work/REPLIES")), "RMAIL\tmail\tun\t3\n");
  // The packet failed while REPLIES was being written, which comes before the compress command, so
  // nothing was launched.
  EXPECT_TRUE(Launcher.Started.empty());

  // With room on the disk again, the same exit succeeds and the new REPLIES lists just the news
  // batch, not the older mail line.
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Ok);
  Frame().Dispatch(kCmExit);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_EQ(ReadFile(SentFolder() + "/REPLIES"), "RNEWS\tnews\tun\t1\n");
}

}  // namespace
}  // namespace tolvane::test
