// SPDX-License-Identifier: GPL-3.0-or-later
// File dialog rules: which names a filter pattern shows, and the default
// extension of a chosen name.
#include "platform/file_filter.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

// Checks two file dialog rules from tables: MatchesFilter decides whether a name is shown for a
// pattern, and WithDefaultExtension completes a chosen path. The tables are independent, and each
// failure prints its row's name.
TEST(MatchesFilter, Cases) {
  struct TCase {
    const char* Name;
    const char* FileName;
    const char* Pattern;
    bool Matches;
  };
  // Matching ignores case and covers the whole name, so MYAREAS fails AREAS*.*. A final .* also
  // accepts a name without a dot, which lets AREAS through. That allowance must not reach names
  // with a dot: for A. against A?.*, dropping the .* would let ? take the dot and match wrongly.
  // With *.mbx on a.b.mbx, the star first stops at a, fails at b, and must grow to a.b.
  const std::vector<TCase> cases = {
      {"areas filter, bare name", "AREAS", "AREAS*.*", true},
      {"areas filter, lower case", "areas", "AREAS*.*", true},
      {"areas filter, with extension", "AREAS.PKT", "AREAS*.*", true},
      {"areas filter, longer name without dot", "AREAS2", "AREAS*.*", true},
      {"areas filter, mixed case with extension", "Areas.old", "AREAS*.*", true},
      {"areas filter, other name", "0000001.MSG", "AREAS*.*", false},
      {"areas filter, prefix only", "AREA", "AREAS*.*", false},
      {"areas filter, name inside", "MYAREAS", "AREAS*.*", false},
      {"all files, with dot", "0000001.MSG", "*.*", true},
      {"all files, without dot", "REPLIES", "*.*", true},
      {"all files, leading dot", ".hidden", "*.*", true},
      {"folder filter, lower case", "mail.mbx", "*.MBX", true},
      {"folder filter, other extension", "mail.mbx.bak", "*.MBX", false},
      {"folder filter, no extension", "mbx", "*.MBX", false},
      {"folder filter, extension is whole name part", "x.MBXY", "*.MBX", false},
      {"question mark, one character", "0000001.MSG", "000000?.MSG", true},
      {"question mark, not none", "000000.MSG", "000000?.MSG", false},
      {"star needs retrying past a false start", "a.b.mbx", "*.mbx", true},
      {"two stars", "comp-lang-misc.txt", "*lang*.TXT", true},
      {"exact name", "REPLIES", "replies", true},
      {"exact name, longer", "REPLIES2", "replies", false},
      {"empty pattern", "AREAS", "", false},
      {"pattern list, second matches", "mail.MBX", "*.txt;*.mbx", true},
      {"pattern list, none matches", "mail.zip", "*.txt;*.mbx", false},
      {"pattern list, empty parts ignored", "a.mbx", ";*.mbx;", true},
      {"no-dot rule needs a name without dot", "A.", "A?.*", false},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(MatchesFilter(c.FileName, c.Pattern), c.Matches) << c.Name;
  }
}

// Only the part after the last slash decides whether an extension is added, and any dot there,
// even a trailing one, keeps the path unchanged.
TEST(WithDefaultExtension, Cases) {
  struct TCase {
    const char* Name;
    const char* Path;
    const char* Extension;
    const char* Result;
  };
  // In /home/u.v/mail the only dot lies before the last slash, so .MBX is added. A path ending in
  // a slash has no name to extend and comes back as it was. The extension may be given with or
  // without its dot: MBX and .MBX both give mail.MBX.
  const std::vector<TCase> cases = {
      {"added to a name without dot", "/home/u/mail", "MBX", "/home/u/mail.MBX"},
      {"added to a bare name", "mail", "MBX", "mail.MBX"},
      {"kept extension", "/home/u/mail.txt", "MBX", "/home/u/mail.txt"},
      {"a dot in the directory does not count", "/home/u.v/mail", "MBX", "/home/u.v/mail.MBX"},
      {"a trailing dot is an extension", "mail.", "MBX", "mail."},
      {"star adds nothing", "/p/areas", "*", "/p/areas"},
      {"empty adds nothing", "/p/areas", "", "/p/areas"},
      {"leading dot of the extension", "mail", ".MBX", "mail.MBX"},
      {"no file name", "/home/u/", "MBX", "/home/u/"},
      {"empty path", "", "MBX", ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(WithDefaultExtension(c.Path, c.Extension), c.Result) << c.Name;
  }
}

}  // namespace
}  // namespace tolvane
