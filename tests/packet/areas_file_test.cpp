// SPDX-License-Identifier: GPL-3.0-or-later
// Reading areas files: the fields of each line, the list line, and every
// malformed line reported with its number while the good ones are kept.
#include "packet/areas_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace tolvane {
namespace {

using namespace std::string_literals;

// Writes small areas files into a temporary directory, reads them back and compares the areas and
// problems found with tables of expected values. The first tests stop at the parsed fields and the
// list columns; later ones also put message files or links beside the areas file and open or load
// them through the area. Tests that touch the disk make their own directory, so nothing carries
// over except the process's current directory, which the link test changes and sets back at its
// end.
struct TArea {
  std::string FileName;  // without the directory
  std::string Name;
  std::string Encoding;
  std::string Description;
  std::int64_t Count;
  // The columns of AreaColumns joined by tabs in the order name, count, description, which is not
  // the order in the file. A missing count shows as "?", so an area "mail" without count or
  // description gives "mail\t?\t".
  std::string ListLine;
};

TAreasFile Read(const test::TTempDir& dir, const std::string& bytes) {
  test::WriteFile(dir.File("AREAS"), bytes);
  return ReadAreasFile(dir.File("AREAS"));
}

TEST(AreasFile, FieldsOfALine) {
  struct TCase {
    const char* Name;
    std::string Line;
    TArea Expected;
  };
  // The "12abc" row shows three rules at once: the blank before the count is skipped, the digits
  // end at "a" and give 12, and a sixth field is ignored. The byte-order mark stands in a literal
  // of its own because a hex escape takes in all hex digits after it, so the zeros of "0000001"
  // would become part of \xBF.
  const std::vector<TCase> cases = {
      {"all five fields",
       "0000001\tcomp.lang.misc\tun\tProgramming talk\t42\n",
       {"0000001.MSG", "comp.lang.misc", "un", "Programming talk", 42, "comp.lang.misc\t42\tProgramming talk"}},
      {"no description, no count", "0000002\tmail\tmn\n", {"0000002.MSG", "mail", "mn", "", 0, "mail\t?\t"}},
      {"a trailing comment keeps the blank before it",
       "3\tx\tun\tTea talk #comment\n",
       {"3.MSG", "x", "un", "Tea talk ", 0, "x\t?\tTea talk "}},
      {"three letters keep description and count",
       "4\tnews\tunm\tThe news\t7\n",
       {"4.MSG", "news", "unm", "The news", 7, "news\t7\tThe news"}},
      {"counts beyond sixteen bits",
       "5\tbig\tbn\tBig\t70000\n",
       {"5.MSG", "big", "bn", "Big", 70000, "big\t70000\tBig"}},
      {"a negative count", "6\tneg\tun\tNeg\t-3\n", {"6.MSG", "neg", "un", "Neg", -3, "neg\t-3\tNeg"}},
      {"digits up to the first other character",
       "7\tc\tun\tC\t 12abc\tignored\n",
       {"7.MSG", "c", "un", "C", 12, "c\t12\tC"}},
      {"carriage returns are dropped", "8\tcrlf\tMn\tDos\t2\r\n", {"8.MSG", "crlf", "Mn", "Dos", 2, "crlf\t2\tDos"}},
      {"an empty prefix and name", "\t\tBn\n", {".MSG", "", "Bn", "", 0, "\t?\t"}},
      {"a last line without a line feed", "9\tlast\tun\tEnd", {"9.MSG", "last", "un", "End", 0, "last\t?\tEnd"}},
      {"blanks after the encoding, as a comment leaves them",
       "0000001\tnews.x\tun # my groups\n",
       {"0000001.MSG", "news.x", "un", "", 0, "news.x\t?\t"}},
      {"blanks before the encoding", "2\tx\t un\n", {"2.MSG", "x", "un", "", 0, "x\t?\t"}},
      {"a UTF-8 byte-order mark is not part of the prefix",
       "\xEF\xBB\xBF"
       "0000001\tbom\tun\n",
       {"0000001.MSG", "bom", "un", "", 0, "bom\t?\t"}},
  };
  for (const TCase& c : cases) {
    [&] {  // a failed ASSERT ends this row only
      test::TTempDir dir;
      const TAreasFile packet = Read(dir, c.Line);
      // The streamed message is evaluated only when the expectation fails, so front() is not
      // called on an empty list.
      EXPECT_TRUE(packet.Problems.empty()) << c.Name << ": " << packet.Problems.front().Describe();
      ASSERT_EQ(packet.Areas.size(), 1u) << c.Name;
      const TGroup& area = packet.Areas.front();
      // No message file exists here, so the name is the prefix plus ".MSG" as written, with the
      // directory in front; an empty prefix gives just ".MSG".
      EXPECT_EQ(area.FileName, dir.File(c.Expected.FileName)) << c.Name;
      EXPECT_EQ(area.Name, c.Expected.Name) << c.Name;
      EXPECT_EQ(area.Encoding, c.Expected.Encoding) << c.Name;
      EXPECT_EQ(area.Description, c.Expected.Description) << c.Name;
      EXPECT_EQ(area.Count, c.Expected.Count) << c.Name;
      const TAreaColumns columns = AreaColumns(area);
      EXPECT_EQ(columns.Name + "\t" + columns.Count + "\t" + columns.Description, c.Expected.ListLine) << c.Name;
      EXPECT_FALSE(area.Loaded());
    }();
  }
}

TEST(AreasFile, MalformedLinesAreReportedAndSkipped) {
  test::TTempDir dir;
  const TAreasFile packet = Read(dir,
                                 "# a packet\n"                 // 1
                                 "1\tgood.one\tun\tFirst\t3\n"  // 2
                                 "\n"                           // 3
                                 "no tabs at all\n"             // 4
                                 "2\tno second tab\n"           // 5
                                 "3\tshort\tu\n"                // 6
                                 "4\tlong\tunmx\n"              // 7
                                 "../5\tescape\tun\n"           // 8
                                 "a\\6\tescape\tun\n"           // 9
                                 "#7\tcommented\tun\n"          // 10
                                 "# only a comment left\n"      // 11
                                 "8\tonly comment# \n"          // 12
                                 "1\0x\tnul\tun\n"s             // 13
                                 "9\tgood.two\tmn\n"            // 14
                                 "\x1a"
                                 "10\tafter the end\tun\n");
  std::vector<std::int64_t> lines;
  for (const TProblem& problem : packet.Problems) {
    EXPECT_EQ(problem.File, dir.File("AREAS"));
    EXPECT_FALSE(problem.Text.empty());
    EXPECT_EQ(problem.Kind, TProblemKind::BadLine);
    lines.push_back(problem.Line);
  }
  EXPECT_EQ(lines, (std::vector<std::int64_t>{3, 4, 5, 6, 7, 8, 9, 12, 13}));
  ASSERT_EQ(packet.Areas.size(), 2u);
  EXPECT_EQ(packet.Areas[0].Name, "good.one");
  EXPECT_EQ(packet.Areas[1].Name, "good.two");
  EXPECT_EQ(AreaColumns(packet.Areas[0]).Count, "3");
  EXPECT_EQ(AreaColumns(packet.Areas[1]).Count, "?");
}

TEST(AreasFile, ManyAreasCommentsOnlyAndAMissingFile) {
  test::TTempDir dir;
  std::string many;
  for (int i = 0; i < 120; ++i) many += std::to_string(i) + "\tarea" + std::to_string(i) + "\tun\n";
  const TAreasFile packet = Read(dir, many);
  ASSERT_EQ(packet.Areas.size(), 120u);
  EXPECT_EQ(packet.Areas[119].Name, "area119");
  const TGroup* first = &packet.Areas[0];
  EXPECT_EQ(first->Name, "area0") << "records keep their places";

  EXPECT_TRUE(Read(dir, "# one\n# two\n").Areas.empty());
  EXPECT_TRUE(Read(dir, "# one\n# two\n").Problems.empty());

  const TAreasFile missing = ReadAreasFile(dir.File("NOPE"));
  ASSERT_EQ(missing.Problems.size(), 1u);
  EXPECT_EQ(missing.Problems[0].File, dir.File("NOPE"));
  EXPECT_EQ(missing.Problems[0].Line, 0);
  EXPECT_EQ(missing.Problems[0].Kind, TProblemKind::CannotOpen) << "tolvane-packet stops on this kind only";
  EXPECT_TRUE(CouldNotOpen(missing));
}

// The packet window always shows the areas file's count: indexing an area
// sets Count to the messages found, and the column stays as the file says.
TEST(AreasFile, CountColumnKeepsTheAreasFileCount) {
  struct TCase {
    const char* Name;
    std::string CountField;
    std::string Column;
  };
  const std::vector<TCase> cases = {
      {"a count the message file does not hold", "\t9", "9"},
      {"no count", "", "?"},
      {"a count of 0", "\t0", "?"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      test::TTempDir dir;
      // Two articles, a number that no row gives as its count, so loading is bound to change
      // Count.
      test::WriteFile(dir.File("1.MSG"), "#! rnews 1\nSubject: a\n\n#! rnews 1\nSubject: b\n\n");
      TAreasFile packet = Read(dir, "1\tnews.x\tun\tNews" + c.CountField + "\n");
      ASSERT_EQ(packet.Areas.size(), 1u);
      TGroup& area = packet.Areas.front();
      EXPECT_EQ(AreaColumns(area).Count, c.Column);
      ASSERT_TRUE(area.LoadArticles().Ok());
      EXPECT_EQ(area.Count, 2);
      // In the first row Count has gone from 9 to 2 here, and the column still says 9.
      EXPECT_EQ(AreaColumns(area).Count, c.Column);
    }();
  }
}

TEST(AreasFile, MessageFilesInOtherLetterCaseAreFound) {
  test::TTempDir dir;
  // Names that differ only in letter case: the exact one when it is there,
  // otherwise the first in byte order, whatever order the directory has.
  for (const char* name : {"0000007.msg", "0000008.MSG", "0000008.msg", "0000010.msg", "0000010.mSg", "0000010.Msg",
                           "NEWS.msg", "news.MSG"}) {
    // Empty files will do, because only their names matter here. The spellings can stand side by
    // side only where the file system tells letter case apart.
    test::WriteFile(dir.File(name), "");
  }
  const TAreasFile packet = Read(dir,
                                 "0000007\tlower\tun\n"
                                 "0000008\texact\tun\n"
                                 "0000009\tmissing\tun\n"
                                 "0000010\tthree spellings\tun\n"
                                 "News\tprefix in other case\tun\n");
  // "0000010.MSG" does not exist; of its three spellings ".Msg" sorts first, as "M" comes before
  // "m" in byte order, and "NEWS.msg" precedes "news.MSG" likewise. "0000009" has no file at all
  // and keeps the plain ".MSG" name.
  const std::vector<std::string> expected = {"0000007.msg", "0000008.MSG", "0000009.MSG", "0000010.Msg", "NEWS.msg"};
  ASSERT_EQ(packet.Areas.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(packet.Areas[i].FileName, dir.File(expected[i])) << i;
}

// A packet is unpacked from an archive that may hold symbolic links: a
// message file that leads out of the packet's directory is refused (the
// area stays listed, and opening it says why), one that leads to a file of
// the packet is read, also when the packet is reached through a linked
// directory. Folders the user opens may be links anywhere.
TEST(AreasFile, AMessageFileThatLinksOutOfThePacketIsRefused) {
  namespace fs = std::filesystem;
  test::TTempDir root;
  // 22 is the length of the article after the header line: 16 bytes of subject line, 1 for the
  // empty line and 5 for "body\n".
  const std::string news = "#! rnews 22\nSubject: inside\n\nbody\n";
  test::WriteFile(root.File("outside.txt"), "#! rnews 22\nSubject: secret\n\nbody\n");
  fs::create_directories(root.File("pkt/sub"));
  test::WriteFile(root.File("pkt/real.MSG"), news);
  test::WriteFile(root.File("pkt/sub/inner.MSG"), news);
  fs::create_directory_symlink("pkt", root.File("linked"));
  struct TCase {
    const char* Name;
    const char* File;    // in pkt
    // A null pointer stands for the absolute path of outside.txt, which is known only at run time.
    const char* Target;  // of the link
    bool Refused;
    bool Missing = false;  // a link inside the packet to a file not there
  };
  // The order matters: the loop of links has to stay at index 5, which the check of the message
  // text below leaves out.
  const std::vector<TCase> cases = {
      {"an absolute link outside", "1.MSG", nullptr, true},
      {"a relative link outside", "2.MSG", "../outside.txt", true},
      {"a link to a link outside", "3.MSG", "2.MSG", true},
      {"a dangling link outside", "4.MSG", "../missing.txt", true},
      {"a link found by the letter-case lookup", "5.msg", "../outside.txt", true},
      {"a loop of links", "6.MSG", "6.MSG", true},
      {"a link to a file of the packet", "7.MSG", "real.MSG", false},
      {"a link into a subdirectory", "8.MSG", "sub/inner.MSG", false},
      {"a link out and back in", "9.MSG", "../pkt/real.MSG", false},
      {"a link to a missing file of the packet", "A.MSG", "gone.MSG", false, true},
  };
  std::string areas;
  for (const TCase& c : cases) {
    fs::create_symlink(c.Target != nullptr ? c.Target : root.File("outside.txt"), root.File("pkt/") + c.File);
    // The prefix is the first character of the file name, so names here need a prefix of exactly
    // one. For "5.msg" the line says "5", the reader looks for "5.MSG" and has to find the link by
    // its other spelling.
    areas += std::string(c.File, 1) + "\t" + c.Name + "\tun\n";
  }
  test::WriteFile(root.File("pkt/AREAS"), areas);

  // The areas file named absolute, through a linked directory, and relative
  // to the current directory (with and without a directory part).
  const fs::path started = fs::current_path();
  for (const std::string& through :
       {root.File("pkt/AREAS"), root.File("linked/AREAS"), std::string("pkt/AREAS"), std::string("AREAS")}) {
    // Each relative name resolves only from its own place: "AREAS" from inside pkt, "pkt/AREAS"
    // from the root.
    fs::current_path(through == "AREAS" ? root.File("pkt") : root.Path());
    TAreasFile packet = ReadAreasFile(through);
    EXPECT_TRUE(packet.Problems.empty()) << "the areas file itself is sound";
    ASSERT_EQ(packet.Areas.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(through + ": " + cases[i].Name);
      TGroup& area = packet.Areas[i];
      EXPECT_EQ(area.Name, cases[i].Name) << "listed";
      const TResult opened = area.OpenArticles();
      if (cases[i].Refused) {
        ASSERT_TRUE(opened.Failed());
        EXPECT_EQ(opened.Problem().Kind, TProblemKind::Refused);
        EXPECT_EQ(opened.Problem().File, area.FileName);
        // The loop is refused too, but its wording is left open.
        if (i != 5) {
          EXPECT_EQ(opened.Problem().Text, "The message file links outside the packet");
        }
        EXPECT_TRUE(area.OpenArticles().Failed()) << "every time it is opened";
        EXPECT_TRUE(area.LoadArticles().Ok());
        EXPECT_EQ(area.Articles.Count(), 0u) << "nothing is read";
      } else if (cases[i].Missing) {
        ASSERT_TRUE(opened.Failed());
        EXPECT_EQ(opened.Problem().Text,
                  std::string(kCannotOpenGroupFile.Text) + ": " + std::string(kLinksToMissingFile.Text));
      } else {
        ASSERT_TRUE(opened.Ok()) << opened.Problem().Describe();
        ASSERT_EQ(area.Articles.Count(), 1u);
        EXPECT_EQ(area.Articles.At(0).Subject(), "inside");
      }
    }
  }
  fs::current_path(started);

  test::WriteFile(root.File("outside.mbx"), "From a\nSubject: kept\n\nbody\n");
  fs::create_symlink("../outside.mbx", root.File("pkt/saved.MBX"));
  TGroup folder;
  // The link leads out of pkt just like the refused ones; what differs is that MakeFolder names
  // the file directly and not through an areas file.
  folder.MakeFolder(root.File("pkt/saved.MBX"));
  EXPECT_TRUE(folder.OpenArticles().Ok()) << "a folder may be a link";
}

TEST(AreasFile, CountField) {
  const std::vector<std::pair<std::string, std::int64_t>> counts = {
      {"42", 42}, {"", 0}, {"abc", 0}, {"  +7", 7}, {"-3", -3}, {"12abc", 12}, {"99999999999999999999999", INT64_MAX}};
  // Blanks and a sign may come before the digits, text without digits gives 0, and a number too
  // large for 64 bits is held at INT64_MAX.
  for (const auto& [field, count] : counts) EXPECT_EQ(ParseCount(field), count) << field;
}

}  // namespace
}  // namespace tolvane
