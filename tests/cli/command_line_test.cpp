// SPDX-License-Identifier: GPL-3.0-or-later
// The command lines of both programs where no display is needed: --help and
// --version answered on standard output, wrong usage on standard error with
// exit status 2, all without a display (DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM taken away).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "process.h"

namespace tolvane {
namespace {

TEST(CommandLine, HelpVersionAndWrongUsageNeedNoDisplay) {
  const std::vector<std::string> noDisplay = {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    int Status;
    const char* Out;  // the start of standard output, or "" for none
    const char* Err;  // a part of standard error, or "" for none
  } kCases[] = {
      {"tolvane --help", {TOLVANE_GUI, "--help"}, 0, "Usage: ", ""},
      {"tolvane -h", {TOLVANE_GUI, "-h"}, 0, "Usage: ", ""},
      {"tolvane --version", {TOLVANE_GUI, "--version"}, 0, "Tolvane " TOLVANE_VERSION "\n", ""},
      {"tolvane --bogus", {TOLVANE_GUI, "--bogus"}, 2, "", "Unknown option 'bogus'"},
      {"tolvane with two paths", {TOLVANE_GUI, "a", "b"}, 2, "", "Only one PATH"},
      {"tolvane-packet --version", {TOLVANE_PACKET, "--version"}, 0, "tolvane-packet " TOLVANE_VERSION "\n", ""},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.Name);
    std::vector<std::string> argv = noDisplay;
    argv.insert(argv.end(), row.Args.begin(), row.Args.end());
    const test::TProgramRun run = test::RunProgram(argv);
    EXPECT_EQ(run.Status, row.Status) << run.Err;
    if (*row.Out == '\0') {
      EXPECT_EQ(run.Out, "");
    } else {
      EXPECT_TRUE(run.Out.starts_with(row.Out)) << run.Out;
    }
    if (*row.Err == '\0') {
      EXPECT_EQ(run.Err, "");
    } else {
      EXPECT_NE(run.Err.find(row.Err), std::string::npos) << run.Err;
      EXPECT_NE(run.Err.find("Usage: "), std::string::npos) << "the usage follows the problem";
    }
  }
}

}  // namespace
}  // namespace tolvane
