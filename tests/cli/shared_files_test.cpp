// SPDX-License-Identifier: GPL-3.0-or-later
// Folders and batches shared by programs running at once: tolvane-packet
// saves beside a failing append, two saves at once, and saves after an
// append was killed part-way. The other program is a child process that
// appends through the same code, held at a chosen point by a pipe.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "byte_faults.h"
#include "common/append_file.h"
#include "common/signals.h"
#include "failing_calls.h"
#include "process.h"
#include "reply/batch.h"
#include "reply/batch_walk.h"
#include "reply/reply_info.h"
#include "store/group.h"
#include "temp_dir.h"

extern char** environ;

namespace tolvane {
namespace {

// Opens a folder as another program that saves into it would.
TResult OpenFolder(TAppendFile& folder, const std::string& path) {
  return folder.Open(path, TOLVANE_PROBLEM_TEXT("Problem",
                                                "The folder is in use: another program holds its lock. "
                                                "Nothing was written."));
}

// tolvane-packet started without waiting for it.
class TToolRun {
 public:
  explicit TToolRun(std::vector<std::string> args) {
    args.insert(args.begin(), TOLVANE_PACKET);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, Err_.File("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&Pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) Pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  // Its exit status (-1 when it did not exit by itself) and standard error.
  int Wait(std::string& err) {
    int status = 0;
    if (Pid_ < 0 || ::waitpid(Pid_, &status, 0) != Pid_) return -1;
    err = test::ReadFile(Err_.File("stderr"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  test::TTempDir Err_;
  pid_t Pid_ = -1;
};

// A child process that runs `append` and stops where it calls Pause():
// it tells the test and waits until the test lets it go on (or kills it).
class TPausedChild {
 public:
  explicit TPausedChild(const std::function<void(TPausedChild&)>& append) {
    if (::pipe(ToTest_) != 0 || ::pipe(ToChild_) != 0) return;
    Pid_ = ::fork();
    if (Pid_ == 0) {
      append(*this);
      ::_exit(0);
    }
    char byte = 0;
    Paused_ = ::read(ToTest_[0], &byte, 1) == 1;
  }
  ~TPausedChild() { Kill(); }
  TPausedChild(const TPausedChild&) = delete;
  TPausedChild& operator=(const TPausedChild&) = delete;

  // In the child: tells the test and waits to be let go.
  void Pause() {
    char byte = 'p';
    if (::write(ToTest_[1], &byte, 1) != 1 || ::read(ToChild_[0], &byte, 1) != 1) ::_exit(2);
  }
  [[nodiscard]] bool Paused() const { return Paused_; }
  // Lets the child go on and waits for it to end.
  void Resume() {
    const char byte = 'g';
    if (::write(ToChild_[1], &byte, 1) == 1) ::waitpid(std::exchange(Pid_, -1), nullptr, 0);
  }
  // Ends the child where it stands, as kill -9 does.
  void Kill() {
    if (Pid_ <= 0) return;
    ::kill(Pid_, SIGKILL);
    ::waitpid(std::exchange(Pid_, -1), nullptr, 0);
  }

 private:
  int ToTest_[2] = {-1, -1};
  int ToChild_[2] = {-1, -1};
  pid_t Pid_ = -1;
  bool Paused_ = false;
};

// A packet of one area whose one article is `body` under a short header.
struct TPacket {
  explicit TPacket(const std::string& body) {
    test::WriteFile(Dir.File("AREAS"), "0000001\tnews.tea\tun\n");
    test::WriteFile(Dir.File("0000001.MSG"), "#! rnews 1\nFrom: Ann\nSubject: Tea\n\n" + body);
  }
  [[nodiscard]] std::string Areas() const { return Dir.File("AREAS"); }
  [[nodiscard]] std::string Folder() const { return Dir.File("saved.mbx"); }

  test::TTempDir Dir;
};

// The articles of the folder as read back: each one's body line count.
std::vector<std::int32_t> FolderLines(const std::string& folder) {
  TGroup area;
  area.MakeFolder(folder);
  EXPECT_TRUE(area.LoadArticles().Ok());
  std::vector<std::int32_t> lines;
  for (const TArticle& article : area.Articles) lines.push_back(article.Lines);
  return lines;
}

// A save that fails (the file-size limit stops it) takes back only its own
// entry: a save that came meanwhile waited for the lock and is kept. Without
// the lock the failing save cut the folder back over the other one.
TEST(SharedFiles, AFailedSaveKeepsTheEntryOfASaveThatCameMeanwhile) {
  const TPacket packet("Steep it.\n");
  const std::string before = "From a Thu Jan  1 00:00:00 1970\nSubject: old\n\nold\n";
  test::WriteFile(packet.Folder(), before);
  TPausedChild failing([&](TPausedChild& self) {
    IgnoreFileSizeSignal();
    const rlimit limit{before.size() + 100000, before.size() + 100000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    TAppendFile folder;
    if (OpenFolder(folder, packet.Folder()).Failed()) ::_exit(3);
    folder.Write("From big Thu Jan  1 00:00:00 1970\n\n" + std::string(400000, 'x') + "\n");
    self.Pause();  // written in part, the rest to come
    if (folder.Commit(false).Ok()) ::_exit(4);
  });
  ASSERT_TRUE(failing.Paused());
  TToolRun saver({"save", packet.Areas(), "news.tea", "0", "--to", packet.Folder()});
  ::usleep(300000);  // the saver meets the lock
  failing.Resume();
  std::string err;
  EXPECT_EQ(saver.Wait(err), 0) << err;
  const std::string folder = test::ReadFile(packet.Folder());
  EXPECT_TRUE(folder.starts_with(before));
  EXPECT_NE(folder.find("Subject: Tea\n\nSteep it.\n", before.size()), std::string::npos) << folder.substr(0, 200);
  EXPECT_EQ(FolderLines(packet.Folder()).size(), 2u);
}

// A slow saver writes a 5 MB entry in pieces while tolvane-packet saves a
// 5 MB article into the same folder: both entries come out whole, where
// their 256 KiB writes once interleaved.
TEST(SharedFiles, SavesAtOnceGiveWholeEntries) {
  std::string body;
  for (int i = 0; i < 65536; ++i) body += "line " + std::to_string(i % 10000) + " of a long article....\n";
  const TPacket packet(body);
  TPausedChild slow([&](TPausedChild& self) {
    TAppendFile folder;
    if (OpenFolder(folder, packet.Folder()).Failed()) ::_exit(3);
    folder.Write("From slow Thu Jan  1 00:00:00 1970\nSubject: slow\n\n");
    constexpr std::size_t kPiece = 256 * 1024;
    for (std::size_t at = 0; at < body.size(); at += kPiece) {
      folder.Write(body.substr(at, kPiece));
      if (at == 0) self.Pause();
      ::usleep(10000);
    }
    if (folder.Commit(false).Failed()) ::_exit(4);
  });
  ASSERT_TRUE(slow.Paused());
  TToolRun saver({"save", packet.Areas(), "news.tea", "0", "--to", packet.Folder()});
  ::usleep(100000);  // the saver meets the lock
  slow.Resume();
  std::string err;
  ASSERT_EQ(saver.Wait(err), 0) << err;
  EXPECT_EQ(FolderLines(packet.Folder()), std::vector<std::int32_t>(2, 65536));
}

// A save killed in the middle leaves a last entry without its line feed:
// the next save ends it first, so its own article reads back.
TEST(SharedFiles, AnEntryCutByAKillGetsItsLineFeedBeforeTheNextSave) {
  const TPacket packet("Steep it.\n");
  const std::string cut = "From big Thu Jan  1 00:00:00 1970\nSubject: cut\n\n" + std::string(300000, 'x');
  {
    TPausedChild killed([&](TPausedChild& self) {
      TAppendFile folder;
      if (OpenFolder(folder, packet.Folder()).Failed()) ::_exit(3);
      folder.Write(cut);  // more than the writer buffers: it reaches the file at once
      self.Pause();
    });
    ASSERT_TRUE(killed.Paused());
    killed.Kill();
  }
  ASSERT_TRUE(test::ReadFile(packet.Folder()) == cut) << "the killed save left its entry without a line feed";
  TToolRun saver({"save", packet.Areas(), "news.tea", "0", "--to", packet.Folder()});
  std::string err;
  ASSERT_EQ(saver.Wait(err), 0) << err;
  const std::string folder = test::ReadFile(packet.Folder());
  EXPECT_EQ(folder.compare(0, cut.size() + 1, cut + "\n"), 0);
  EXPECT_EQ(FolderLines(packet.Folder()).size(), 2u) << "the saved article is found";
}

// A reply append killed in the middle leaves a batch whose last message
// runs past its end: the next reply cuts it back to its last whole
// message, keeps the cut bytes in RNEWS.MSG.cut (added to, never replaced)
// and tells the user.
TEST(SharedFiles, ABatchCutByAKillIsMendedAndItsCutTailKept) {
  test::TTempDir dir;
  Settings config;
  config.WorkDir = dir.Path();
  TBatchInfo batches;
  batches.SetBatchPaths(config);
  const std::string earlier = "#! rnews 25\nNewsgroups: a.b\n\nearlier\n";
  std::string kept;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    const std::string cut =
        "#! rnews 400000\nNewsgroups: a.b\nSubject: cut " + std::to_string(round) + "\n\n" + std::string(300000, 'c');
    if (round == 1) test::WriteFile(batches.NewsBatch, earlier);
    const std::string whole = test::ReadFile(batches.NewsBatch);
    {
      TPausedChild killed([&](TPausedChild& self) {
        TAppendFile batch;
        if (batch
                .Open(batches.NewsBatch,
                      TOLVANE_PROBLEM_TEXT("Problem",
                                           "The batch is in use: another program holds its lock. Nothing was written."))
                .Failed())
          ::_exit(3);
        batch.Write(cut);
        self.Pause();
      });
      ASSERT_TRUE(killed.Paused());
      killed.Kill();
    }
    const std::string& left = cut;  // written whole, its count promising more
    ASSERT_TRUE(test::ReadFile(batches.NewsBatch) == whole + left);

    const TReplyInfo reply(TReplyKind::News, dir.Path());
    test::WriteFile(reply.HeaderFile, "Newsgroups: a.b\nSubject: after\n");
    test::WriteFile(reply.EditFile, "answer\n");
    const TResultOf<TProblemText> finished = batches.FinishReply(reply, config);
    ASSERT_TRUE(finished.Ok()) << finished.Problem().Describe();
    EXPECT_NE(finished.Value().English().find(batches.NewsBatch + ".cut"), std::string::npos)
        << finished.Value().English();
    const TBatchWalk walk = WalkBatchBytes(test::ReadFile(batches.NewsBatch));
    EXPECT_FALSE(walk.Cut());
    EXPECT_EQ(walk.Messages, static_cast<std::uint64_t>(1 + round));
    kept += left;
    const std::string cutFile = test::ReadFile(batches.NewsBatch + ".cut");
    EXPECT_TRUE(cutFile == kept) << "the cut bytes kept, added to; " << cutFile.size() << " bytes";
  }
}

// A save whose write fails and whose roll-back cannot cut the folder (every
// ftruncate fails, through strace) says both.
TEST(SharedFiles, ARollBackThatFailsIsTold) {
  const TPacket packet("Steep it.\n" + std::string(400000, 'x') + "\n");
  const std::string before = "From a Thu Jan  1 00:00:00 1970\nSubject: old\n\nold\n";
  test::WriteFile(packet.Folder(), before);
  // The limit is inherited by strace and the tool; each ignores SIGXFSZ.
  std::optional<test::TProgramRun> run;
  {
    const test::TFileSizeLimit limit(before.size() + 100000);
    run = test::RunWithFailingCall({TOLVANE_PACKET, "save", packet.Areas(), "news.tea", "0", "--to", packet.Folder()},
                                   "ftruncate", "EIO");
  }
  if (!run) GTEST_SKIP() << "strace cannot make a system call fail here";
  EXPECT_EQ(run->Status, 1);
  EXPECT_NE(run->Err.find("File too large; the file could not be cut back to its old length: Input/output error"),
            std::string::npos)
      << run->Err;
}

}  // namespace
}  // namespace tolvane
