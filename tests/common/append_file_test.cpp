// SPDX-License-Identifier: GPL-3.0-or-later
// Appending to a shared file: the locks another program holds are waited
// for and then told as busy, and a failed entry takes back only its own
// bytes. The other program is a child process holding the lock.
#include "common/append_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "temp_dir.h"

namespace tolvane {
namespace {

using std::chrono::milliseconds;

enum class TLockKind { Fcntl, Flock };

// A child process that holds one kind of lock on a file, as a mail client
// does, until it is let go (or dies with the test).
class TLockHolder {
 public:
  TLockHolder(const std::string& path, TLockKind kind, milliseconds holdFor) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    Pid_ = ::fork();
    if (Pid_ == 0) {
      ::close(ready[0]);
      const int fd = ::open(path.c_str(), O_RDWR);
      struct flock whole {};
      whole.l_type = F_WRLCK;
      whole.l_whence = SEEK_SET;
      const bool locked = kind == TLockKind::Fcntl ? ::fcntl(fd, F_SETLK, &whole) == 0 : ::flock(fd, LOCK_EX) == 0;
      const char byte = locked ? 'y' : 'n';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
      ::usleep(static_cast<useconds_t>(holdFor.count() * 1000));
      ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 'n';
    Locked_ = ::read(ready[0], &byte, 1) == 1 && byte == 'y';
    ::close(ready[0]);
  }
  ~TLockHolder() {
    if (Pid_ <= 0) return;
    ::kill(Pid_, SIGKILL);
    ::waitpid(Pid_, nullptr, 0);
  }
  TLockHolder(const TLockHolder&) = delete;
  TLockHolder& operator=(const TLockHolder&) = delete;

  [[nodiscard]] bool Locked() const { return Locked_; }

 private:
  pid_t Pid_ = -1;
  bool Locked_ = false;
};

TEST(AppendFile, ALockAnotherProgramHoldsIsWaitedForThenToldAsBusy) {
  for (const TLockKind kind : {TLockKind::Fcntl, TLockKind::Flock}) {
    SCOPED_TRACE(kind == TLockKind::Fcntl ? "fcntl lock" : "flock");
    test::TTempDir dir;
    const std::string path = dir.File("saved.mbx");
    test::WriteFile(path, "From a\n\nold\n");
    {
      const TLockHolder holder(path, kind, milliseconds(60000));
      ASSERT_TRUE(holder.Locked());
      TAppendFile folder;
      const TResult opened = folder.Open(
          path,
          TOLVANE_PROBLEM_TEXT("Problem", "The folder is in use: another program holds its lock. Nothing was written."),
          milliseconds(200));
      ASSERT_TRUE(opened.Failed());
      EXPECT_EQ(opened.Problem().Kind, TProblemKind::Busy);
      EXPECT_EQ(opened.Problem().Text, "The folder is in use: another program holds its lock. Nothing was written.");
    }
    {
      // Let go within the wait: the entry goes in.
      const TLockHolder holder(path, kind, milliseconds(300));
      ASSERT_TRUE(holder.Locked());
      TAppendFile folder;
      ASSERT_TRUE(
          folder
              .Open(path,
                    TOLVANE_PROBLEM_TEXT("Problem",
                                         "The folder is in use: another program holds its lock. Nothing was written."),
                    milliseconds(10000))
              .Ok());
      folder.Write("From b\n\nnew\n");
      ASSERT_TRUE(folder.Commit(false).Ok());
    }
    EXPECT_EQ(test::ReadFile(path), "From a\n\nold\nFrom b\n\nnew\n");
  }
}

// A program that writes without taking the locks adds bytes behind a
// failing entry: the roll-back leaves them and says it did not cut.
TEST(AppendFile, ARollBackTakesBackOnlyItsOwnBytes) {
  test::TTempDir dir;
  const std::string path = dir.File("saved.mbx");
  const std::string before = "From a\n\nold\n";
  const std::string entry(300000, 'e');  // more than the writer buffers
  {
    test::WriteFile(path, before);
    TAppendFile folder;
    ASSERT_TRUE(
        folder
            .Open(path, TOLVANE_PROBLEM_TEXT(
                            "Problem", "The folder is in use: another program holds its lock. Nothing was written."))
            .Ok());
    folder.Write(entry);
    folder.Rollback();
    EXPECT_EQ(test::ReadFile(path), before) << "its own bytes alone are cut";
  }
  {
    TAppendFile folder;
    ASSERT_TRUE(
        folder
            .Open(path, TOLVANE_PROBLEM_TEXT(
                            "Problem", "The folder is in use: another program holds its lock. Nothing was written."))
            .Ok());
    folder.Write(entry);
    const int other = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_EQ(::write(other, "From other\n", 11), 11);
    ::close(other);
    folder.Rollback();
    EXPECT_EQ(test::ReadFile(path), before + entry + "From other\n") << "nothing of the other program's is cut";
  }
}

}  // namespace
}  // namespace tolvane
