// SPDX-License-Identifier: GPL-3.0-or-later
// The waiting messages and the sent folders: listing, taking one message
// back or editing it (the others byte for byte), refusing a batch another
// program changed, moving packed batches aside, pruning and sending again.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/settings.h"
#include "area_fixture.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "reply/batch.h"
#include "reply/outgoing_messages.h"
#include "reply/reply_packet.h"
#include "reply/sent_folders.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// An independent reading of a batch, sharing no code with the walker: count
// lines read with getline, then exactly that many bytes; false when the
// file does not split into whole messages.
bool SplitIndependently(const std::string& path, std::vector<std::string>& messages) {
  // Binary mode keeps the bytes as they are, which the counts depend on.
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream count(line);
    std::string magic, rnews;
    long long n = -1;
    // Each line read here must be a count line. If the count before was too small or too large,
    // the next line starts in the wrong place and fails this check.
    if (!(count >> magic >> rnews >> n) || magic != "#!" || rnews != "rnews" || n < 0) return false;
    std::string text(static_cast<std::size_t>(n), '\0');
    // A read that gets fewer than n bytes sets the fail state, so a message cut at the end of the
    // file is refused. Whole messages found before it stay in the list.
    if (!in.read(text.data(), n)) return false;
    messages.push_back(std::move(text));
  }
  // The loop ends when no further line can be read. That is a success only at the end of the file:
  // an empty file gives true and no messages, one that could not be opened gives false.
  return in.eof();
}

// The number appears in the subject, the date and the body, so two messages can't be mistaken for
// each other in a byte comparison. The subject is both encoded and folded, to give the listing
// something to undo. The minute is written as "0" and the number, so i has to be a single digit.
std::string Message(int i) {
  return "Newsgroups: a.b,c.d\nSubject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?= number\n " + std::to_string(i) +
         "\nDate: Mon, 4 Jan 2027 08:0" + std::to_string(i) + ":00 +0000\n\nbody " + std::to_string(i) + "\n";
}

// A working directory of its own for each test. The batch paths are derived from Config.WorkDir,
// which is why it is set before SetBatchPaths, and Dir comes first among the members so that it is
// removed last.
struct TWork {
  TWork() {
    Config.WorkDir = Dir.Path();
    Batches.SetBatchPaths(Config);
  }
  test::TTempDir Dir;
  Settings Config;
  TBatchInfo Batches;
};

TEST(Outgoing, ListsTheWaitingMessagesDecoded) {
  TWork work;
  test::WriteFile(work.Batches.NewsBatch, test::Rnews(Message(1)) + test::Rnews(Message(2)));
  test::WriteFile(work.Batches.MailBatch,
                  test::Rnews("To: ann@example.invalid\nCc: =?UTF-8?Q?J=C3=B6rg?= <j@example.invalid>\n"
                              "Subject: hi\n\nx\n"));
  std::vector<TProblem> problems;
  // News comes before mail, and within a batch the order of the file is kept; the indexes below
  // rely on both.
  const std::vector<TOutgoingMessage> listed = ListOutgoing(work.Batches, problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_TRUE(listed[0].News);
  EXPECT_EQ(listed[0].Recipients, "a.b,c.d");
  EXPECT_EQ(listed[0].Headers.Subject, "Grüße number 1") << "unfolded and decoded";
  EXPECT_EQ(listed[1].Headers.Date, "Mon, 4 Jan 2027 08:02:00 +0000");
  // The length covers the message text alone, without the "#! rnews" line in front of it.
  EXPECT_EQ(listed[1].Entry.Length, Message(2).size());
  EXPECT_FALSE(listed[2].News);
  // For mail the recipients are To and Cc joined with a comma, decoded; for news they are the
  // Newsgroups value.
  EXPECT_EQ(listed[2].Recipients, "ann@example.invalid, Jörg <j@example.invalid>");
  EXPECT_EQ(listed[2].Headers.Date, "") << "no Date header: blank";
  EXPECT_TRUE(BatchesHoldMessages(work.Batches));

  // The first message takes 11 bytes of count line and 9 of text, so the bad place is byte 20. The
  // next line promises 50 bytes where 15 are left. The "#! rnews 1" further on is not picked up as
  // a new start, so the listing holds two news messages and one mail.
  test::WriteFile(work.Batches.MailBatch, test::Rnews("To: a\n\nx\n") + "#! rnews 50\nab\n#! rnews 1\nc");
  problems.clear();
  EXPECT_EQ(ListOutgoing(work.Batches, problems).size(), 3u) << "the whole messages before a bad place";
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].Text.find("is damaged at byte 20"), std::string::npos) << problems[0].Text;

  std::filesystem::remove(work.Batches.NewsBatch);
  test::WriteFile(work.Batches.MailBatch, "");
  // A batch that does not exist and one of no bytes both count as holding nothing.
  EXPECT_FALSE(BatchesHoldMessages(work.Batches));
}

// Delete and Edit of the first, a middle and the last of five messages:
// the batch is rewritten whole, the other messages byte for byte, as both
// the walker and an independent splitter read it.
TEST(Outgoing, DeleteAndEditKeepTheOtherMessagesByteForByte) {
  const std::string edited = "Newsgroups: a.b\nSubject: better\n\nnew text\n";
  // With five messages these are the first, the middle and the last, the places where a copy of
  // "what comes before" or "what comes after" is empty or not.
  for (const std::size_t which : {std::size_t{0}, std::size_t{2}, std::size_t{4}}) {
    for (const bool remove : {true, false}) {
      SCOPED_TRACE(std::to_string(which) + (remove ? " deleted" : " edited"));
      TWork work;
      std::vector<std::string> expected;
      std::string batch;
      for (int i = 1; i <= 5; ++i) {
        batch += test::Rnews(Message(i));
        expected.push_back(Message(i));
      }
      test::WriteFile(work.Batches.NewsBatch, batch);
      // The second argument says that this is the news batch, which the path alone does not tell
      // the listing.
      const TResultOf<std::vector<TOutgoingMessage>> listed = ListBatch(work.Batches.NewsBatch, true);
      ASSERT_TRUE(listed.Ok());
      ASSERT_EQ(listed.Value().size(), 5u);
      // Refers into the list, so the list has to stay alive until the rewrite is done.
      const TOutgoingMessage& message = listed.Value()[which];
      const TResultOf<std::string> text = ReadOutgoing(message);
      ASSERT_TRUE(text.Ok());
      // Positions count from 0 and the message numbers from 1.
      EXPECT_EQ(text.Value(), Message(static_cast<int>(which) + 1));

      // No value means delete; a text takes the place of the old message.
      const TResult rewritten = RewriteOutgoing(message, remove ? std::nullopt : std::optional(edited));
      ASSERT_TRUE(rewritten.Ok()) << rewritten.Problem().Describe();
      if (remove) {
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(which));
      } else {
        // The edited message keeps its position and is not moved to the end of the batch.
        expected[which] = edited;
      }
      std::vector<std::string> walked;
      const std::string after = test::ReadFile(work.Batches.NewsBatch);
      // TextStart and Length are offsets into the bytes just walked, so the texts are cut out of
      // the same string.
      const TBatchWalk walk =
          WalkBatchBytes(after, [&](const TBatchEntry& e) { walked.push_back(after.substr(e.TextStart, e.Length)); });
      EXPECT_FALSE(walk.Cut());
      EXPECT_EQ(walked, expected);
      std::vector<std::string> split;
      // A second opinion: if the walker and the rewrite shared a wrong idea of the format, the
      // comparison above could still pass.
      EXPECT_TRUE(SplitIndependently(work.Batches.NewsBatch, split));
      EXPECT_EQ(split, expected);
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(work.Dir.Path())) {
        names.push_back(entry.path().filename().string());
      }
      // The batch must be the only entry in the directory, so a file used on the way to the new
      // batch would be caught.
      EXPECT_EQ(names, std::vector<std::string>{"RNEWS.MSG"}) << "no temporary file left";
    }
  }
}

// Another program appends while the message is in the editor: the edited
// message is not written over the batch, and nothing of it changes.
TEST(Outgoing, ABatchChangedMeanwhileIsRefusedNeverOverwritten) {
  TWork work;
  test::WriteFile(work.Batches.MailBatch, test::Rnews("To: a\nSubject: one\n\nx\n"));
  // The listing is a picture of the batch at this moment, and the calls below are checked against
  // it.
  const TResultOf<std::vector<TOutgoingMessage>> listed = ListBatch(work.Batches.MailBatch, false);
  ASSERT_TRUE(listed.Ok());
  ASSERT_TRUE(AppendToBatch(work.Batches.MailBatch, "To: b\nSubject: two\n\ny\n").Ok());  // the other program
  const std::string now = test::ReadFile(work.Batches.MailBatch);
  // Both an edit and a deletion are tried, as each of them rewrites the batch.
  for (const std::optional<std::string>& replacement :
       {std::optional<std::string>("To: a\n\nedited\n"), std::optional<std::string>()}) {
    // The listed message itself has not changed, since the addition stands behind it. It is
    // refused all the same: a rewrite from the old listing could lose the message added since.
    const TResult refused = RewriteOutgoing(listed.Value()[0], replacement);
    ASSERT_TRUE(refused.Failed());
    EXPECT_EQ(refused.Problem().Kind, TProblemKind::Refused);
    EXPECT_NE(refused.Problem().Text.find("changed by another program"), std::string::npos);
    EXPECT_EQ(test::ReadFile(work.Batches.MailBatch), now);
  }
  // Reading goes by the same rule as writing, so an outdated entry does not hand out a text
  // either.
  EXPECT_TRUE(ReadOutgoing(listed.Value()[0]).Failed());
  std::filesystem::remove(work.Batches.MailBatch);
  EXPECT_TRUE(RewriteOutgoing(listed.Value()[0], std::nullopt).Failed()) << "a batch gone meanwhile";
  EXPECT_FALSE(FileExists(work.Batches.MailBatch)) << "and not made again";
}

std::vector<TRepliesLine> Packed(const TBatchInfo& batches) {
  // The lines record what the batches held when they were counted. MoveSentBatches gets them to
  // tell whether a batch still is what was packed.
  const TResultOf<std::vector<TRepliesLine>> lines = CountBatches(batches);
  EXPECT_TRUE(lines.Ok());
  return lines.Ok() ? lines.Value() : std::vector<TRepliesLine>{};
}

// A new folder each time, named by the UTC time with -2, -3 when taken;
// everything moved or nothing; old folders pruned beyond the number kept.
TEST(SentFolders, PackedBatchesMoveIntoANewFolderEachTime) {
  TWork work;
  // A fixed moment, 4 January 2027 at 08:15:07, written 20270104-081507.
  const auto when = std::chrono::sys_days{std::chrono::January / 4 / 2027} + std::chrono::hours(8) +
                    std::chrono::minutes(15) + std::chrono::seconds(7);
  EXPECT_EQ(SentStamp(when), "20270104-081507");
  std::vector<std::string> made;
  // The same time is used for each of the three runs, so the second and third find their folder
  // name taken.
  for (int run = 1; run <= 3; ++run) {
    test::WriteFile(work.Batches.NewsBatch, test::Rnews(Message(run)));
    // REPLIES has to leave the working directory together with the batch it describes.
    test::WriteFile(JoinPath(work.Config.WorkDir, "REPLIES"), "RNEWS\tnews\tun\t1\n");
    const TResultOf<std::string> moved = MoveSentBatches(work.Config.WorkDir, Packed(work.Batches), when);
    ASSERT_TRUE(moved.Ok()) << moved.Problem().Describe();
    made.push_back(moved.Value());
    EXPECT_FALSE(FileExists(work.Batches.NewsBatch));
    EXPECT_FALSE(FileExists(JoinPath(work.Config.WorkDir, "REPLIES")));
    EXPECT_EQ(test::ReadFile(JoinPath(moved.Value(), "RNEWS.MSG")), test::Rnews(Message(run)));
  }
  const std::string sent = SentDirectory(work.Config.WorkDir);
  EXPECT_EQ(made, (std::vector<std::string>{sent + "/20270104-081507", sent + "/20270104-081507-2",
                                            sent + "/20270104-081507-3"}));
  const std::vector<TSentFolder> listed = ListSentFolders(work.Config.WorkDir);
  ASSERT_EQ(listed.size(), 3u);
  // The three folders share one time, so the number at the end decides, and -3 counts as the
  // newest.
  EXPECT_EQ(listed[0].Name, "20270104-081507-3") << "newest first";
  EXPECT_EQ(listed[0].News, 1u);

  // A batch added to after packing is not moved: what was added is not in the packet.
  test::WriteFile(work.Batches.NewsBatch, test::Rnews(Message(1)));
  // Counted while the batch holds one message; the addition on the next line makes it two, and the
  // move has to notice.
  const std::vector<TRepliesLine> lines = Packed(work.Batches);
  ASSERT_TRUE(AppendToBatch(work.Batches.NewsBatch, Message(2)).Ok());
  EXPECT_TRUE(MoveSentBatches(work.Config.WorkDir, lines, when).Failed());
  // Still three, so the refused move left no empty folder behind.
  EXPECT_EQ(ListSentFolders(work.Config.WorkDir).size(), 3u);

  EXPECT_TRUE(PruneSentFolders(work.Config.WorkDir, 0).Ok());
  EXPECT_EQ(ListSentFolders(work.Config.WorkDir).size(), 3u) << "0 keeps all";
  // Keeping two of the three drops the oldest, the one without a number.
  EXPECT_TRUE(PruneSentFolders(work.Config.WorkDir, 2).Ok());
  const std::vector<TSentFolder> kept = ListSentFolders(work.Config.WorkDir);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].Name, "20270104-081507-2");

  // Blanks around a number are accepted. An empty, negative, non-numeric or too large value gives
  // 0, which keeps all folders, so a setting that can't be read deletes nothing.
  for (const auto& [value, keep] : {std::pair{"", 0}, std::pair{"3", 3}, std::pair{" 2 ", 2}, std::pair{"-1", 0},
                                    std::pair{"two", 0}, std::pair{"99999999999", 0}}) {
    Settings settings;
    settings.KeepSentFolders = value;
    EXPECT_EQ(SentFoldersToKeep(settings), keep) << value;
  }
}

// A sent folder that cannot be made (read-only, or a file in its place):
// the move is refused, every file stays where it was, the next start says
// the messages were packed once.
TEST(SentFolders, AMoveThatFailsLeavesEverythingAndIsNoted) {
  TWork work;
  const std::string sent = SentDirectory(work.Config.WorkDir);
  const bool root = ::geteuid() == 0;  // root writes into a read-only folder
  for (const bool asFile : {true, false}) {
    // Permissions do not hold root back, so the read-only round would not fail for that user. The
    // round with a file in the way runs for everyone.
    if (!asFile && root) continue;
    SCOPED_TRACE(asFile ? "a file where sent/ goes" : "a read-only sent/");
    // Clears away what the round before put in this place, whether file or directory.
    std::filesystem::remove_all(sent);
    if (asFile) {
      test::WriteFile(sent, "");
    } else {
      // Mode 0500 lets the folder be listed and entered, but nothing can be created in it.
      ASSERT_EQ(::mkdir(sent.c_str(), 0500), 0);
    }
    test::WriteFile(work.Batches.NewsBatch, test::Rnews(Message(1)));
    test::WriteFile(work.Batches.MailBatch, test::Rnews("To: a\n\nx\n"));
    test::WriteFile(JoinPath(work.Config.WorkDir, "REPLIES"), "R");
    // Two batches and REPLIES are waiting, so a move that stopped halfway would show as one of the
    // three missing below.
    const TResultOf<std::string> moved =
        MoveSentBatches(work.Config.WorkDir, Packed(work.Batches), std::chrono::system_clock::now());
    ASSERT_TRUE(moved.Failed());
    EXPECT_EQ(test::ReadFile(work.Batches.NewsBatch), test::Rnews(Message(1)));
    EXPECT_EQ(test::ReadFile(work.Batches.MailBatch), test::Rnews("To: a\n\nx\n"));
    EXPECT_EQ(test::ReadFile(JoinPath(work.Config.WorkDir, "REPLIES")), "R");
    ::chmod(sent.c_str(), 0700);
  }
  // A failed move alone leaves no note; the caller records it with NotePackedNotMoved, which also
  // takes the packet's path for the notice.
  EXPECT_EQ(PackedOnceNotice(work.Batches, work.Config.WorkDir), "");
  ASSERT_TRUE(NotePackedNotMoved(work.Config.WorkDir, "/r/REPLY.ZIP", std::chrono::system_clock::now()).Ok());
  EXPECT_NE(PackedOnceNotice(work.Batches, work.Config.WorkDir).find("already packed once, into /r/REPLY.ZIP"),
            std::string::npos);
  std::filesystem::remove(work.Batches.NewsBatch);
  std::filesystem::remove(work.Batches.MailBatch);
  // Asking for the notice is also what clears it: with both batches gone the call returns nothing
  // and removes the note's file.
  EXPECT_EQ(PackedOnceNotice(work.Batches, work.Config.WorkDir), "") << "nothing waits: the note goes";
  EXPECT_FALSE(FileExists(JoinPath(work.Config.WorkDir, "PACKED-NOT-MOVED")));
}

// Send Again appends a folder's messages behind what waits now and takes
// the folder away; a batch that does not end whole is not added to.
TEST(SentFolders, SendAgainPutsTheMessagesBackBehindWhatWaits) {
  TWork work;
  test::WriteFile(work.Batches.NewsBatch, test::Rnews(Message(1)) + test::Rnews(Message(2)));
  test::WriteFile(work.Batches.MailBatch, test::Rnews("To: a\n\nx\n"));
  test::WriteFile(JoinPath(work.Config.WorkDir, "REPLIES"), "R");
  ASSERT_TRUE(MoveSentBatches(work.Config.WorkDir, Packed(work.Batches), std::chrono::system_clock::now()).Ok());
  // Makes the order visible: the message written since has to stay in front of the two that come
  // back.
  test::WriteFile(work.Batches.NewsBatch, test::Rnews(Message(3)));  // written since
  const std::vector<TSentFolder> folders = ListSentFolders(work.Config.WorkDir);
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].News, 2u);
  EXPECT_EQ(folders[0].Mail, 1u);

  // The last count promises 50 bytes and 3 are there. A message added now would be swallowed as
  // part of those 50 bytes.
  test::WriteFile(work.Batches.MailBatch, "#! rnews 50\ncut");
  // News is put back before mail, so this failure comes when half the work is done. The checks
  // below pin down that half-way state.
  EXPECT_TRUE(SendAgain(folders[0], work.Batches).Failed()) << "the mail batch ends cut";
  EXPECT_EQ(test::ReadFile(work.Batches.MailBatch), "#! rnews 50\ncut");
  EXPECT_EQ(test::ReadFile(work.Batches.NewsBatch),
            test::Rnews(Message(3)) + test::Rnews(Message(1)) + test::Rnews(Message(2)))
      << "the news went back before the mail failed";
  EXPECT_FALSE(FileExists(JoinPath(folders[0].Path, "RNEWS.MSG"))) << "and out of the folder: never twice";

  std::filesystem::remove(work.Batches.MailBatch);
  // The folder is listed again because its news file has gone since the first listing. This second
  // attempt has just the mail left to put back.
  ASSERT_TRUE(SendAgain(ListSentFolders(work.Config.WorkDir)[0], work.Batches).Ok());
  EXPECT_EQ(test::ReadFile(work.Batches.MailBatch), test::Rnews("To: a\n\nx\n"));
  EXPECT_TRUE(ListSentFolders(work.Config.WorkDir).empty()) << "the emptied folder goes";
  std::vector<std::string> split;
  EXPECT_TRUE(SplitIndependently(work.Batches.NewsBatch, split));
  // Three and not five: the repeated call did not add the two news messages a second time.
  EXPECT_EQ(split.size(), 3u);
}

}  // namespace
}  // namespace tolvane
