// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the program of a command setting: its words, then each argument
// whole; an empty setting starts nothing and says which setting it is; the
// waiting start passes its bound and answers the program's exit status.
#include "platform/start_command.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "recording_launcher.h"

namespace tolvane {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(StartCommand, TheSettingsWordsThenEachArgumentWhole) {
  test::TRecordingLauncher launcher;
  ASSERT_TRUE(StartCommand(launcher, "\"/opt/My View/less\" -R", TOLVANE_PROBLEM_TEXT("Problem", "viewer"),
                           {"/a dir/message.tmp"})
                  .Ok());
  int status = -1;
  launcher.ExitStatus = 12;
  ASSERT_TRUE(RunCommand(launcher, "zip -j", TOLVANE_PROBLEM_TEXT("Problem", "compress command"),
                         {"/r d/REPLY.ZIP", "REPLIES"}, seconds(60), nullptr, status)
                  .Ok());
  EXPECT_EQ(status, 12);
  const std::vector<std::vector<std::string>> expected = {{"/opt/My View/less", "-R", "/a dir/message.tmp"},
                                                          {"zip", "-j", "/r d/REPLY.ZIP", "REPLIES"}};
  EXPECT_EQ(launcher.Started, expected);
  EXPECT_EQ(launcher.Bounds, std::vector<milliseconds>{seconds(60)});

  // What the launcher says comes back as it is, and a failed wait leaves the status alone.
  launcher.Failure = TProblem{TProblemKind::NotFinished, "", 0, "did not finish"};
  EXPECT_EQ(StartCommand(launcher, "less", TOLVANE_PROBLEM_TEXT("Problem", "viewer"), {"m"}).Problem().Kind,
            TProblemKind::NotFinished);
  status = -1;
  EXPECT_EQ(RunCommand(launcher, "zip", TOLVANE_PROBLEM_TEXT("Problem", "compress command"), {}, milliseconds(5),
                       nullptr, status)
                .Problem()
                .Text,
            "did not finish");
  EXPECT_EQ(status, -1);
}

TEST(StartCommand, AnEmptySettingStartsNothingAndNamesItself) {
  for (const char* setting : {"", "  \t ", "''", "\"\" -w"}) {
    SCOPED_TRACE(setting);
    test::TRecordingLauncher launcher;
    const TResult started = StartCommand(launcher, setting, TOLVANE_PROBLEM_TEXT("Problem", "editor"), {"edit.tmp"});
    ASSERT_TRUE(started.Failed());
    EXPECT_EQ(started.Problem().Kind, TProblemKind::NotSet);
    EXPECT_EQ(started.Problem().Text, "No editor is set; choose one in Preferences");
    int status = -1;
    EXPECT_EQ(RunCommand(launcher, setting, TOLVANE_PROBLEM_TEXT("Problem", "compress command"), {"x"}, seconds(1),
                         nullptr, status)
                  .Problem()
                  .Text,
              "No compress command is set; choose one in Preferences");
    EXPECT_EQ(CheckCommandSet(setting, TOLVANE_PROBLEM_TEXT("Problem", "viewer")).Problem().Kind, TProblemKind::NotSet);
    EXPECT_TRUE(launcher.Started.empty()) << "the file itself must never be started";
  }
  EXPECT_TRUE(CheckCommandSet("sensible-editor", TOLVANE_PROBLEM_TEXT("Problem", "editor")).Ok());
}

// A quote that never closes would run the last word on unseen ("zip -jm \""
// packed into a hidden ".zip" in the current directory): refused, named.
TEST(StartCommand, AQuoteThatNeverClosesStartsNothing) {
  for (const auto& [setting, at] : {std::pair{"zip -jm \"", 9}, std::pair{"'my editor -w", 1},
                                    std::pair{"\"a\" 'b'\"", 8}, std::pair{"x \"it's\" '", 10}}) {
    SCOPED_TRACE(setting);
    test::TRecordingLauncher launcher;
    int status = -1;
    const TResult run = RunCommand(launcher, setting, TOLVANE_PROBLEM_TEXT("Problem", "compress command"),
                                   {"REPLY.ZIP"}, seconds(1), nullptr, status);
    ASSERT_TRUE(run.Failed());
    EXPECT_EQ(run.Problem().Kind, TProblemKind::Refused);
    EXPECT_NE(run.Problem().Text.find("The compress command has a quote"), std::string::npos) << run.Problem().Text;
    EXPECT_NE(run.Problem().Text.find("at character " + std::to_string(at) + " that is never closed"),
              std::string::npos)
        << run.Problem().Text;
    EXPECT_TRUE(StartCommand(launcher, setting, TOLVANE_PROBLEM_TEXT("Problem", "editor"), {"e"}).Failed());
    EXPECT_TRUE(launcher.Started.empty());
  }
  EXPECT_TRUE(CheckCommandSet("sh -c 'echo \"it is\"'", TOLVANE_PROBLEM_TEXT("Problem", "viewer")).Ok())
      << "quotes of the other kind inside";
}

}  // namespace
}  // namespace tolvane
