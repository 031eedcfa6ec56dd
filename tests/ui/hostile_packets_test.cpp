// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile packets opened in the desktop program as the user opens them:
// the areas file through the Open dialog, each area from the packet window,
// its first article in an article window. Nothing may crash or hang, and
// each problem the store reports must reach the user as a message.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QListView>
#include <QPlainTextEdit>
#include <cstdlib>
#include <filesystem>

#include "app_fixture.h"
#include "store/group.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/group_window.h"
#include "ui/guarded_application.h"
#include "ui/packet_window.h"
#include "ui/tab_stop_delegate.h"

namespace tolvane::test {
namespace {

namespace fs = std::filesystem;

class HostilePacketsTest : public TAppFixture {
 protected:
  void SetUp() override {
    Start("[Preferences]\nWorkDir=@WORK@\nViewer=less\n");
    Packet = Dir.File("pkt");
    fs::copy(DataFile("hostile"), Packet);
    EscapesBefore = Guard().Escapes();
  }

  // Every problem is a result the windows show: none reaches the last guard.
  void TearDown() override {
    EXPECT_EQ(Guard().Escapes(), EscapesBefore) << "an exception escaped to QApplication::notify";
    TAppFixture::TearDown();
  }

  static TGuardedApplication& Guard() { return *static_cast<TGuardedApplication*>(QCoreApplication::instance()); }

  // The packet window over the areas file at `path`, after answering the
  // `boxes` messages its problems give.
  TPacketWindow* OpenPacket(const std::string& path, int boxes = 0) {
    Prompter.QueueFile(path);
    for (int i = 0; i < boxes; ++i) Prompter.QueueAnswer(TAnswer::Ok);
    Frame().Dispatch(kCmOpenAreas);
    return Active<TPacketWindow>();
  }

  // Opens the area on `row` of the packet window as a double click does.
  TGroupWindow* OpenArea(TPacketWindow& packet, int row, int boxes) {
    packet.List()->setCurrentIndex(packet.List()->model()->index(row, 0));
    for (int i = 0; i < boxes; ++i) Prompter.QueueAnswer(TAnswer::Ok);
    packet.OpenArea();
    WaitForReading();
    return Active<TGroupWindow>();
  }

  [[nodiscard]] std::string AreaName(const TPacketWindow& packet, int row) const {
    return packet.List()->model()->index(row, 0).data(kColumnsRole).toStringList().value(0).toStdString();
  }

  std::string Packet;
  int EscapesBefore = 0;
};

TEST_F(HostilePacketsTest, EveryAreaOpensAndEveryProblemIsTold) {
  WriteFile(Dir.File("secret.MSG"), "#! rnews 20\nSubject: secret\n\nkey\n");
  fs::create_symlink("../secret.MSG", Packet + "/0000006.MSG");
  const std::string tenMegabytes(10u << 20, 'x');
  WriteFile(Packet + "/0000007.MSG", "#! rnews 1\nSubject: Long\n\n" + tenMegabytes + "\n");
  std::string areas = ReadFile(Packet + "/AREAS");
  areas += "0000006\tlink.out\tun\tLinks out of the packet\n0000007\tlong.line\tun\tA line of 10 MB\n";
  WriteFile(Packet + "/AREAS", areas);

  TPacketWindow* packet = OpenPacket(Packet + "/AREAS", 1);
  ASSERT_NE(packet, nullptr);
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_EQ(Prompter.Shown[0].Text, "The areas file " + Packet +
                                        "/AREAS has a line not in the right format: line 2.\n"
                                        "The other areas are listed.");

  struct TBox {
    std::string Text;
    std::string Caption;
  };
  const struct {
    const char* Name;
    int Rows;
    std::vector<TBox> OpenBoxes;  // shown when the area opens
    std::string Shown;            // a piece of the first article's text; empty: not read
    int ReadBoxes;                // shown when it is read
  } cases[] = {
      {"bin.huge.length", 1, {}, "Only this much is here.", 0},
      {"bin.cut.length", 2, {}, "", 1},  // the first is the empty message the cut length makes
      {"nul.bytes", 0, {{"Line not in correct format\n" + Packet + "/0000003.MSG", "Test"}}, "", 0},
      {"mmdf.delimiters", 0, {}, "", 0},
      {"link.out", 0, {{Packet + "/0000006.MSG: The message file links outside the packet", "link.out"}}, "", 0},
      {"long.line", 1, {}, "", 1},
  };
  ASSERT_EQ(packet->List()->model()->rowCount(), static_cast<int>(std::size(cases)));
  for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
    const auto& c = cases[row];
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(AreaName(*packet, row), c.Name);
    const std::size_t before = Prompter.Shown.size();
    TGroupWindow* group = OpenArea(*packet, row, static_cast<int>(c.OpenBoxes.size()));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->List()->model()->rowCount(), c.Rows);
    ASSERT_EQ(Prompter.Shown.size(), before + c.OpenBoxes.size());
    for (std::size_t i = 0; i < c.OpenBoxes.size(); ++i) {
      EXPECT_EQ(Prompter.Shown[before + i].Text, c.OpenBoxes[i].Text);
      EXPECT_EQ(Prompter.Shown[before + i].Caption, c.OpenBoxes[i].Caption);
    }
    if (c.Rows > 0) {
      group->List()->setCurrentIndex(group->List()->model()->index(0, 0));
      for (int i = 0; i < c.ReadBoxes; ++i) Prompter.QueueAnswer(TAnswer::Ok);
      const std::size_t started = Launcher.Started.size();
      group->Read();
      auto* article = Active<TArticleWindow>();
      ASSERT_NE(article, nullptr);
      if (c.ReadBoxes > 0) {
        EXPECT_EQ(Launcher.Started.size(), started + 1) << "empty or too long for the window: the viewer shows it";
      } else if (!c.Shown.empty()) {
        EXPECT_NE(article->Text()->toPlainText().toStdString().find(c.Shown), std::string::npos);
      }
      CloseChild(article);
    }
    // Opened again, a refused area says so again.
    if (std::string(c.Name) == "link.out") {
      CloseChild(group);
      group = OpenArea(*packet, row, 1);
      ASSERT_NE(group, nullptr);
      EXPECT_EQ(Prompter.Shown.back().Text, c.OpenBoxes[0].Text);
    }
    CloseChild(group);
  }
  EXPECT_TRUE(Frame().isVisible()) << "the program goes on";
}

TEST_F(HostilePacketsTest, AnAreasFileOfAHundredThousandLinesListsAndOpens) {
  std::string areas;
  for (int i = 0; i < 100000; ++i) areas += "0000002\tarea." + std::to_string(i) + "\tbn\n";
  WriteFile(Packet + "/AREAS", areas);
  TPacketWindow* packet = OpenPacket(Packet + "/AREAS");
  ASSERT_NE(packet, nullptr);
  EXPECT_TRUE(Prompter.Shown.empty());
  ASSERT_EQ(packet->List()->model()->rowCount(), 100000);
  EXPECT_EQ(AreaName(*packet, 99999), "area.99999");
  TGroupWindow* group = OpenArea(*packet, 99999, 0);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->List()->model()->rowCount(), 2);
}

// A FIFO as message file is refused at once, and the message says why.
TEST_F(HostilePacketsTest, AFifoAsMessageFileIsRefused) {
  ASSERT_EQ(::mkfifo((Packet + "/0000005.MSG").c_str(), 0600), 0);
  WriteFile(Packet + "/AREAS", "0000005\tfifo\tun\n");
  TPacketWindow* packet = OpenPacket(Packet + "/AREAS");
  ASSERT_NE(packet, nullptr);
  TGroupWindow* group = OpenArea(*packet, 0, 1);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->List()->model()->rowCount(), 0);
  const TMessageBox& box = Prompter.Shown.back();
  EXPECT_NE((box.Text + "\n" + box.Caption).find("0000005.MSG"), std::string::npos) << "the box names the file";
  EXPECT_NE(box.Text.find("regular file"), std::string::npos) << "and says why";
}

// A packet whose one article holds a line of 3 GiB (a sparse file) opens,
// lists and reads in a program whose address space is bounded far below
// the line. The test runs itself in a child under the limit, the packet
// made here and named in the environment.
TEST_F(HostilePacketsTest, ALineOfGigabytesOpensAndReadsInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  constexpr const char* kPacketVariable = "TOLVANE_TEST_GIANT_PACKET";
  if (const char* giant = std::getenv(kPacketVariable)) {
    TPacketWindow* packet = OpenPacket(std::string(giant) + "/AREAS");
    ASSERT_NE(packet, nullptr);
    TGroupWindow* group = OpenArea(*packet, 0, 0);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->List()->model()->rowCount(), 1);
    EXPECT_TRUE(Prompter.Shown.empty()) << Prompter.Shown[0].Text;
    group->List()->setCurrentIndex(group->List()->model()->index(0, 0));
    Prompter.QueueAnswer(TAnswer::Ok);  // too long for the window: the viewer shows it
    group->Read();
    ASSERT_NE(Active<TArticleWindow>(), nullptr);
    EXPECT_EQ(Launcher.Started.size(), 1u);
    const std::string shown = ReadFile(Dir.File("work/message.tmp"));
    EXPECT_NE(shown.find("Subject: Giant"), std::string::npos);
    EXPECT_LT(shown.size(), std::size_t{64} << 20) << "the display text is cut";
    return;
  }
  const std::string giant = Dir.File("giant");
  fs::create_directory(giant);
  WriteFile(giant + "/AREAS", "0000001\tgiant\tun\n");
  const std::string head = "#! rnews 1\nFrom: Ann\nSubject: Giant\n\n";
  WriteFile(giant + "/0000001.MSG", head);
  ASSERT_EQ(::truncate((giant + "/0000001.MSG").c_str(), static_cast<off_t>(head.size() + (std::uint64_t{3} << 30))),
            0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv(kPacketVariable, giant.c_str(), 1);
    const rlimit limit{rlim_t{2} << 30, rlim_t{2} << 30};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=HostilePacketsTest.ALineOfGigabytesOpensAndReadsInBoundedMemory";
    ::execl(self.c_str(), self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's test failed";
#endif
}

}  // namespace
}  // namespace tolvane::test
