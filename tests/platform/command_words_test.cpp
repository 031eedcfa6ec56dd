// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting command settings into argument words.
#include <gtest/gtest.h>

#include "platform/command_words.h"

namespace tolvane {
namespace {

// Runs SplitCommandWords over a table of command strings and compares the whole vector, so word
// order, word count and empty words all matter. Blanks and tabs separate words only outside
// quotes, and quote marks are dropped while touching parts join: /opt/"My Editor"/ed comes back as
// one word.
TEST(SplitCommandWords, Cases) {
  struct TCase {
    const char* Name;
    const char* Command;
    std::vector<std::string> Words;
  };
  // C++ escapes sit on top of the tested text: the backslash row's second word ends in \", where
  // the backslash stays and the quote still closes.
  const std::vector<TCase> cases = {
      {"empty", "", {}},
      {"blanks and tabs only", " \t ", {}},
      {"one word", "vi", {"vi"}},
      {"runs of blanks and tabs separate words", "  zip\t -j  -q ", {"zip", "-j", "-q"}},
      {"double quotes keep a path with blanks", "\"/opt/My Editor/ed\" -w", {"/opt/My Editor/ed", "-w"}},
      {"single quotes keep a path with blanks", "'/opt/My Editor/ed'", {"/opt/My Editor/ed"}},
      {"quoted and plain parts join", "/opt/\"My Editor\"/ed", {"/opt/My Editor/ed"}},
      {"each quote keeps the other", "say \"it's\" 'a \"b\"'", {"say", "it's", "a \"b\""}},
      {"backslashes are ordinary", "C:\\Tools\\ed.exe \"C:\\My Files\\\"", {"C:\\Tools\\ed.exe", "C:\\My Files\\"}},
      {"an unterminated quote runs to the end", "ed \"/a b/c d", {"ed", "/a b/c d"}},
      {"an empty quoted word stays", "prog \"\" ''", {"prog", "", ""}},
      {"nothing is expanded", "~/bin/ed $HOME *.txt", {"~/bin/ed", "$HOME", "*.txt"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitCommandWords(c.Command), c.Words) << c.Name;
  }
}

}  // namespace
}  // namespace tolvane
