// SPDX-License-Identifier: GPL-3.0-or-later
// The windows over a fake host: what they ask of the place that holds them
// (which area to show, which articles to save, which article window to
// add), without a frame or a client around them.
#include <gtest/gtest.h>

#include <QListView>
#include <QTest>
#include <memory>
#include <vector>

#include "app/settings.h"
#include "area_fixture.h"
#include "fake_help_viewer.h"
#include "packet/area_records.h"
#include "packet/areas_file.h"
#include "recording_desktop.h"
#include "recording_launcher.h"
#include "reply/batch.h"
#include "scripted_prompter.h"
#include "store/group.h"
#include "temp_dir.h"
#include "ui/app_context.h"
#include "ui/article_window.h"
#include "ui/group_window.h"
#include "ui/packet_window.h"
#include "ui/window_host.h"

namespace tolvane::test {
namespace {

// Records every request and owns the windows it is given.
class TFakeHost final : public TWindowHost {
 public:
  explicit TFakeHost(TAppContext& context) : Context_(context) {}

  [[nodiscard]] TAppContext& Context() const override { return Context_; }
  // The host takes ownership: the raw pointer goes into Children before SetupWindow runs, so the
  // window already has an owner while it sets itself up.
  void AddChild(TChildWindow* window) override {
    Children.emplace_back(window);
    window->SetupWindow();
  }
  // Keeps the address, not a copy, so a test can check that it was handed the very record it
  // holds.
  void ShowArea(TGroup& area) override { Shown.push_back(&area); }
  [[nodiscard]] bool ChooseSaveFolder(std::string& /*path*/) override { return false; }
  void SaveArticles(TGroup& area, const std::vector<std::size_t>& positions) override {
    Saved.push_back({&area, positions});
  }
  // An empty Find acts as a cancelled search: the result is false and text becomes empty.
  [[nodiscard]] bool FindText(bool /*again*/, std::string& text) override {
    text = Find;
    return !Find.empty();
  }

  std::string Find;  // what every Find looks for
  struct TSave {
    TGroup* Area;
    std::vector<std::size_t> Positions;
  };
  std::vector<std::unique_ptr<TChildWindow>> Children;
  std::vector<TGroup*> Shown;
  std::vector<TSave> Saved;

 private:
  TAppContext& Context_;
};

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override { Config.WorkDir = Dir.Path(); }

  // Declaration order matters: Context is built from the members above it and Host refers to
  // Context, so Host and the windows it still owns are destroyed first.
  TTempDir Dir;
  Settings Config;
  TBatchInfo Batches;
  TAreaRecords Records;
  TScriptedPrompter Prompter;
  TRecordingLauncher Launcher;
  TRecordingDesktop Desktop;
  TFakeHelpViewer Help;
  TAppContext Context{Config, Batches, Records, Prompter, Launcher, Desktop, Help};
  TFakeHost Host{Context};
};

TEST_F(WindowHostTest, ThePacketWindowShowsTheSelectedAreasRecord) {
  TAreasFile packet;
  // All records are added before the window is built, since the final check compares addresses
  // inside Areas, which growth could move.
  for (const char* name : {"news.tea", "mail.inbox", "news.coffee"}) packet.Areas.emplace_back().Name = name;
  TPacketWindow window(Host, packet);
  window.List()->clearSelection();
  window.OpenArea();
  EXPECT_TRUE(Host.Shown.empty()) << "nothing selected, nothing shown";

  // Making a row current also selects it, so row 2 gives Areas[2], news.coffee; Return on row 1
  // then has to give Areas[1].
  window.List()->setCurrentIndex(window.List()->model()->index(2, 0));
  window.OpenArea();
  window.List()->setCurrentIndex(window.List()->model()->index(1, 0));
  QTest::keyClick(window.List(), Qt::Key_Return);
  EXPECT_EQ(Host.Shown, (std::vector<TGroup*>{&packet.Areas[2], &packet.Areas[1]}));
}

TEST_F(WindowHostTest, GroupAndArticleWindowsHandTheirPositionsToTheHost) {
  TGroup area;
  area.Name = "misc.test";
  area.FileName = Dir.File("0000001.MSG");
  area.SetEncoding("un");
  WriteFile(area.FileName, Topics(10));
  ASSERT_TRUE(area.LoadArticles().Ok());
  TGroupWindow group(Host, area);
  // This window is a local and never passes through AddChild, so the test sets it up itself.
  group.SetupWindow();
  group.List()->clearSelection();
  // Picked out of order on purpose: 7, 2, 4 must reach the host as 2, 4, 7.
  for (const int row : {7, 2, 4}) {
    group.List()->selectionModel()->select(group.List()->model()->index(row, 0), QItemSelectionModel::Select);
  }

  group.Save();
  ASSERT_EQ(Host.Saved.size(), 1u);
  EXPECT_EQ(Host.Saved[0].Area, &area);
  EXPECT_EQ(Host.Saved[0].Positions, (std::vector<std::size_t>{2, 4, 7}));

  // Reading goes through the host's AddChild and starts at the lowest selected position, 2.
  group.Read();
  ASSERT_EQ(Host.Children.size(), 1u);
  auto* article = qobject_cast<TArticleWindow*>(Host.Children[0].get());
  ASSERT_NE(article, nullptr);
  EXPECT_EQ(article->Position(), 2u);
  // Moves from 2 to 4, passing over the unselected 3; the save that follows hands over just that
  // one position.
  article->Next();
  article->Save();
  ASSERT_EQ(Host.Saved.size(), 2u);
  EXPECT_EQ(Host.Saved[1].Area, &area);
  EXPECT_EQ(Host.Saved[1].Positions, (std::vector<std::size_t>{4}));
  EXPECT_TRUE(Prompter.Shown.empty());
  // Host is a fixture member and outlives the local area, so article windows left in it would
  // outlast their record.
  Host.Children.clear();  // before the area record goes
}

}  // namespace
}  // namespace tolvane::test
