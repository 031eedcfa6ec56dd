// SPDX-License-Identifier: GPL-3.0-or-later
// Starting programs: every argument reaches the program whole, with no
// shell in between; a program that cannot start is a problem naming it; a
// program waited for gives its exit status, or is left running past the
// bound or when its wait is cancelled.
#include "ui/qt_launcher.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <QtTest/QTest>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"

namespace tolvane {
namespace {

TEST(QtLauncher, PassesEveryArgumentWholeWithoutAShell) {
  test::TTempDir dir;
  // Each would mean something else to a shell: blanks, a separator, quotes, expansions.
  const std::vector<std::string> names = {"a b", "c;touch d", "'e'", "$HOME", "*"};
  std::vector<std::string> argv = {"touch"};
  for (const std::string& name : names) argv.push_back(dir.File(name));

  TQtLauncher launcher;
  const TResult result = launcher.Start(argv);
  ASSERT_TRUE(result.Ok()) << result.Problem().Describe();

  const auto made = [&] {
    for (const std::string& name : names) {
      if (!std::filesystem::exists(dir.File(name))) return false;
    }
    return true;
  };
  EXPECT_TRUE(QTest::qWaitFor(made, 10000));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, names.size());  // "touch d" was a name, not a command
}

TEST(QtLauncher, ProgramsThatCannotStart) {
  test::TTempDir dir;
  test::WriteFile(dir.File("not-executable"), "#!/bin/sh\n");
  struct TCase {
    const char* Name;
    std::vector<std::string> Argv;
    TProblemKind Kind;
    std::string Named;  // the text must name this
  };
  const std::vector<TCase> cases = {
      {"not found", {"tolvane-no-such-editor", "edit.tmp"}, TProblemKind::NotStarted, "\"tolvane-no-such-editor\""},
      {"not executable",
       {dir.File("not-executable")},
       TProblemKind::NotStarted,
       "\"" + dir.File("not-executable") + "\""},
      {"no program", {}, TProblemKind::NotSet, ""},
      {"empty program", {"", "edit.tmp"}, TProblemKind::NotSet, ""},
  };
  TQtLauncher launcher;
  for (const TCase& c : cases) {
    for (const bool wait : {false, true}) {
      SCOPED_TRACE(std::string(c.Name) + (wait ? ", waited for" : ""));
      [&] {  // a failed ASSERT ends this row only
        int status = -1;
        const TResult result =
            wait ? launcher.StartAndWait(c.Argv, std::chrono::seconds(10), nullptr, status) : launcher.Start(c.Argv);
        ASSERT_TRUE(result.Failed());
        EXPECT_EQ(result.Problem().Kind, c.Kind);
        EXPECT_FALSE(result.Problem().Text.empty());
        EXPECT_NE(result.Problem().Describe().find(c.Named), std::string::npos) << result.Problem().Describe();
        EXPECT_EQ(status, -1);
      }();
    }
  }
}

TEST(QtLauncher, AProgramWaitedForGivesItsExitStatus) {
  test::TTempDir dir;
  // The arguments arrive whole; standard input is empty, so reading it ends at once.
  const std::vector<std::string> argv = {"sh", "-c",        "cat > \"$2\"; printf %s \"$1\" >> \"$2\"; exit 3",
                                         "sh", "a b;$HOME", dir.File("out")};
  TQtLauncher launcher;
  int status = -1;
  const TResult result = launcher.StartAndWait(argv, std::chrono::seconds(60), nullptr, status);
  ASSERT_TRUE(result.Ok()) << result.Problem().Describe();
  EXPECT_EQ(status, 3);
  EXPECT_EQ(test::ReadFile(dir.File("out")), "a b;$HOME");
}

TEST(QtLauncher, AProgramPastItsBoundCancelledOrKilledHasNoStatus) {
  test::TTempDir dir;
  struct TCase {
    const char* Name;
    std::string Script;  // writes its process number to $1 (whole or not at all), then lasts or dies
    std::chrono::milliseconds Bound;
    TProblemKind Kind;
    std::string Text;  // the problem's text must hold this
  };
  const std::string pid = "echo $$ > \"$1.new\" && mv \"$1.new\" \"$1\"; ";
  const std::vector<TCase> cases = {
      {"past its bound", pid + "exec sleep 60", std::chrono::seconds(1), TProblemKind::StillRunning,
       "has not finished within 1 second; it is left running"},
      {"killed", pid + "kill -9 $$", std::chrono::seconds(60), TProblemKind::NotFinished, "ended abnormally"},
      {"its wait cancelled", pid + "exec sleep 60", std::chrono::seconds(60), TProblemKind::Cancelled,
       "was cancelled; it is left running"},
  };
  TQtLauncher launcher;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string pidFile = dir.File(std::string(c.Name) + ".pid");
    // The wait is cancelled from another thread once the program runs.
    TCancelFlag cancel;
    std::thread canceller;
    if (c.Kind == TProblemKind::Cancelled) {
      canceller = std::thread([&] {
        for (int i = 0; i < 400 && !std::filesystem::exists(pidFile); ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        cancel.Cancel();
      });
    }
    int status = -1;
    const TResult result = launcher.StartAndWait({"sh", "-c", c.Script, "sh", pidFile}, c.Bound, &cancel, status);
    if (canceller.joinable()) canceller.join();
    ASSERT_TRUE(result.Failed());
    EXPECT_EQ(result.Problem().Kind, c.Kind);
    EXPECT_NE(result.Problem().Text.find(c.Text), std::string::npos) << result.Problem().Text;
    EXPECT_EQ(status, -1);
    // (A machine too busy to start the shell within the bound leaves no
    // number.)
    if (!std::filesystem::exists(pidFile)) continue;
    const pid_t child = std::stoi(test::ReadFile(pidFile));
    if (c.Kind == TProblemKind::StillRunning || c.Kind == TProblemKind::Cancelled) {
      // Left running: a packer stopped half-way would leave its work in pieces.
      EXPECT_EQ(::kill(child, 0), 0);
      ::kill(child, SIGKILL);
      int ignored = 0;
      ::waitpid(child, &ignored, 0);
    } else {
      // Reaped: no process is left with its number.
      EXPECT_EQ(::kill(child, 0), -1);
      EXPECT_EQ(errno, ESRCH);
    }
  }
}

}  // namespace
}  // namespace tolvane
