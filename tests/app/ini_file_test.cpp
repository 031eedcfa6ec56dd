// SPDX-License-Identifier: GPL-3.0-or-later
// The profile file: how key values are read, and how writing one key
// changes that key's line and nothing else.
#include "app/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace tolvane {
namespace {

// Checks how INI text is parsed and how Set edits it, on bytes held in memory, with the disk used
// just for the test of links at the end. Rows of input go through Parsed and, where writing is
// tested, through one Set, and are compared byte for byte by way of Text(). After a successful
// write the text is parsed into a fresh TIniFile, which shows that the value comes from the bytes
// and not from state left in the object that wrote them. Each row builds its own object, so a
// failed row cannot disturb the next.
TIniFile Parsed(std::string_view bytes) {
  TIniFile ini;
  ini.Parse(bytes);
  return ini;
}

TEST(IniFile, ReadingAKey) {
  struct TCase {
    const char* Name;
    std::string Text;
    // No value means that Find reports the key as absent, which differs from an empty string:
    // "Key=" is a key with an empty value, while ";Key=a" is no key at all.
    std::optional<std::string> Expected;  // of key "Key" in section "Sec"
  };
  // Quotes are dropped when one pair encloses the whole value. In "zip" -j "x" the first and last
  // characters match too, but the same quote stands between them, so the value stays whole; in
  // "it's" the quote between is of the other kind and the outer pair goes.
  const std::vector<TCase> cases = {
      {"blanks around key and value do not count", "[Sec]\n  Key =  a b \t\n", "a b"},
      {"section and key in any letter case", "[sEC]\nkEY=x\n", "x"},
      {"blanks inside the brackets", "[ Sec ]\nKey=x\n", "x"},
      {"matching double quotes are dropped", "[Sec]\nKey=\" a \"\n", " a "},
      {"matching single quotes are dropped", "[Sec]\nKey='b'\n", "b"},
      {"unmatched quotes stay", "[Sec]\nKey=\"a'\n", "\"a'"},
      {"quoted words with more between them stay", "[Sec]\nKey=\"zip\" -j \"x\"\n", "\"zip\" -j \"x\""},
      {"single-quoted words with more between them stay", "[Sec]\nKey='a' or 'b'\n", "'a' or 'b'"},
      {"quotes of the other kind inside a pair", "[Sec]\nKey=\"it's\"\n", "it's"},
      {"a lone quote stays", "[Sec]\nKey=\"\n", "\""},
      {"an equals sign inside the value", "[Sec]\nKey=a=b\n", "a=b"},
      {"the CR of a CR LF line end is not in the value", "[Sec]\r\nKey=v\r\n", "v"},
      {"a last line without a line feed", "[Sec]\nKey=v", "v"},
      {"an empty value is present", "[Sec]\nKey=\n", ""},
      {"the first of two keys counts", "[Sec]\nKey=1\nKEY=2\n", "1"},
      {"the first of two sections counts", "[Sec]\nKey=1\n[sec]\nKey=2\n", "1"},
      {"a byte order mark before the first header", "\xEF\xBB\xBF[Sec]\nKey=v\n", "v"},
      {"a key before any section belongs to none", "Key=v\n[Sec]\n", std::nullopt},
      {"a key of another section", "[Other]\nKey=v\n[Sec]\nElse=w\n", std::nullopt},
      {"commented keys do not count", "[Sec]\n;Key=a\n  # Key=b\n", std::nullopt},
      {"a line without an equals sign is not a key", "[Sec]\nKey\n", std::nullopt},
      {"an empty file", "", std::nullopt},
  };
  for (const TCase& c : cases) {
    const TIniFile ini = Parsed(c.Text);
    EXPECT_EQ(ini.Find("Sec", "Key"), c.Expected) << c.Name;
    // Get cannot tell absent from empty: both come out as an empty string, so the rows without a
    // value are expected as that here.
    EXPECT_EQ(ini.Get("Sec", "Key"), c.Expected.value_or("")) << c.Name;
    // Parsing has to keep comments, a byte order mark and CR LF ends as they are, because Set
    // gives these same lines back around the one it changes.
    EXPECT_EQ(ini.Text(), c.Text) << c.Name << ": parsing changed the bytes";
  }
}

TEST(IniFile, WritingAKeyChangesOnlyItsLine) {
  struct TCase {
    const char* Name;
    std::string Before;
    std::string Value;  // for key "Key" in section "Sec"
    std::string After;
  };
  // A new value replaces what follows the equals sign and its blanks, up to the line end, so "
  // kEY = old  " becomes "  kEY = new" without the trailing blanks. A value that already reads the
  // same is not written, which is why 'v' keeps its quotes when v is set. Added lines end as the
  // file's others do: in the row with B=2 as its last line, even the line end that was missing is
  // made CR LF.
  const std::vector<TCase> cases = {
      {"a new file", "", "v", "[Sec]\nKey=v\n"},
      {"replaced in place; comments, other sections and odd lines untouched",
       "; top\n[Other]\nKey=other\n[Sec]\n# note\nA=1\nKey=old\n?? odd line\n\n[Last]\nKey=last\n", "new",
       "; top\n[Other]\nKey=other\n[Sec]\n# note\nA=1\nKey=new\n?? odd line\n\n[Last]\nKey=last\n"},
      {"the line keeps its spelling and blanks around the equals sign", "[sec]\n  kEY = old  \n", "new",
       "[sec]\n  kEY = new\n"},
      {"an empty value is the key and the equals sign", "[Sec]\nKey = old\n", "", "[Sec]\nKey =\n"},
      {"only the first of two keys changes", "[Sec]\nKey=1\nKey=2\n", "new", "[Sec]\nKey=new\nKey=2\n"},
      {"a value that already reads the same keeps its line", "[Sec]\nKey =  'v'  \n", "v", "[Sec]\nKey =  'v'  \n"},
      {"a CR LF line stays CR LF", "[Sec]\r\nKey=old\r\n", "new", "[Sec]\r\nKey=new\r\n"},
      {"a new key takes the file's CR LF", "[Sec]\r\nA=1\r\n", "v", "[Sec]\r\nA=1\r\nKey=v\r\n"},
      {"a new key goes after the last key, before comments and blank lines",
       "[Sec]\nA=1\n; about Other\n\n[Other]\nB=2\n", "v", "[Sec]\nA=1\nKey=v\n; about Other\n\n[Other]\nB=2\n"},
      {"a section without keys gets the key under its header", "[Sec]\n\n[Other]\n", "v", "[Sec]\nKey=v\n\n[Other]\n"},
      {"a key before any section is not the section's", "Key=1\n[Sec]\n", "v", "Key=1\n[Sec]\nKey=v\n"},
      {"a missing section goes at the end, after a blank line", "[Other]\nB=2\n", "v",
       "[Other]\nB=2\n\n[Sec]\nKey=v\n"},
      {"a last line without a line feed gets one", "[Sec]\nA=1", "v", "[Sec]\nA=1\nKey=v\n"},
      {"a new section after a last line without a line feed", "[Other]\r\nB=2", "v",
       "[Other]\r\nB=2\r\n\r\n[Sec]\r\nKey=v\r\n"},
      {"a byte order mark stays in front of the header", "\xEF\xBB\xBF[Sec]\nKey=1\n", "2",
       "\xEF\xBB\xBF[Sec]\nKey=2\n"},
      {"blanks at the ends are kept inside quotes", "[Sec]\nKey=x\n", "> ", "[Sec]\nKey=\"> \"\n"},
  };
  for (const TCase& c : cases) {
    TIniFile ini = Parsed(c.Before);
    EXPECT_TRUE(ini.Set("Sec", "Key", c.Value).Ok()) << c.Name;
    EXPECT_EQ(ini.Text(), c.After) << c.Name;
    // The text is parsed again rather than asking ini: a value such as "> " has to survive the
    // trimming of blanks on reading, and without its quotes it would come back as ">".
    EXPECT_EQ(Parsed(ini.Text()).Get("Sec", "Key"), c.Value) << c.Name;
  }
}

TEST(IniFile, EveryValueReadsBackAsWritten) {
  // These are the values that reading could alter: blanks at an end would be trimmed and an
  // enclosing pair of quotes dropped, so they need quoting. Others only look risky: the line is
  // split at its first equals sign, so =x= stays whole, and a semicolon after the key starts no
  // comment.
  const std::vector<std::string> values = {
      "", "plain", " leading", "trailing\t", "\"double\"", "'single'", "\"", "''", "a\"b'", "=x=", "; not a comment",
  };
  for (const std::string& value : values) {
    TIniFile ini = Parsed("[Sec]\nKey=old\n");
    EXPECT_TRUE(ini.Set("Sec", "Key", value).Ok()) << value;
    EXPECT_EQ(Parsed(ini.Text()).Get("Sec", "Key"), value) << ini.Text();
  }
}

// A value is written so that reading gives it back: as it stands when it
// reads back so, otherwise inside quotes of a kind it does not hold.
TEST(IniFile, QuotedValuesRoundTrip) {
  struct TCase {
    const char* Name;
    std::string Value;
    std::string Written;  // what follows "Key="
  };
  // The rows pin the exact bytes, since more than one form could read back. "a" as it stands would
  // read as a, and it holds double quotes, so single ones go around it. "zip" -j "x" reads back
  // unchanged and gets none; with a blank at each end it would be trimmed, so the same command is
  // then put inside single quotes.
  const std::vector<TCase> cases = {
      {"a double-quoted string goes inside single quotes", "\"a\"", "'\"a\"'"},
      {"a single-quoted string goes inside double quotes", "'a'", "\"'a'\""},
      {"a command with quoted words stands as it is", "\"zip\" -j \"x\"", "\"zip\" -j \"x\""},
      {"a word and a quoted word", "a \"b\"", "a \"b\""},
      {"a quoted path and an option", "'/opt/my editor/ed' -n", "'/opt/my editor/ed' -n"},
      {"blanks around a double-quoted string", " \"a\" ", "' \"a\" '"},
      {"blanks around a single-quoted string", " 'a' ", "\" 'a' \""},
      {"blanks around a command with quoted words", " \"zip\" -j \"x\" ", "' \"zip\" -j \"x\" '"},
      {"a blank after a quoted word", "a \"b\" ", "'a \"b\" '"},
      {"a blank before a quoted path", "\t'/opt/my editor/ed' -n", "\"\t'/opt/my editor/ed' -n\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TIniFile ini = Parsed("[Sec]\nKey=old\n");
    EXPECT_TRUE(ini.Set("Sec", "Key", c.Value).Ok());
    EXPECT_EQ(ini.Text(), "[Sec]\nKey=" + c.Written + "\n");
    EXPECT_EQ(Parsed(ini.Text()).Get("Sec", "Key"), c.Value);
  }
}

TEST(IniFile, AValueNoQuotingKeepsIsRefused) {
  struct TCase {
    const char* Name;
    std::string Value;
  };
  // In "it's" both ways out are closed: as it stands the outer pair would be dropped on reading,
  // and neither kind of quote can go around it because the value holds both. In the last row it is
  // the trimmed blanks that rule out the plain form.
  const std::vector<TCase> cases = {
      {"a double-quoted string holding a single quote", "\"it's\""},
      {"a single-quoted string holding double quotes", "'say \"hi\"'"},
      {"blanks at the ends and both kinds of quote", " \"a\" 'b' "},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      TIniFile ini = Parsed("[Sec]\nKey=old\n");
      const TResult set = ini.Set("Sec", "Key", c.Value);
      // Must come before the lines below, which ask the result for its problem and so need a
      // failed one.
      ASSERT_TRUE(set.Failed());
      EXPECT_EQ(set.Problem().Kind, TProblemKind::CannotWrite);
      // A refusal leaves the old line whole, so a caller can carry on with the same object and
      // lose nothing.
      EXPECT_EQ(ini.Text(), "[Sec]\nKey=old\n");
    }();
  }
}

TEST(IniFile, AValueWithALineBreakIsRefused) {
  // Written as it stands, the first value would end its line early, and the rest, B=injected,
  // would be read as a key of its own. A lone carriage return is refused as well, although one
  // that is already in a file is kept there.
  for (const char* value : {"a\nB=injected", "a\rb"}) {
    TIniFile ini = Parsed("[Sec]\nKey=old\n");
    EXPECT_TRUE(ini.Set("Sec", "Key", value).Failed()) << value;
    EXPECT_EQ(ini.Text(), "[Sec]\nKey=old\n") << value;
  }
}

// A key or section that would not be found again (or would start another
// line or section) is refused as such a value is, and the file stays.
TEST(IniFile, AKeyOrSectionThatWouldNotReadBackIsRefused) {
  struct TCase {
    const char* Name;
    std::string Section;
    std::string Key;
  };
  // Each name would come back as something else. The key a=b with the value v would give the line
  // "a=b=v", which reads as key a with the value "b=v"; " Key" would be found as "Key", because
  // blanks around a key do not count; and "Sec " would give the header "[Sec ]", which reads as
  // Sec.
  const std::vector<TCase> cases = {
      {"a key holding a line feed", "Sec", "a\n[Evil]\nb"},
      {"a key holding a carriage return", "Sec", "a\rb"},
      {"a key holding an equals sign", "Sec", "a=b"},
      {"a key that reads as a comment", "Sec", ";Key"},
      {"a key that reads as a # comment", "Sec", "#Key"},
      {"a key that reads as a section header", "Sec", "[Key]"},
      {"an empty key", "Sec", ""},
      {"a key with blanks at its ends", "Sec", " Key"},
      {"a section holding a closing bracket", "a]b", "Key"},
      {"a section holding a line feed", "Sec]\nKey=x\n[Sec", "Key"},
      {"a section holding a carriage return", "a\rb", "Key"},
      {"a section with blanks at its ends", "Sec ", "Key"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TIniFile ini = Parsed("[Sec]\nKey=old\n");
    const TResult set = ini.Set(c.Section, c.Key, "v");
    ASSERT_TRUE(set.Failed());
    EXPECT_EQ(set.Problem().Kind, TProblemKind::CannotWrite);
    EXPECT_EQ(ini.Text(), "[Sec]\nKey=old\n");
  }
  // An empty section name is allowed where an empty key is not, so it is tried apart from the
  // table, on an empty file where Set has to make the header itself.
  TIniFile ini = Parsed("");
  EXPECT_TRUE(ini.Set("", "Key", "v").Ok()) << "an empty section name reads back as \"[]\"";
  EXPECT_EQ(Parsed(ini.Text()).Find("", "Key"), "v");
}

// A carriage return that is not part of a CR LF line end belongs to its
// line, and setting another key leaves it there.
TEST(IniFile, ALoneCarriageReturnStaysInItsLine) {
  struct TCase {
    const char* Name;
    std::string Before;
    std::string After;  // with Key=v set in [Sec]
  };
  // In the third row the last line ends in a carriage return and has no line feed. Adding a line
  // feed alone would join the two into a CR LF line end and take the character from the line, so a
  // whole CR LF is added after it. The new key still ends in a plain line feed, like the header
  // line.
  const std::vector<TCase> cases = {
      {"inside a line", "[Sec]\nA=1\rB=2\n", "[Sec]\nA=1\rB=2\nKey=v\n"},
      {"at the end of a line before a CR LF", "[Sec]\nA=1\r\r\n", "[Sec]\nA=1\r\r\nKey=v\n"},
      {"ending a last line without a line feed", "[Sec]\nA=1\r", "[Sec]\nA=1\r\r\nKey=v\n"},
      {"ending a last line of another section", "[Other]\nA=1\r", "[Other]\nA=1\r\r\n\n[Sec]\nKey=v\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TIniFile ini = Parsed(c.Before);
    // The value is taken from the parser and not written out in the table: what counts here is
    // that it is the same before and after Set, whatever the lone carriage return does to it.
    const std::string a = ini.Get(c.Before.starts_with("[Sec]") ? "Sec" : "Other", "A");
    ASSERT_TRUE(ini.Set("Sec", "Key", "v").Ok());
    EXPECT_EQ(ini.Text(), c.After);
    const TIniFile again = Parsed(ini.Text());
    EXPECT_EQ(again.Get(c.Before.starts_with("[Sec]") ? "Sec" : "Other", "A"), a);
    EXPECT_EQ(again.Get("Sec", "Key"), "v");
  }
}

TEST(IniFile, SaveRefusesALoopOfLinks) {
  test::TTempDir dir;
  // A relative target counts from the link's own directory, so the two names lead to each other
  // and no real file is ever reached.
  std::filesystem::create_symlink("b.ini", dir.File("a.ini"));
  std::filesystem::create_symlink("a.ini", dir.File("b.ini"));
  const TIniFile ini = Parsed("[Sec]\nKey=v\n");
  const TResult saved = ini.Save(dir.File("a.ini"));
  ASSERT_TRUE(saved.Failed());
  EXPECT_EQ(saved.Problem().File, dir.File("a.ini"));
  // A save that wrote to the name itself would have put a plain file in place of a link, so both
  // are looked at after the failure.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("a.ini")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("b.ini")));
}

}  // namespace
}  // namespace tolvane
