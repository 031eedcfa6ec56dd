// SPDX-License-Identifier: GPL-3.0-or-later
// The reply packet: the REPLIES rows, the compress command's arguments, the
// failures that keep the program open, and a packet built by the real zip.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "app/settings.h"
#include "area_fixture.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "process.h"
#include "recording_launcher.h"
#include "reply/batch.h"
#include "reply/reply_info.h"
#include "reply/reply_packet.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// Working and reply directories, with a blank in the reply directory's name.
struct TPacketRun {
  // The members are built before this body runs, so Dir already exists when the two paths are
  // taken from it. Config has to be filled in before SetBatchPaths is called, because the batch
  // paths are worked out from it.
  TPacketRun() {
    Config.WorkDir = Dir.File("work");
    Config.ReplyDir = Dir.File("reply dir");
    // With -j zip stores bare file names without their directories, which is why the listings
    // expected below read "RNEWS.MSG" and not a path. The setting holds several words, so a build
    // must split it into arguments while leaving the blank in "reply dir" alone.
    Config.CompressCommand = "zip -j -q";
    ::mkdir(Config.WorkDir.c_str(), 0755);
    ::mkdir(Config.ReplyDir.c_str(), 0755);
    Batches.SetBatchPaths(Config);
  }
  [[nodiscard]] std::string Replies() const { return JoinPath(Config.WorkDir, "REPLIES"); }
  [[nodiscard]] std::string Zip() const { return JoinPath(Config.ReplyDir, "REPLY.ZIP"); }

  test::TTempDir Dir;
  Settings Config;
  TBatchInfo Batches;
};

// A launcher whose waiting start makes the REPLY.ZIP it is given.
void MakesTheArchive(test::TRecordingLauncher& launcher) {
  // The archive is found by how the word ends, not by its place in argv, so this works whatever
  // options stand before it. A test that wants a command which makes nothing clears Effect again
  // after this call.
  launcher.Effect = [](const std::vector<std::string>& argv) {
    for (const std::string& word : argv) {
      if (word.ends_with("/REPLY.ZIP")) test::WriteFile(word, "made");
    }
  };
}

// Runs the program and waits for it, as the exit flow does.
class TWaitingLauncher : public TLauncher {
 public:
  // Only records the arguments and runs nothing; a build that came through here would leave no
  // archive to unpack.
  TResult Start(const std::vector<std::string>& argv) override {
    Started.push_back(argv);
    return {};
  }
  // Runs the program for real and returns when it has ended, so neither the bound nor the cancel
  // flag has a part in it. The program's own exit status goes out through exitStatus while the
  // result stays a success, which leaves judging the status to the caller.
  TResult StartAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds /*bound*/,
                       const TCancelFlag* /*cancel*/, int& exitStatus) override {
    Started.push_back(argv);
    exitStatus = test::RunProgram(argv).Status;
    return {};
  }
  std::vector<std::vector<std::string>> Started;
};

// REPLIES counts what each batch holds, whatever the run wrote, and names
// only batches that hold messages; the archive holds exactly those.
TEST(ReplyPacket, RepliesCountsWhatTheBatchesHold) {
  struct TCase {
    const char* Name;
    int News, Mail;                    // the run's counts
    // No value leaves the file off the disk, while an empty string creates a file of no bytes. The
    // two are different cases, and both must end without a line in REPLIES.
    std::optional<std::string> RNews;  // the batches on disk; none: not there
    std::optional<std::string> RMail;
    std::string Replies;  // afterwards
    std::string Listing;  // of REPLY.ZIP
  };
  // The expected counts come from these: two messages give the 2 and three give the 3 in the rows
  // below.
  const std::string two = test::Rnews("one\n") + test::Rnews("two\n");
  const std::string three = two + test::Rnews("three\n");
  const std::vector<TCase> cases = {
      {"news and mail of earlier runs count too", 1, 1, two, three, "RNEWS\tnews\tun\t2\nRMAIL\tmail\tun\t3\n",
       "REPLIES\nRNEWS.MSG\nRMAIL.MSG\n"},
      {"a mail-only run lists the news batch still there", 0, 1, two, three, "RNEWS\tnews\tun\t2\nRMAIL\tmail\tun\t3\n",
       "REPLIES\nRNEWS.MSG\nRMAIL.MSG\n"},
      {"a removed batch gets no line", 0, 1, std::nullopt, two, "RMAIL\tmail\tun\t2\n", "REPLIES\nRMAIL.MSG\n"},
      {"an empty batch gets no line", 1, 0, three, "", "RNEWS\tnews\tun\t3\n", "REPLIES\nRNEWS.MSG\n"},
  };
  // The run's counts are set apart from what is on disk on purpose. In the second case News is 0
  // but the news batch holds two messages, so the row must still say 2; in the first case both
  // counts are 1 and the rows must say 2 and 3.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPacketRun run;
    run.Batches.NewsCount = c.News;
    run.Batches.MailCount = c.Mail;
    if (c.RNews) test::WriteFile(run.Batches.NewsBatch, *c.RNews);
    if (c.RMail) test::WriteFile(run.Batches.MailBatch, *c.RMail);
    // The old counts, 7 and 9, match no case and the rows stand in the opposite order, so a build
    // that kept or appended to this file would fail the comparison of REPLIES.
    test::WriteFile(run.Replies(), "RMAIL\tmail\tun\t7\nRNEWS\tnews\tun\t9\n");  // an earlier run's
    TWaitingLauncher launcher;
    TReplyPacketReport report;
    const TResult built = BuildReplyPacket(run.Batches, run.Config, launcher, kCompressBound, report);
    ASSERT_TRUE(built.Ok()) << built.Problem().Describe();
    EXPECT_EQ(report.Archive, run.Zip());
    // Each case has its own temporary directory, so there is no earlier REPLY.ZIP to set aside.
    EXPECT_EQ(report.KeptArchive, "");
    // What was packed went to the sent folder, REPLIES with it.
    ASSERT_NE(report.SentFolder, "");
    EXPECT_FALSE(report.NotMoved);
    EXPECT_EQ(test::ReadFile(JoinPath(report.SentFolder, "REPLIES")), c.Replies);
    EXPECT_FALSE(FileExists(run.Replies()));
    EXPECT_FALSE(FileExists(run.Batches.NewsBatch));
    // Only a mail batch with messages in it is packed and moved, so the check is limited to that;
    // what becomes of an empty one is left open here.
    if (c.RMail && !c.RMail->empty()) {
      EXPECT_FALSE(FileExists(run.Batches.MailBatch));
      EXPECT_EQ(test::ReadFile(JoinPath(report.SentFolder, "RMAIL.MSG")), *c.RMail);
    }
    // unzip -Z1 prints one name per line in archive order, so this also fixes the order: REPLIES
    // first, then news, then mail.
    EXPECT_EQ(test::RunProgram({"unzip", "-Z1", run.Zip()}).Out, c.Listing);
    EXPECT_EQ(test::RunProgram({"unzip", "-p", run.Zip(), "REPLIES"}).Out, c.Replies);
  }
}

// A batch whose last message was cut short (a packer or a crash stopped
// while it was written) is mended first, so REPLIES counts exactly the whole
// messages the archive holds; the cut bytes are kept beside the batch.
TEST(ReplyPacket, ACutBatchIsMendedBeforeItIsCountedAndPacked) {
  TPacketRun run;
  run.Batches.NewsCount = 1;
  const std::string whole = test::Rnews("one\n") + test::Rnews("two\n");
  // The last header announces 400 bytes but only the 7 bytes of "cut sho" follow, which makes that
  // message incomplete. The two before it are whole.
  test::WriteFile(run.Batches.NewsBatch, whole + "#! rnews 400\ncut sho");
  TWaitingLauncher launcher;
  TReplyPacketReport report;
  const TResult built = BuildReplyPacket(run.Batches, run.Config, launcher, kCompressBound, report);
  ASSERT_TRUE(built.Ok()) << built.Problem().Describe();
  EXPECT_EQ(test::ReadFile(JoinPath(report.SentFolder, "REPLIES")), "RNEWS\tnews\tun\t2\n");
  EXPECT_EQ(test::RunProgram({"unzip", "-p", run.Zip(), "RNEWS.MSG"}).Out, whole);
  // The cut part is kept from its "#! rnews" line on, so the packed batch and the .cut file
  // together give back every byte of the original.
  EXPECT_EQ(test::ReadFile(run.Batches.NewsBatch + ".cut"), "#! rnews 400\ncut sho");
  ASSERT_EQ(report.Mended.size(), 1u);
  EXPECT_NE(report.Mended[0].English().find(run.Batches.NewsBatch + ".cut"), std::string::npos)
      << report.Mended[0].English();
}

// Each packet is made fresh: an earlier REPLY.ZIP is kept under the first
// free ".old" name, never replaced.
TEST(ReplyPacket, AnEarlierArchiveIsKeptAside) {
  TPacketRun run;
  run.Batches.NewsCount = 1;
  test::WriteFile(run.Batches.NewsBatch, test::Rnews("one\n"));
  test::WriteFile(run.Zip(), "first");
  // This name is taken beforehand to make a gap in the numbering: the first build can use .old,
  // the second finds .old and .old-2 in use and must go on to .old-3, and the third takes .old-4.
  test::WriteFile(run.Zip() + ".old-2", "taken");
  test::TRecordingLauncher launcher;
  launcher.Effect = [&](const std::vector<std::string>&) { test::WriteFile(run.Zip(), "made"); };
  for (const char* kept : {".old", ".old-3", ".old-4"}) {
    test::WriteFile(run.Batches.NewsBatch, test::Rnews("one\n"));  // the last one went to a sent folder
    TReplyPacketReport report;
    ASSERT_TRUE(BuildReplyPacket(run.Batches, run.Config, launcher, kCompressBound, report).Ok());
    EXPECT_EQ(report.KeptArchive, run.Zip() + kept);
  }
  // After three builds the first archive is still under .old and the foreign .old-2 is untouched.
  // What the first build made was moved to .old-3 by the second, and REPLY.ZIP itself is the work
  // of the third.
  EXPECT_EQ(test::ReadFile(run.Zip() + ".old"), "first");
  EXPECT_EQ(test::ReadFile(run.Zip() + ".old-2"), "taken");
  EXPECT_EQ(test::ReadFile(run.Zip() + ".old-3"), "made");
  EXPECT_EQ(test::ReadFile(run.Zip()), "made");
}

// What keeps the program open: each failure is told, and REPLIES and the
// batches stay usable for the next try.
TEST(ReplyPacket, FailuresAreTold) {
  struct TCase {
    const char* Name;
    // Called after a setup that would succeed, so each case changes just the one thing that should
    // make the build fail.
    std::function<void(TPacketRun&, test::TRecordingLauncher&)> Set;
    TProblemKind Kind;
    std::string Text;  // the problem's description holds it
    // False marks the problems that must be found before the compress command is launched.
    bool Started;
  };
  const std::vector<TCase> cases = {
      {"the command exits with 1", [](TPacketRun&, test::TRecordingLauncher& l) { l.ExitStatus = 1; },
       TProblemKind::NotFinished, "ended with exit status 1", true},
      {"the command makes no archive", [](TPacketRun&, test::TRecordingLauncher& l) { l.Effect = {}; },
       TProblemKind::NotFound, "ended without making the reply packet", true},
      {"the command is still running at the bound",
       [](TPacketRun&, test::TRecordingLauncher& l) {
         // The expected text ends in a blank after this sentence, so the description has to go on
         // past the launcher's own words.
         l.Failure = TProblem{TProblemKind::StillRunning, {}, 0, "It runs on."};
       },
       TProblemKind::StillRunning, "It runs on. ", true},
      {"REPLY.ZIP is a directory", [](TPacketRun& r, test::TRecordingLauncher&) { ::mkdir(r.Zip().c_str(), 0755); },
       TProblemKind::Refused, "A directory stands where the reply packet goes", false},
      {"the batches hold no message",
       [](TPacketRun& r, test::TRecordingLauncher&) { ::unlink(r.Batches.NewsBatch.c_str()); }, TProblemKind::NotFound,
       "hold no message", false},
      {"the command cannot start",
       [](TPacketRun&, test::TRecordingLauncher& l) {
         l.Failure = TProblem{TProblemKind::NotStarted, {}, 0, "Unable to start the program \"zip\"."};
       },
       TProblemKind::NotStarted, "Unable to start", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TPacketRun run;
    run.Batches.NewsCount = 1;
    test::WriteFile(run.Batches.NewsBatch, test::Rnews("one\n"));
    test::TRecordingLauncher launcher;
    MakesTheArchive(launcher);
    // Must come after MakesTheArchive, since a case may replace or clear the Effect set there, and
    // after the batch is written, since another case deletes it.
    c.Set(run, launcher);
    TReplyPacketReport report;
    const TResult built = BuildReplyPacket(run.Batches, run.Config, launcher, std::chrono::milliseconds(50), report);
    ASSERT_TRUE(built.Failed());
    EXPECT_EQ(built.Problem().Kind, c.Kind);
    EXPECT_NE(built.Problem().Describe().find(c.Text), std::string::npos) << built.Problem().Describe();
    EXPECT_EQ(launcher.Started.size(), c.Started ? 1u : 0u);
    if (c.Started) {
      // The bound given to BuildReplyPacket has to reach the launcher unchanged, and exactly once.
      EXPECT_EQ(launcher.Bounds, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(50)});
    }
  }
}

// Covers the reply directory in three states: missing with its parent there, which is made;
// missing together with its parent, which is refused; and a path taken by something that is not a
// directory, which is refused with the reason.
TEST(ReplyPacket, AMissingReplyDirectoryIsMadeOneLevel) {
  TPacketRun run;
  run.Batches.NewsCount = 1;
  test::WriteFile(run.Batches.NewsBatch, test::Rnews("one\n"));
  run.Config.ReplyDir = run.Dir.File("new reply dir");
  test::TRecordingLauncher launcher;
  MakesTheArchive(launcher);
  TReplyPacketReport report;
  EXPECT_TRUE(BuildReplyPacket(run.Batches, run.Config, launcher, kCompressBound, report).Ok());
  EXPECT_TRUE(std::filesystem::is_directory(run.Config.ReplyDir));
  EXPECT_EQ(launcher.Started.size(), 1u);

  // The successful build above moved the batch and REPLIES to a sent folder. Both are written
  // again so that the next failure comes from the directory and not from having nothing to pack.
  test::WriteFile(run.Batches.NewsBatch, test::Rnews("one\n"));
  test::WriteFile(run.Replies(), "RNEWS\tnews\tun\t1\n");
  // The parent "two" does not exist, so making this path would take two levels.
  run.Config.ReplyDir = run.Dir.File("two/levels");
  const TResult deep = BuildReplyPacket(run.Batches, run.Config, launcher, kCompressBound, report);
  ASSERT_TRUE(deep.Failed());
  EXPECT_EQ(deep.Problem().File, run.Config.ReplyDir);
  // The launcher is shared by all the builds in this test, so the 1 is the first build's start and
  // must not grow.
  EXPECT_EQ(launcher.Started.size(), 1u) << "nothing started";
  EXPECT_EQ(test::ReadFile(run.Replies()), "RNEWS\tnews\tun\t1\n") << "REPLIES as it was";

  // What stands in the reply directory's place is named.
  const struct {
    // Serves both as the trace label and as the name of the entry in the temporary directory, so
    // it has to match the names created below.
    const char* Name;
    const char* Text;
  } blocked[] = {
      {"a file", "Cannot make the reply directory: not a directory"},
      {"a link to nothing", "Cannot make the reply directory: a link to something that is not there"},
  };
  test::WriteFile(run.Dir.File("a file"), "");
  // The target "gone" is never created, which leaves a link that exists while what it points to
  // does not.
  std::filesystem::create_symlink(run.Dir.File("gone"), run.Dir.File("a link to nothing"));
  for (const auto& c : blocked) {
    SCOPED_TRACE(c.Name);
    run.Config.ReplyDir = run.Dir.File(c.Name);
    const TResult made = BuildReplyPacket(run.Batches, run.Config, launcher, kCompressBound, report);
    ASSERT_TRUE(made.Failed());
    EXPECT_EQ(made.Problem().Describe(), run.Config.ReplyDir + ": " + c.Text);
  }
  EXPECT_EQ(launcher.Started.size(), 1u) << "nothing started";
}

// An empty setting falls back to zip with -j alone, without the -q of the fixture.
TEST(ReplyPacket, AnEmptyCompressSettingRunsZipJ) {
  TPacketRun run;
  run.Batches.MailCount = 1;
  test::WriteFile(run.Batches.MailBatch, test::Rnews("one\n"));
  run.Config.CompressCommand = "";
  test::TRecordingLauncher launcher;
  MakesTheArchive(launcher);
  TReplyPacketReport report;
  EXPECT_TRUE(BuildReplyPacket(run.Batches, run.Config, launcher, kCompressBound, report).Ok());
  ASSERT_EQ(launcher.Started.size(), 1u);
  // Fixes the whole argument order: the command's words, the archive, REPLIES, then the batches.
  // There is no news batch on disk, so none is passed, and the archive path stays one word despite
  // the blank in it.
  EXPECT_EQ(launcher.Started[0],
            (std::vector<std::string>{"zip", "-j", run.Zip(), run.Replies(), run.Batches.MailBatch}));
}

// Goes the whole way from a written reply to the archive. The batches are filled by FinishReply
// instead of by hand, so this also shows that what it writes is counted and packed by
// BuildReplyPacket.
TEST(ReplyPacket, RealZipPacksRepliesAndBatches) {
  TPacketRun run;
  for (const TReplyKind kind : {TReplyKind::News, TReplyKind::Mail}) {
    const TReplyInfo reply(kind, run.Config.WorkDir);
    test::WriteFile(reply.HeaderFile,
                    kind == TReplyKind::News ? "Newsgroups: a.b\nSubject: s\n" : "To: x\nSubject: s\n");
    test::WriteFile(reply.EditFile, "body\n");
    // Run once for each kind, which puts one message in each batch and accounts for the two counts
    // of 1 at the end.
    ASSERT_TRUE(run.Batches.FinishReply(reply, run.Config).Ok());
  }
  TWaitingLauncher launcher;
  TReplyPacketReport report;
  const TResult built = BuildReplyPacket(run.Batches, run.Config, launcher, kCompressBound, report);
  ASSERT_TRUE(built.Ok()) << built.Problem().Describe();

  EXPECT_EQ(test::RunProgram({"unzip", "-Z1", run.Zip()}).Out, "REPLIES\nRNEWS.MSG\nRMAIL.MSG\n");
  EXPECT_EQ(test::RunProgram({"unzip", "-p", run.Zip(), "REPLIES"}).Out, "RNEWS\tnews\tun\t1\nRMAIL\tmail\tun\t1\n");
}

}  // namespace
}  // namespace tolvane
