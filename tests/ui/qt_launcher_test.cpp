// Starting programs: every argument reaches the program whole, with no
// shell in between; a program that cannot start is a problem naming it.
#include "ui/qt_launcher.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <filesystem>
#include <string>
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
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      const TResult result = launcher.Start(c.Argv);
      ASSERT_TRUE(result.Failed());
      EXPECT_EQ(result.Problem().Kind, c.Kind);
      EXPECT_FALSE(result.Problem().Text.empty());
      EXPECT_NE(result.Problem().Describe().find(c.Named), std::string::npos) << result.Problem().Describe();
    }();
  }
}

}  // namespace
}  // namespace tolvane
