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
  const TResult outcome = launcher.Start(argv);
  ASSERT_TRUE(outcome.Ok()) << outcome.Problem().Describe();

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
    std::string Named;  // the text must name this
  };
  const std::vector<TCase> cases = {
      {"not found", {"tolvane-no-such-editor", "edit.tmp"}, "\"tolvane-no-such-editor\""},
      {"not executable", {dir.File("not-executable")}, "\"" + dir.File("not-executable") + "\""},
      {"no program", {}, ""},
      {"empty program", {"", "edit.tmp"}, ""},
  };
  TQtLauncher launcher;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TResult outcome = launcher.Start(c.Argv);
    ASSERT_TRUE(outcome.Failed());
    EXPECT_FALSE(outcome.Problem().Text.empty());
    EXPECT_NE(outcome.Problem().Describe().find(c.Named), std::string::npos) << outcome.Problem().Describe();
  }
}

}  // namespace
}  // namespace tolvane
