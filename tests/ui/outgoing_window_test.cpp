// SPDX-License-Identifier: GPL-3.0-or-later
// File > Outgoing Messages over a real program: the waiting messages listed,
// View, Delete after Yes, Edit written back, Edit refused when another
// program added to the batch meanwhile, and Send Again of a sent folder.
#include <QDialog>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

#include "app_fixture.h"
#include "area_fixture.h"
#include "modal_dialogs.h"
#include "reply/batch.h"
#include "reply/reply_packet.h"
#include "reply/sent_folders.h"
#include "ui/command_ids.h"
#include "ui/notice_window.h"
#include "ui/outgoing_window.h"

namespace tolvane::test {
namespace {

// For a one-digit number the article has 106 bytes, the size the list shows: 22 for the Newsgroups
// line, 39 for Subject, 37 for Date, 1 for the blank line and 7 for the body. The encoded word in
// the subject decodes to "Grüße".
std::string News(int i) {
  return "Newsgroups: comp.test\nSubject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?= " + std::to_string(i) +
         "\nDate: Mon, 4 Jan 2027 08:00:00 +0000\n\nbody " + std::to_string(i) + "\n";
}

class OutgoingWindowTest : public TAppFixture {
 protected:
  // Start comes first, since the batch paths are read from App. Both batches are on disk before a
  // test opens the window. The mail has no Date line, so its last column is empty.
  void SetUp() override {
    Start();
    WriteFile(App->Batches.NewsBatch, Rnews(News(1)) + Rnews(News(2)) + Rnews(News(3)));
    WriteFile(App->Batches.MailBatch, Rnews("To: ann@example.invalid\nSubject: hi\n\nx\n"));
  }

  // Pending events are run before the active window is looked up. The result is null when another
  // kind of window is active, so callers assert it first.
  TOutgoingWindow* Open() {
    Frame().Dispatch(kCmOutgoingMessages);
    QApplication::processEvents();
    return Active<TOutgoingWindow>();
  }

  // Each row's display text holds its columns joined by tabs, so a whole row is compared as one
  // string.
  static std::vector<std::string> Lines(QListView* list) {
    std::vector<std::string> lines;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      lines.push_back(list->model()->index(row, 0).data().toString().toStdString());
    }
    return lines;
  }

  // View, Delete, Edit and Send Again work on the current row, so a test picks a row before it
  // presses a button.
  static void Pick(QListView* list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }
  static void Press(QWidget* window, int id) { FindControl<QPushButton>(window, id)->click(); }
};

TEST_F(OutgoingWindowTest, ListsTheWaitingMessagesAndViewsOne) {
  TOutgoingWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // News comes before mail, each in batch order. Subjects are decoded for display, and the sizes
  // count the message without its rnews line: the mail is 24 + 12 + 1 + 2 = 39 bytes.
  EXPECT_EQ(Lines(window->Messages()),
            (std::vector<std::string>{"News\tcomp.test\tGrüße 1\t106 bytes\tMon, 4 Jan 2027 08:00:00 +0000",
                                      "News\tcomp.test\tGrüße 2\t106 bytes\tMon, 4 Jan 2027 08:00:00 +0000",
                                      "News\tcomp.test\tGrüße 3\t106 bytes\tMon, 4 Jan 2027 08:00:00 +0000",
                                      "Mail\tann@example.invalid\thi\t39 bytes\t"}));
  Frame().Dispatch(kCmOutgoingMessages);
  EXPECT_EQ(Children().size(), 1) << "one such window, brought forward";

  Pick(window->Messages(), 1);
  Press(window, kIdOutgoingView);
  auto* shown = Active<TNoticeWindow>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->windowTitle().toStdString(), "Grüße 2");
  EXPECT_TRUE(shown->Text()->toPlainText().startsWith("Newsgroups: comp.test\nSubject: Grüße 2\n"));
}

TEST_F(OutgoingWindowTest, DeleteAsksAndKeepsTheOthersByteForByte) {
  TOutgoingWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Pick(window->Messages(), 1);
  // No is tried first: the file must keep its bytes, and the row stays picked, so the second press
  // asks about the same message.
  Prompter.QueueAnswer(TAnswer::No);
  Press(window, kIdOutgoingDelete);
  EXPECT_EQ(ReadFile(App->Batches.NewsBatch), Rnews(News(1)) + Rnews(News(2)) + Rnews(News(3)));
  Prompter.QueueAnswer(TAnswer::Yes);
  Press(window, kIdOutgoingDelete);
  ASSERT_EQ(Prompter.Shown.size(), 2u);
  EXPECT_EQ(Prompter.Shown[1].Text, "Delete the message \"Grüße 2\" to comp.test? It will not be sent.");
  EXPECT_EQ(Prompter.Shown[1].Buttons, TButtons::YesNo);
  EXPECT_EQ(ReadFile(App->Batches.NewsBatch), Rnews(News(1)) + Rnews(News(3)));
  // Three news articles and one mail less the deleted article leave three rows.
  EXPECT_EQ(Lines(window->Messages()).size(), 3u) << "read again";
}

TEST_F(OutgoingWindowTest, EditWritesTheMessageBackOrIsRefusedWhenTheBatchChanged) {
  TOutgoingWindow* window = Open();
  ASSERT_NE(window, nullptr);
  const std::string edit = Dir.File("work/outgoing-edit.tmp");
  const std::string header = Dir.File("work/outgoing-header.tmp");
  Pick(window->Messages(), 2);
  {
    // The handler is set up before Edit is pressed, because that press runs a modal dialog and
    // returns only once the dialog has closed. Everything the user does in it happens inside the
    // handler.
    TWhenModal<QDialog> editing([&](QDialog* dialog) {
      Press(dialog, kIdMsgEditMessage);
      // The message is split for editing: the body goes to one file and the header to another,
      // with the subject still encoded as it was in the batch.
      EXPECT_EQ(ReadFile(edit), "body 3\n");
      EXPECT_EQ(ReadFile(header),
                "Newsgroups: comp.test\nSubject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?= 3\n"
                "Date: Mon, 4 Jan 2027 08:00:00 +0000\n");
      // The carriage return must not reach the batch: the text expected below ends in a plain
      // newline.
      WriteFile(edit, "better body\r\n");  // as the editor leaves it
      Press(dialog, kIdOk);
    });
    Press(window, kIdOutgoingEdit);
  }
  ASSERT_EQ(Launcher.Started.size(), 1u);
  // The file to edit is the last argument of the editor's command line.
  EXPECT_EQ(Launcher.Started[0].back(), edit);
  const std::string edited = Rnews(News(1)) + Rnews(News(2)) +
                             Rnews(
                                 "Newsgroups: comp.test\nSubject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?= 3\n"
                                 "Date: Mon, 4 Jan 2027 08:00:00 +0000\n\nbetter body\n");
  EXPECT_EQ(ReadFile(App->Batches.NewsBatch), edited);
  // Once the message is written back, the working file is removed.
  EXPECT_FALSE(std::filesystem::exists(edit));

  // Another program appends while the first message is in the editor.
  Pick(window->Messages(), 0);
  {
    TWhenModal<QDialog> editing([&](QDialog* dialog) {
      WriteFile(edit, "lost?\n");
      // The batch grows after the window read it and before OK is pressed, so what the window
      // knows of the file is out of date when it comes to write.
      ASSERT_TRUE(AppendToBatch(App->Batches.NewsBatch, "Newsgroups: comp.test\n\nother\n").Ok());
      // The refusal is shown while OK is being handled, so its answer has to be queued before the
      // press.
      Prompter.QueueAnswer(TAnswer::Ok);
      Press(dialog, kIdOk);
    });
    Press(window, kIdOutgoingEdit);
  }
  const std::string appended = edited + Rnews("Newsgroups: comp.test\n\nother\n");
  EXPECT_EQ(ReadFile(App->Batches.NewsBatch), appended) << "never overwritten";
  EXPECT_NE(Prompter.Shown.back().Text.find("changed by another program"), std::string::npos);
  // The message must name both working files, as they now hold the only copy of the user's edit.
  EXPECT_NE(Prompter.Shown.back().Text.find("kept in " + header + " and " + edit), std::string::npos);
  EXPECT_EQ(ReadFile(edit), "lost?\n") << "the edited text is kept";
  // Three news articles, the one appended meanwhile and one mail make five rows.
  EXPECT_EQ(Lines(window->Messages()).size(), 5u) << "read again";
}

TEST_F(OutgoingWindowTest, SendAgainPutsASentFolderBack) {
  // The counts are taken while the batches still hold their messages, since the move needs them to
  // record what was sent.
  const TResultOf<std::vector<TRepliesLine>> lines = CountBatches(App->Batches);
  ASSERT_TRUE(lines.Ok());
  ASSERT_TRUE(MoveSentBatches(App->Config.WorkDir, lines.Value(), std::chrono::system_clock::now()).Ok());
  TOutgoingWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Lines(window->Messages()).empty());
  const std::vector<std::string> sent = Lines(window->Sent());
  ASSERT_EQ(sent.size(), 1u);
  // The row begins with the time of sending, which differs from run to run, so only its end is
  // compared.
  EXPECT_TRUE(sent[0].ends_with(" UTC\t3 news, 1 mail")) << sent[0];
  Pick(window->Sent(), 0);
  Prompter.QueueAnswer(TAnswer::Ok);
  Press(window, kIdOutgoingSendAgain);
  // The articles come back byte for byte and in their old order, and the folder leaves the sent
  // list, so it cannot be sent again from there a second time.
  EXPECT_EQ(ReadFile(App->Batches.NewsBatch), Rnews(News(1)) + Rnews(News(2)) + Rnews(News(3)));
  EXPECT_EQ(Lines(window->Messages()).size(), 4u);
  EXPECT_TRUE(Lines(window->Sent()).empty());
}

}  // namespace
}  // namespace tolvane::test
