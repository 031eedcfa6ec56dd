// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save Attachments in the article window: when it is offered, what
// it writes through the prompter's pick, names made safe, a file already
// there, and a disk that fills during the save.
#include <QListView>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <algorithm>
#include <filesystem>

#include "app_fixture.h"
#include "area_fixture.h"
#include "byte_faults.h"
#include "store/group.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/group_window.h"

namespace tolvane::test {
namespace {

// An article with three attachments: a PDF, one whose name climbs out of
// the folder, and one whose name starts with a dot; its subject sorts first.
const std::string kWithAttachments =
    "From: Ana <ana@example.org>\nSubject: A files\nMIME-Version: 1.0\n"
    "Content-Type: multipart/mixed; boundary=b\n\n"
    "--b\nContent-Type: text/plain\n\nThree files.\n"
    "--b\nContent-Type: application/pdf\nContent-Disposition: attachment; filename=report.pdf\n"
    "Content-Transfer-Encoding: base64\n\nJVBERi0xLjQKJSVFT0YK\n"
    "--b\nContent-Type: text/x-sh\nContent-Disposition: attachment; filename=\"../../evil.sh\"\n\n"
    "echo gotcha\n"
    "--b\nContent-Type: text/plain\nContent-Disposition: attachment; filename=\".profile\"\n\nPATH=x\n"
    "--b--\n";

class SaveAttachmentsTest : public TAppFixture {
 protected:
  void SetUp() override {
    Start();
    Area.Name = "misc.test";
    Area.FileName = Dir.File("0000001.MSG");
    Area.SetEncoding("un");
    WriteFile(Area.FileName, Rnews(kWithAttachments) + Rnews("From: Bo\nSubject: B plain\n\nNo files.\n"));
    std::filesystem::create_directories(Folder);
  }

  // Reads the area's two articles in an article window.
  TArticleWindow* ReadBoth() {
    Client().ShowArea(Area);
    auto* group = Active<TGroupWindow>();
    if (group == nullptr) return nullptr;
    group->List()->selectAll();
    group->Read();
    return Active<TArticleWindow>();
  }

  [[nodiscard]] bool Offered() {
    Frame().UpdateCommands();
    return Frame().Action(kCmSaveAttachments)->isEnabled();
  }

  // The names in the folder, and whether anything was left beside it.
  [[nodiscard]] std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TGroup Area;
  const std::string Folder = Dir.File("saved");
};

TEST_F(SaveAttachmentsTest, OfferedOnlyWhileTheShownArticleHasAttachments) {
  EXPECT_FALSE(Offered()) << "no article window";
  TArticleWindow* window = ReadBoth();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Text()->toPlainText().contains("[Attachment 1: report.pdf, application/pdf, 15 bytes]"))
      << window->Text()->toPlainText().toStdString();
  EXPECT_TRUE(Offered());
  window->Next();
  EXPECT_FALSE(Offered()) << "the plain article has none";
  window->Prev();
  EXPECT_TRUE(Offered());
  Client().setActiveSubWindow(dynamic_cast<TGroupWindow*>(Area.View())->SubWindow());
  EXPECT_FALSE(Offered()) << "the group window is active";
}

TEST_F(SaveAttachmentsTest, PickedAttachmentsAreSavedDecodedUnderSafeNames) {
  TArticleWindow* window = ReadBoth();
  ASSERT_NE(window, nullptr);
  Prompter.QueuePick({0, 1, 2}, Folder);
  ASSERT_TRUE(Frame().Dispatch(kCmSaveAttachments));
  ASSERT_EQ(Prompter.Picks.size(), 1u);
  EXPECT_EQ(Prompter.Picks[0].Items,
            (std::vector<std::string>{"report.pdf, application/pdf, 15 bytes", "../../evil.sh, text/x-sh, 11 bytes",
                                      ".profile, text/plain, 6 bytes"}));
  EXPECT_TRUE(Prompter.Shown.empty()) << Prompter.Shown.front().Text;
  // The name that climbed out lands inside the folder, the dot file is
  // shown; no temporary file is left.
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"evil.sh", "profile", "report.pdf"}));
  EXPECT_EQ(ReadFile(Folder + "/report.pdf"), "%PDF-1.4\n%%EOF\n");
  // The line end before a boundary belongs to the boundary.
  EXPECT_EQ(ReadFile(Folder + "/evil.sh"), "echo gotcha");
  EXPECT_FALSE(std::filesystem::exists(Dir.File("evil.sh")));
  EXPECT_FALSE(std::filesystem::exists(Dir.Path() + "/../evil.sh"));
  // The status bar says so, with the first name that was made safe.
  EXPECT_EQ(Frame().statusBar()->currentMessage().toStdString(),
            "3 attachments saved to " + Folder + " (../../evil.sh as evil.sh)");

  // Cancelled: nothing more.
  Prompter.QueueNoPick();
  ASSERT_TRUE(Frame().Dispatch(kCmSaveAttachments));
  EXPECT_EQ(FolderNames().size(), 3u);
}

TEST_F(SaveAttachmentsTest, AFileAlreadyThereIsReplacedOnlyWhenTheUserSaysSo) {
  TArticleWindow* window = ReadBoth();
  ASSERT_NE(window, nullptr);
  WriteFile(Folder + "/report.pdf", "mine");
  for (const TAnswer answer : {TAnswer::No, TAnswer::Yes}) {
    SCOPED_TRACE(answer == TAnswer::Yes ? "Yes" : "No");
    Prompter.QueuePick({0}, Folder);
    Prompter.QueueAnswer(answer);
    ASSERT_TRUE(Frame().Dispatch(kCmSaveAttachments));
    ASSERT_FALSE(Prompter.Shown.empty());
    EXPECT_NE(Prompter.Shown.back().Text.find("report.pdf already exists"), std::string::npos);
    EXPECT_EQ(ReadFile(Folder + "/report.pdf"), answer == TAnswer::Yes ? "%PDF-1.4\n%%EOF\n" : "mine");
    EXPECT_EQ(FolderNames().size(), 1u);
  }
}

TEST_F(SaveAttachmentsTest, ADiskThatFillsLeavesNoPartOfAFileAndIsTold) {
  TArticleWindow* window = ReadBoth();
  ASSERT_NE(window, nullptr);
  Prompter.QueuePick({0, 1}, Folder);
  Prompter.QueueAnswer(TAnswer::Ok);
  {
    const TFileSizeLimit full(5);  // the PDF's first 5 bytes fit, then the disk is full
    ASSERT_TRUE(Frame().Dispatch(kCmSaveAttachments));
  }
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_EQ(Prompter.Shown[0].Icon, TIcon::Error);
  EXPECT_NE(Prompter.Shown[0].Text.find(Folder + "/report.pdf"), std::string::npos) << Prompter.Shown[0].Text;
  EXPECT_TRUE(FolderNames().empty()) << "no half file, no temporary file, and the rest not tried";

  // A folder that is not there is told before anything is written.
  Prompter.QueuePick({0}, Dir.File("no-such-folder"));
  Prompter.QueueAnswer(TAnswer::Ok);
  ASSERT_TRUE(Frame().Dispatch(kCmSaveAttachments));
  EXPECT_NE(Prompter.Shown.back().Text.find("no-such-folder does not exist"), std::string::npos);
}

// A truncated mail: the attachment's base64 breaks off inside its last
// group. Its line says so, it is saved with every byte that decodes, and
// the user is told the file is incomplete.
TEST_F(SaveAttachmentsTest, AnAttachmentThatBreaksOffIsSavedAsFarAsItGoesAndToldIncomplete) {
  WriteFile(Area.FileName, Rnews(ReadFile(std::string(TOLVANE_TEST_DATA) + "/mime/truncated-base64-attachment.msg")));
  Client().ShowArea(Area);
  auto* group = Active<TGroupWindow>();
  ASSERT_NE(group, nullptr);
  group->List()->selectAll();
  group->Read();
  TArticleWindow* window = Active<TArticleWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Text()->toPlainText().contains("[Attachment 1: cut.pdf, application/pdf, 54 bytes, incomplete]"))
      << window->Text()->toPlainText().toStdString();
  Prompter.QueuePick({0}, Folder);
  Prompter.QueueAnswer(TAnswer::Ok);
  ASSERT_TRUE(Frame().Dispatch(kCmSaveAttachments));
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_EQ(Prompter.Shown[0].Icon, TIcon::Warning);
  EXPECT_NE(Prompter.Shown[0].Text.find("cut.pdf is incomplete"), std::string::npos) << Prompter.Shown[0].Text;
  EXPECT_EQ(ReadFile(Folder + "/cut.pdf"), "%PDF-1.4 a small file that was cut short in transit...");
}

}  // namespace
}  // namespace tolvane::test

namespace tolvane::test {
namespace {

// Open Attachment and the Open button of Save Attachments: a passive file
// goes to xdg-open from the private folder; a script named as one is told
// and not opened; the folder goes at exit.
TEST_F(SaveAttachmentsTest, PassiveAttachmentsOpenThroughTheDesktopAndTheRestAreRefused) {
  const std::string open = Dir.File("open");
  App->Config.OpenDir = open;
  TArticleWindow* window = ReadBoth();
  ASSERT_NE(window, nullptr);
  Frame().UpdateCommands();
  EXPECT_TRUE(Frame().Action(kCmOpenAttachment)->isEnabled());

  Prompter.QueueOpenPick({0, 1});
  Prompter.QueueAnswer(TAnswer::Ok);
  ASSERT_TRUE(Frame().Dispatch(kCmOpenAttachment));
  ASSERT_EQ(Prompter.Picks.size(), 1u);
  EXPECT_EQ(Prompter.Picks[0].Title, "Open Attachment");
  EXPECT_TRUE(Prompter.Picks[0].OfferOpen);
  ASSERT_EQ(Launcher.Started.size(), 1u) << "only the PDF";
  EXPECT_EQ(Launcher.Started[0], (std::vector<std::string>{"xdg-open", open + "/report.pdf"}));
  EXPECT_EQ(ReadFile(open + "/report.pdf"), "%PDF-1.4\n%%EOF\n");
  EXPECT_EQ(std::filesystem::status(open + "/report.pdf").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_TRUE(Prompter.Shown[0].Text.starts_with("../../evil.sh, text/x-sh, 11 bytes is not opened: "))
      << Prompter.Shown[0].Text;
  EXPECT_FALSE(std::filesystem::exists(open + "/evil.sh"));

  // Save Attachments' dialog opens as well.
  Prompter.QueueOpenPick({0});
  ASSERT_TRUE(Frame().Dispatch(kCmSaveAttachments));
  EXPECT_TRUE(Prompter.Picks.back().OfferOpen);
  ASSERT_EQ(Launcher.Started.size(), 2u);
  EXPECT_EQ(Launcher.Started[1].back(), open + "/2-report.pdf");
  EXPECT_TRUE(FolderNames().empty()) << "nothing saved";

  // A desktop that cannot start xdg-open is told.
  Launcher.Failure = TProblem{TProblemKind::NotStarted, "", 0, "Unable to start xdg-open"};
  Prompter.QueueOpenPick({0});
  Prompter.QueueAnswer(TAnswer::Ok);
  Frame().Dispatch(kCmOpenAttachment);
  EXPECT_EQ(Prompter.Shown.back().Icon, TIcon::Error);

  EXPECT_TRUE(App->ConfirmExit());
  EXPECT_FALSE(std::filesystem::exists(open)) << "the private folder is emptied at exit";
}

}  // namespace
}  // namespace tolvane::test
