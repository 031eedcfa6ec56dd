// SPDX-License-Identifier: GPL-3.0-or-later
// The directories of a run: every missing level of the working directory
// made, a relative one under the start-up directory, and each failure told
// with the directory it concerns.
#include "app/run_directories.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/directories.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;

// Puts the current directory back when a test changed it.
class TKeepCurrentDirectory {
 public:
  TKeepCurrentDirectory() : Saved_(fs::current_path()) {}
  ~TKeepCurrentDirectory() { fs::current_path(Saved_); }
  TKeepCurrentDirectory(const TKeepCurrentDirectory&) = delete;
  TKeepCurrentDirectory& operator=(const TKeepCurrentDirectory&) = delete;

 private:
  fs::path Saved_;
};

TEST(MakeDirectories, MakesEveryMissingLevelAndNamesTheOneInTheWay) {
  struct TCase {
    const char* Path;   // under the test's directory, which holds a file "file"
    const char* Error;  // "" when it must work; else the end of the problem's text
  };
  const std::vector<TCase> cases = {
      {"a/b/c", ""},
      {"a/b/c", ""},  // all there already
      {"d//e/", ""},
      {"a/./f/../g", ""},
      {"file", "Cannot make it: not a directory"},
      {"file/x/y", "/file: not a directory"},
  };
  test::TTempDir dir;
  test::WriteFile(dir.File("file"), "x");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const std::string path = dir.File(c.Path);
    const TResult made = MakeDirectories(path, TOLVANE_PROBLEM_TEXT("Problem", "Cannot make it"));
    if (*c.Error == '\0') {
      ASSERT_TRUE(made.Ok()) << made.Problem().Describe();
      EXPECT_TRUE(IsDirectory(path));
    } else {
      ASSERT_TRUE(made.Failed());
      EXPECT_EQ(made.Problem().Kind, TProblemKind::CannotWrite);
      EXPECT_EQ(made.Problem().File, path);
      EXPECT_TRUE(made.Problem().Text.ends_with(c.Error)) << made.Problem().Text;
      EXPECT_FALSE(IsDirectory(path));
    }
  }
  // New levels are the user's alone; the umask only takes bits away.
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("a/b").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0U);
}

TEST(RunDirectories, ARelativeWorkingDirectoryIsMadeUnderTheStartupDirectory) {
  const TKeepCurrentDirectory keep;
  test::TTempDir dir;
  Settings settings;
  settings.StartupDir = dir.Path();
  settings.WorkDir = "run/work";
  const TResult entered = EnterRunDirectories(settings);
  ASSERT_TRUE(entered.Ok()) << entered.Problem().Describe();
  EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.Path()));
  EXPECT_TRUE(IsDirectory(dir.File("run/work")));

  // No directories set: the default working and reply directories, every
  // level made.
  Settings defaults;
  defaults.DataDir = dir.File("home/.local/share/tolvane");
  defaults.WorkDir = DefaultWorkDir(defaults);
  ASSERT_TRUE(EnterRunDirectories(defaults).Ok());
  for (const char* made : {"home/.local/share/tolvane/work", "home/.local/share/tolvane/replies"}) {
    struct stat st {};
    ASSERT_EQ(::stat(dir.File(made).c_str(), &st), 0) << made;
    EXPECT_TRUE(S_ISDIR(st.st_mode) && (st.st_mode & 077) == 0) << made;
  }

  // Empty settings leave the current directory and make nothing.
  const TResult again = EnterRunDirectories(Settings{});
  EXPECT_TRUE(again.Ok());
  EXPECT_TRUE(fs::equivalent(fs::current_path(), dir.Path()));
}

TEST(RunDirectories, EachFailureIsToldAndTheOtherStepStillRuns) {
  const TKeepCurrentDirectory keep;
  test::TTempDir dir;
  test::WriteFile(dir.File("file"), "x");
  const std::string missing = dir.File("missing");
  const std::string blocked = dir.File("file/work");

  Settings startupOnly;
  startupOnly.StartupDir = missing;
  startupOnly.WorkDir = dir.File("made/work");
  const TResult entered = EnterRunDirectories(startupOnly);
  ASSERT_TRUE(entered.Failed());
  EXPECT_EQ(entered.Problem().Describe(), missing + ": Cannot enter the start-up directory: No such file or directory");
  EXPECT_TRUE(IsDirectory(dir.File("made/work")));

  Settings workOnly;
  workOnly.WorkDir = blocked;
  const TResult made = EnterRunDirectories(workOnly);
  ASSERT_TRUE(made.Failed());
  EXPECT_EQ(made.Problem().Describe(),
            blocked + ": Cannot make the working directory: " + dir.File("file") + ": not a directory");

  Settings both;
  both.StartupDir = missing;
  both.WorkDir = blocked;
  const TResult failed = EnterRunDirectories(both);
  ASSERT_TRUE(failed.Failed());
  EXPECT_EQ(failed.Problem().Describe(),
            missing + ": Cannot enter the start-up directory: No such file or directory\n" + made.Problem().Describe());
}

}  // namespace
}  // namespace tolvane
