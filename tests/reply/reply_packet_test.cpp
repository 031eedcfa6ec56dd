// The reply packet: the REPLIES rows, the compress command's arguments, the
// failures that keep the program open, and a packet built by the real zip.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "app/settings.h"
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
  TPacketRun() {
    Config.WorkDir = Dir.File("work");
    Config.ReplyDir = Dir.File("reply dir");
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

TEST(ReplyPacket, RepliesRowsAndCommand) {
  struct TCase {
    const char* Name;
    int News, Mail;
    std::optional<std::string> Earlier;  // REPLIES left by an earlier run
    std::optional<std::string> Replies;  // afterwards; none when there is no file
    bool WithNews, WithMail;             // batches on the command line
  };
  const std::string newsLine = "RNEWS\tnews\tun\t2\n";
  const std::string mailLine = "RMAIL\tmail\tun\t3\n";
  const std::string oldLines = "RNEWS\tnews\tun\t9\nRMAIL\tmail\tun\t7\n";
  const std::vector<TCase> cases = {
      {"news only replaces an earlier file", 2, 0, oldLines, newsLine, true, false},
      {"mail only replaces the earlier mail line", 0, 3, oldLines, "RNEWS\tnews\tun\t9\n" + mailLine, false, true},
      {"mail only follows earlier news lines", 0, 3, "RNEWS\tnews\tun\t9\n", "RNEWS\tnews\tun\t9\n" + mailLine, false,
       true},
      {"an earlier last line without a line feed gets one", 0, 3, "RNEWS\tnews\tun\t9",
       "RNEWS\tnews\tun\t9\n" + mailLine, false, true},
      {"an earlier mail line keeps its place, a second one goes", 0, 3,
       "RMAIL\tmail\tun\t7\nRNEWS\tnews\tun\t9\nRMAIL\tmail\tun\t1", mailLine + "RNEWS\tnews\tun\t9\n", false, true},
      {"a line that only begins like the mail batch stays", 0, 3, "RMAILX\tmail\tun\t1\n",
       "RMAILX\tmail\tun\t1\n" + mailLine, false, true},
      {"mail only without an earlier file", 0, 3, std::nullopt, mailLine, false, true},
      {"news and mail", 2, 3, oldLines, newsLine + mailLine, true, true},
      {"no replies leave REPLIES untouched", 0, 0, oldLines, oldLines, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPacketRun run;
    run.Batches.NewsCount = c.News;
    run.Batches.MailCount = c.Mail;
    if (c.Earlier) test::WriteFile(run.Replies(), *c.Earlier);
    test::TRecordingLauncher launcher;
    EXPECT_TRUE(BuildReplyPacket(run.Batches, run.Config, launcher).Ok());

    EXPECT_EQ(FileExists(run.Replies()), c.Replies.has_value());
    if (c.Replies && FileExists(run.Replies())) {
      EXPECT_EQ(test::ReadFile(run.Replies()), *c.Replies);
    }
    if (c.News == 0 && c.Mail == 0) {
      EXPECT_TRUE(launcher.Started.empty());
      continue;
    }
    std::vector<std::string> argv = {"zip", "-j", "-q", run.Zip(), run.Replies()};
    if (c.WithNews) argv.push_back(run.Dir.File("work/RNEWS.MSG"));
    if (c.WithMail) argv.push_back(run.Dir.File("work/RMAIL.MSG"));
    EXPECT_EQ(launcher.Started, std::vector<std::vector<std::string>>{argv});
  }
}

TEST(ReplyPacket, AMissingReplyDirectoryIsMadeOneLevel) {
  TPacketRun run;
  run.Batches.NewsCount = 1;
  run.Config.ReplyDir = run.Dir.File("new reply dir");
  test::TRecordingLauncher launcher;
  EXPECT_TRUE(BuildReplyPacket(run.Batches, run.Config, launcher).Ok());
  EXPECT_TRUE(std::filesystem::is_directory(run.Config.ReplyDir));
  EXPECT_EQ(launcher.Started.size(), 1u);

  run.Config.ReplyDir = run.Dir.File("two/levels");
  const TResult deep = BuildReplyPacket(run.Batches, run.Config, launcher);
  ASSERT_TRUE(deep.Failed());
  EXPECT_EQ(deep.Problem().File, run.Config.ReplyDir);
  EXPECT_EQ(launcher.Started.size(), 1u) << "nothing started";
  EXPECT_EQ(test::ReadFile(run.Replies()), "RNEWS\tnews\tun\t1\n") << "REPLIES as it was";

  // What stands in the reply directory's place is named.
  const struct {
    const char* Name;
    const char* Text;
  } blocked[] = {
      {"a file", "Cannot make the reply directory: not a directory"},
      {"a link to nothing", "Cannot make the reply directory: a link to something that is not there"},
  };
  test::WriteFile(run.Dir.File("a file"), "");
  std::filesystem::create_symlink(run.Dir.File("gone"), run.Dir.File("a link to nothing"));
  for (const auto& c : blocked) {
    SCOPED_TRACE(c.Name);
    run.Config.ReplyDir = run.Dir.File(c.Name);
    const TResult made = BuildReplyPacket(run.Batches, run.Config, launcher);
    ASSERT_TRUE(made.Failed());
    EXPECT_EQ(made.Problem().Describe(), run.Config.ReplyDir + ": " + c.Text);
  }
  EXPECT_EQ(launcher.Started.size(), 1u) << "nothing started";
}

TEST(ReplyPacket, FailuresLeaveRepliesAsItWas) {
  {
    TPacketRun run;
    run.Batches.NewsCount = 1;
    run.Config.WorkDir = run.Dir.File("missing");
    test::TRecordingLauncher launcher;
    EXPECT_TRUE(BuildReplyPacket(run.Batches, run.Config, launcher).Failed()) << "REPLIES cannot be written";
    EXPECT_TRUE(launcher.Started.empty());
  }
  {
    TPacketRun run;
    run.Batches.MailCount = 1;
    run.Config.CompressCommand = "";
    test::TRecordingLauncher launcher;
    EXPECT_TRUE(BuildReplyPacket(run.Batches, run.Config, launcher).Ok()) << "no compress command: zip -j";
    ASSERT_EQ(launcher.Started.size(), 1u);
    EXPECT_EQ(std::vector<std::string>(launcher.Started[0].begin(), launcher.Started[0].begin() + 3),
              (std::vector<std::string>{"zip", "-j", JoinPath(run.Config.ReplyDir, "REPLY.ZIP")}));
  }
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "with an earlier REPLIES" : "without an earlier REPLIES");
    TPacketRun run;
    run.Batches.MailCount = 1;
    if (earlier) test::WriteFile(run.Replies(), "RNEWS\tnews\tun\t4\n");
    test::TRecordingLauncher launcher;
    launcher.Failure = TProblem{TProblemKind::NotStarted, "zip", 0, "cannot start"};
    EXPECT_TRUE(BuildReplyPacket(run.Batches, run.Config, launcher).Failed()) << "the command cannot start";
    EXPECT_EQ(FileExists(run.Replies()), earlier);
    if (earlier && FileExists(run.Replies())) {
      EXPECT_EQ(test::ReadFile(run.Replies()), "RNEWS\tnews\tun\t4\n");
    }

    launcher.Failure = TResult();
    EXPECT_TRUE(BuildReplyPacket(run.Batches, run.Config, launcher).Ok()) << "trying again";
    EXPECT_EQ(test::ReadFile(run.Replies()),
              std::string(earlier ? "RNEWS\tnews\tun\t4\n" : "") + "RMAIL\tmail\tun\t1\n");
  }
}

// Runs the program and waits for it; a problem when it does not exit with 0.
class TWaitingLauncher : public TLauncher {
 public:
  TResult Start(const std::vector<std::string>& argv) override {
    const test::TProgramRun run = test::RunProgram(argv);
    if (run.Status != 0) return TProblem{TProblemKind::NotStarted, argv[0], 0, "did not finish cleanly: " + run.Err};
    return {};
  }
  TResult StartAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds /*bound*/,
                       int& exitStatus) override {
    exitStatus = test::RunProgram(argv).Status;
    return {};
  }
};

TEST(ReplyPacket, RealZipPacksRepliesAndBatches) {
  TPacketRun run;
  for (const TReplyKind kind : {TReplyKind::News, TReplyKind::Mail}) {
    const TReplyInfo reply(kind, run.Config.WorkDir);
    test::WriteFile(reply.HeaderFile,
                    kind == TReplyKind::News ? "Newsgroups: a.b\nSubject: s\n" : "To: x\nSubject: s\n");
    test::WriteFile(reply.EditFile, "body\n");
    ASSERT_TRUE(run.Batches.FinishReply(reply, run.Config).Ok());
  }
  TWaitingLauncher launcher;
  const TResult built = BuildReplyPacket(run.Batches, run.Config, launcher);
  ASSERT_TRUE(built.Ok()) << built.Problem().Describe();

  EXPECT_EQ(test::RunProgram({"unzip", "-Z1", run.Zip()}).Out, "REPLIES\nRNEWS.MSG\nRMAIL.MSG\n");
  EXPECT_EQ(test::RunProgram({"unzip", "-p", run.Zip(), "REPLIES"}).Out, "RNEWS\tnews\tun\t1\nRMAIL\tmail\tun\t1\n");
}

}  // namespace
}  // namespace tolvane
