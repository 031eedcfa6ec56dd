// SPDX-License-Identifier: GPL-3.0-or-later
// Finding an editor for the default editor command the way sensible-editor
// does: VISUAL, EDITOR, the editor alternative, then nano, nano-tiny, vi;
// a variable naming a program that is not there does not count.
#include "platform/default_editor.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "temp_dir.h"

namespace tolvane {
namespace {

// Builds a temporary bin directory of small programs, then asks FindDefaultEditor for an editor
// through a lookup callback and a path for the alternative. The variables come from a map in each
// row, so the real environment of the test run is not what the lookup answers from.
TEST(DefaultEditor, FoundInSensibleEditorsOrder) {
  test::TTempDir dir;
  const std::string bin = dir.File("bin");
  ASSERT_EQ(::mkdir(bin.c_str(), 0755), 0);
  for (const char* program : {"jed", "nano", "vi"}) {
    test::WriteFile(bin + "/" + program, "#!/bin/sh\n");
    ASSERT_EQ(::chmod((bin + "/" + program).c_str(), 0755), 0);
  }
  // Without the execute bit, this existing file must be passed over when EDITOR names it by full
  // path; the search then ends at nano.
  test::WriteFile(bin + "/notes.txt", "not a program\n");  // not executable
  const std::string none = dir.File("no-alternative");
  // Pointing the alternative at vi makes its row decisive: a PATH search would reach nano first,
  // so vi can only come from the alternative.
  const std::string alternative = bin + "/vi";

  struct TCase {
    const char* What;
    std::map<std::string, std::string> Environment;
    std::string Alternative;
    std::optional<std::string> Found;
  };
  const TCase cases[] = {
      {"VISUAL first, its first word", {{"VISUAL", "jed -n"}, {"EDITOR", "vi"}}, none, bin + "/jed"},
      {"VISUAL names nothing that runs", {{"VISUAL", "emacs"}, {"EDITOR", bin + "/vi"}}, none, bin + "/vi"},
      {"a file that cannot be run", {{"EDITOR", bin + "/notes.txt"}}, none, bin + "/nano"},
      {"the alternative before nano", {}, alternative, alternative},
      {"nano from PATH", {{"VISUAL", ""}}, none, bin + "/nano"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    std::map<std::string, std::string> environment = c.Environment;
    // The missing directory comes first, so the search must go on past it to bin.
    environment.emplace("PATH", "/nonexistent:" + bin);
    const auto lookup = [&](std::string_view name) -> std::optional<std::string> {
      const auto found = environment.find(std::string(name));
      if (found == environment.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(FindDefaultEditor(lookup, c.Alternative), c.Found);
  }

  // PATH names a directory that was never made and every other variable is unset, so each source
  // fails and the answer is nullopt.
  const auto empty = [&](std::string_view name) -> std::optional<std::string> {
    if (name == "PATH") return dir.File("empty");
    return std::nullopt;
  };
  EXPECT_EQ(FindDefaultEditor(empty, none), std::nullopt) << "no editor anywhere";
}

}  // namespace
}  // namespace tolvane
