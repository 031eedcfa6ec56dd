// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-packet run as a child process on the fixture packet in
// tests/data/packet: the exact bytes it writes to standard output and
// standard error, the folders it writes, and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/paths.h"
#include "lines.h"
#include "process.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

using namespace std::string_literals;

using test::Lines;
using test::TProgramRun;

// Starts the tool with `args` and waits for it.
TProgramRun RunTool(const std::vector<std::string>& args, const test::TRunOptions& options = {}) {
  std::vector<std::string> argv = {TOLVANE_PACKET};
  argv.insert(argv.end(), args.begin(), args.end());
  return test::RunProgram(argv, options);
}

std::string CommandLine(const std::vector<std::string>& args) { return "tolvane-packet " + test::CommandLine(args); }

std::string UsageError(std::string_view message) {
  return "tolvane-packet: "s + std::string(message) + "\nTry 'tolvane-packet --help'.\n";
}

const std::string kPacket = test::DataFile("packet");
const std::string kAreas = JoinPath(kPacket, "AREAS");

std::string InPacket(std::string_view name) { return JoinPath(kPacket, name); }
std::string InThreads(std::string_view name) { return JoinPath(test::DataFile("threads"), name); }

// The size of a fixture file, as `check` reports it.
std::string SizeOf(std::string_view name) { return std::to_string(std::filesystem::file_size(InPacket(name))); }

// ---------------------------------------------------------------------------
// The articles of the fixture packet, read from its message files (the one
// place they are written down; tests/data/packet/README says what each
// holds), and the folder entries they make.

// The bytes of the message file `file` from `first` up to and including the
// next `last`: one article as the file holds it, named by its own first and
// last bytes.
std::string FixtureArticle(std::string_view file, std::string_view first, std::string_view last) {
  const std::string bytes = test::ReadFile(InPacket(file));
  const auto begin = bytes.find(first);
  const auto end = begin == std::string::npos ? begin : bytes.find(last, begin);
  if (end == std::string::npos) {
    ADD_FAILURE() << file << " holds no article from '" << first << "' to '" << last << "'";
    return {};
  }
  return bytes.substr(begin, end + last.size() - begin);
}

// `text` with ">" before its line that begins with `line`: a line that a
// folder entry escapes.
std::string Escaped(std::string text, std::string_view line) {
  const auto at = text.find("\n" + std::string(line));
  if (at == std::string::npos) {
    ADD_FAILURE() << "no line '" << line << "' to escape";
    return text;
  }
  return text.insert(at + 1, ">");
}

struct TArticles {
  // news.tea (u)
  std::string Tea = FixtureArticle("0000001.MSG", "From: jdoe@", "From now on I take it green.\n");
  std::string Coffee = FixtureArticle("0000001.MSG", "From: Jonathan", "Done.\n");
  std::string Apples = FixtureArticle("0000001.MSG", "From: Pat", "Both.\n");
  std::string ApplesHeadersOnly = FixtureArticle("0000001.MSG", "From: al (Al)", "Newsgroups: news.tea\n");
  // mail.inbox (m): the messages begin with their "From " lines.
  std::string Smorgasbord = FixtureArticle("0000002.MSG", "From carol@", "Recipe attached.\n");
  std::string Lunch = FixtureArticle("0000002.MSG", "From alice@", "Noon at the usual place?\n");
  std::string ReLunch = FixtureArticle("0000002.MSG", "From bob@", "From:the kitchen is no separator\n");
  // mail.mmdf (M)
  std::string Zug = FixtureArticle("0000003.MSG", "From: jmueller@", "From Hamburg, not Bremen.\n");
  std::string ReZug = FixtureArticle("0000003.MSG", "From: ines@", "Danke!\n");
  std::string Abendessen = FixtureArticle("0000003.MSG", "From: Kai", "Um sieben?\n");
  // bin.mail (b); its first message in list order is empty.
  std::string BinaryMail = FixtureArticle("0000004.MSG", "From carol@", "From the start it was binary.\n");
  std::string NoEnvelope = FixtureArticle("0000004.MSG", "From: dave@", "Last line without a line feed");
  std::string AfterTheEmptyOne = FixtureArticle("0000004.MSG", "Subject: After the empty one", "ok\n");
  // bin.news (B)
  std::string BinaryNews = FixtureArticle("0000005.MSG", "Path: ", "From here on it is escaped in a folder.\n");
  std::string ReBinaryNews = FixtureArticle("0000005.MSG", "From frank@", "CR LF line\r\n");
  // lower.case (u), whose first line after the separator is a "From " line
  std::string LowerCase = FixtureArticle("0000007.msg", "From gus@", "The file name is in lower case.\n");
  // three.letters (unm)
  std::string ReThreeLetters = FixtureArticle("0000009.MSG", "From: ivy@", "Still a news area.");

  // The folder entries: u, M and B get a "From " line with the area's name
  // (and a date, which the comparisons take off) and their "From " lines
  // escaped after it; m and b keep their own; every entry ends with a line
  // feed.
  std::string TeaEntry = "From news.tea\n" + Escaped(Tea, "From now on");
  std::string ZugEntry = "From mail.mmdf\n" + Escaped(Zug, "From Hamburg");
  std::string BinaryMailEntry = Escaped(BinaryMail, "From the start");
  std::string NoEnvelopeEntry = "From bin.mail\n" + NoEnvelope + "\n";
  std::string EmptyEntry = "From bin.mail\n";
  std::string BinaryNewsEntry = "From bin.news\n" + Escaped(BinaryNews, "From here on");
  std::string ReBinaryNewsEntry = "From bin.news\n>" + ReBinaryNews;
  std::string LowerCaseEntry = "From lower.case\n>" + LowerCase;
  std::string ReThreeLettersEntry = "From three.letters\n" + ReThreeLetters + "\n";
};

// Read once, on first use inside a test, so a missing piece fails that test.
const TArticles& Articles() {
  static const TArticles articles;
  return articles;
}

// The group window's lines of each area, in subject order.
const std::string kNewsTeaList = Lines({
    "   \tPat <pat@example\t2\tapples",
    "   \tJonathan Doe-Smi\t3\tRe: coffee",
    "   \tal (Al)\t1\tRE: apples",
    "   \tJohn Doe\t2\tTea",
    "   \tAnn Lee\t3\tRe: Tea",
});
const std::string kMailInboxList = Lines({
    "   \tAlice Example <a\t1\tLunch",
    "   \tBob Builder\t3\tRe: Lunch",
    "   \tCarol\t1\tSmörgåsbord för alla: recept, tips och råd från kö",
});
const std::string kMailMmdfList = Lines({
    "   \tKai <kai@example\t1\tAbendessen",
    "   \tJörg Müller-Söde\t2\tZug nach Berlin",
    "   \tInes\t1\tRe: Zug nach Berlin",
});
const std::string kBinMailList = Lines({
    "   \t\t1\t",
    "   \t\t1\tAfter the empty one",
    "   \tCarol <carol@exa\t2\tBinary mail",
    "   \tDave Jones\t1\tNo envelope",
});
const std::string kBinNewsList = Lines({
    "   \tEve Example <eve\t2\tBinary news",
    "   \tFrank\t1\tRe: Binary news",
});
const std::string kLowerCaseList = Lines({"   \tGus Grant\t1\tFound in lower case"});
const std::string kThreeLettersList = Lines({
    "   \tHal Horn\t1\tThree letters",
    "   \tIvy Ives\t1\tRe: Three letters",
});

const std::string kMalformedAreaLines = Lines({
    kAreas + ":4: Empty line; an area line needs a prefix, a name and an encoding",
    kAreas + ":7: No tab after the area name",
    kAreas + ":10: The encoding must be two or three letters",
    kAreas + ":12: The message file prefix must not contain a path separator",
});

// ---------------------------------------------------------------------------

TEST(CliAreas, ListsGoodLinesAndReportsMalformedOnesByNumber) {
  const TProgramRun run = RunTool({"areas", kAreas});
  EXPECT_EQ(run.Out, Lines({
                         "news.tea\t5\tTea talk",
                         "mail.inbox\t3\tPrivate mail",
                         "mail.mmdf\t9\tMMDF mail",
                         "bin.mail\t?\tBinary mail",
                         "bin.news\t2\tBinary news",
                         "broken\t1\tNo separator line first",
                         "lower.case\t1\tFile named in lower case",
                         "missing\t4\tNo message file",
                         "three.letters\t2\tThree-letter encoding",
                         "2\t?\tNamed like a position",
                         "mail.inbox\t?\tA second area of this name",
                     }));
  EXPECT_EQ(run.Err, kMalformedAreaLines);
  EXPECT_EQ(run.Status, 1);
}

// Runs each command (built for the areas file `missing` and a folder in
// `dir`) and expects the one problem of the areas file, exit status 1, and
// no folder written.
void ExpectAreasFileCannotBeOpened(const test::TTempDir& dir, const std::string& missing,
                                   const std::vector<std::vector<std::string>>& commands) {
  for (const auto& args : commands) {
    SCOPED_TRACE(CommandLine(args));
    const TProgramRun run = RunTool(args);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, missing + ": Cannot open the areas file: No such file or directory\n");
    EXPECT_EQ(run.Status, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("folder.mbx")));
}

TEST(CliAreas, AreasFileThatCannotBeOpened) {
  test::TTempDir dir;
  const std::string missing = dir.File("AREAS");
  ExpectAreasFileCannotBeOpened(dir, missing,
                                {
                                    {"areas", missing},
                                    {"check", missing},
                                    {"save", missing, "0", "0", "--to", dir.File("folder.mbx")},
                                    {"list", missing, "news.tea"},
                                    {"show", missing, "0", "0"},
                                });
}

TEST(CliList, AreaByNameOrPositionInEveryEncoding) {
  struct TCase {
    std::string Area;
    const std::string& Expected;
  };
  const std::vector<TCase> cases = {
      {"news.tea", kNewsTeaList},
      {"0", kNewsTeaList},
      // The first area of a name; the second is reached by its position.
      {"mail.inbox", kMailInboxList},
      {"10", kThreeLettersList},
      {"1", kMailInboxList},
      {"mail.mmdf", kMailMmdfList},
      // The area named "2" comes first; it reads news.tea's file.
      {"2", kNewsTeaList},
      {"bin.mail", kBinMailList},
      {"3", kBinMailList},
      {"bin.news", kBinNewsList},
      {"4", kBinNewsList},
      {"lower.case", kLowerCaseList},
      {"6", kLowerCaseList},
      {"three.letters", kThreeLettersList},
      {"8", kThreeLettersList},
      {"9", kNewsTeaList},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("AREA " + c.Area);
    const TProgramRun run = RunTool({"list", kAreas, c.Area});
    EXPECT_EQ(run.Out, c.Expected);
    // The areas file's malformed lines belong to `areas` and `check`.
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
  }
}

TEST(CliList, FolderIsReadAsAMailArea) {
  struct TCase {
    std::string File;
    std::string Out;
    std::string Err;
    int Status;
  };
  const std::vector<TCase> cases = {
      {InPacket("0000002.MSG"), kMailInboxList, "", 0},
      {InPacket("0000001.MSG"), "", InPacket("0000001.MSG") + ": Line not in correct format\n", 1},
      {InPacket("none.mbx"), "", InPacket("none.mbx") + ": Unable to open group file\n", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    const TProgramRun run = RunTool({"list", "--folder", c.File});
    EXPECT_EQ(run.Out, c.Out);
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Status, c.Status);
  }
}

TEST(CliList, AreasThatCannotBeIndexedPrintNothingAndReportTheirFile) {
  test::TTempDir dir;
  const std::string folder = dir.File("folder.mbx");
  struct TCase {
    std::vector<std::string> Args;
    std::string Err;
  };
  const std::string notInFormat = InPacket("0000006.MSG") + ": Line not in correct format\n";
  const std::string cannotOpen = InPacket("0000008.MSG") + ": Unable to open group file\n";
  const std::vector<TCase> cases = {
      {{"list", kAreas, "broken"}, notInFormat},      {{"list", kAreas, "5"}, notInFormat},
      {{"show", kAreas, "broken", "0"}, notInFormat}, {{"save", kAreas, "broken", "0", "--to", folder}, notInFormat},
      {{"list", kAreas, "missing"}, cannotOpen},      {{"list", kAreas, "7"}, cannotOpen},
      {{"show", kAreas, "missing", "0"}, cannotOpen}, {{"save", kAreas, "missing", "0", "--to", folder}, cannotOpen},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(CommandLine(c.Args));
    const TProgramRun run = RunTool(c.Args);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Status, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(CliShow, BytesOfTheArticleInEveryEncoding) {
  const TArticles& a = Articles();
  struct TCase {
    std::string Area;
    std::string Position;
    const std::string& Expected;
  };
  const std::string empty;
  const std::vector<TCase> cases = {
      // u: the lines after the "#! rnews" line; a "From " body line is
      // ordinary text here.
      {"news.tea", "3", a.Tea},
      {"news.tea", "1", a.Coffee},
      {"news.tea", "2", a.ApplesHeadersOnly},
      {"news.tea", "0", a.Apples},
      {"lower.case", "0", a.LowerCase},
      // m: from the "From " line up to the next one, or the end of the file.
      {"mail.inbox", "2", a.Smorgasbord},
      {"mail.inbox", "0", a.Lunch},
      {"mail.inbox", "1", a.ReLunch},
      // M: without the Ctrl-A lines around the message.
      {"mail.mmdf", "1", a.Zug},
      {"mail.mmdf", "2", a.ReZug},
      {"mail.mmdf", "0", a.Abendessen},
      // b, B: exactly the message's length in bytes, whatever they are.
      {"bin.mail", "2", a.BinaryMail},
      {"bin.mail", "3", a.NoEnvelope},
      {"bin.mail", "0", empty},
      {"bin.mail", "1", a.AfterTheEmptyOne},
      {"bin.news", "1", a.ReBinaryNews},
      {"three.letters", "1", a.ReThreeLetters},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Area + " " + c.Position);
    const TProgramRun run = RunTool({"show", "--raw", kAreas, c.Area, c.Position});
    EXPECT_EQ(run.Out, c.Expected);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
  }
}

TEST(CliShow, TheDisplayTextAndWithRawTheBytesWhichSaveKeepsToo) {
  const test::TTempDir dir;
  const std::string mime = std::string(TOLVANE_TEST_DATA) + "/mime/";
  const std::string separator = "From ana Sat Jan  1 00:00:00 2000\n";
  const std::string qp = test::ReadFile(mime + "qp-soft-breaks.msg");
  const std::string folder = dir.File("mime.mbx");
  test::WriteFile(folder, separator + qp);

  const TProgramRun shown = RunTool({"show", "--folder", folder, "0"});
  EXPECT_EQ(shown.Out, separator + test::ReadFile(mime + "qp-soft-breaks.txt"));
  EXPECT_EQ(shown.Err, "");
  EXPECT_EQ(shown.Status, 0);
  const TProgramRun raw = RunTool({"show", "--raw", "--folder", folder, "0"});
  EXPECT_EQ(raw.Out, separator + qp);
  EXPECT_EQ(raw.Status, 0);

  const std::string copy = dir.File("copy.mbx");
  ASSERT_EQ(RunTool({"save", "--folder", folder, "0", "--to", copy}).Status, 0);
  EXPECT_NE(test::ReadFile(copy).find(qp), std::string::npos) << "a copy keeps the quoted-printable bytes";
}

TEST(CliSave, OneEntryForEveryEncoding) {
  const TArticles& a = Articles();
  struct TCase {
    std::string Area;
    std::vector<std::string> Positions;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      // u and M get a "From " line with the area's name; later lines that
      // begin with "From " are escaped.
      {"news.tea", {"3"}, a.TeaEntry},
      {"news.tea", {"1"}, "From news.tea\n" + a.Coffee},
      {"mail.mmdf", {"1"}, a.ZugEntry},
      {"mail.mmdf", {"2"}, "From mail.mmdf\n" + a.ReZug},
      // Header lines that begin with "From " are escaped too.
      {"lower.case", {"0"}, a.LowerCaseEntry},
      // m keeps its own "From " line.
      {"mail.inbox", {"0"}, a.Lunch},
      {"mail.inbox", {"1"}, a.ReLunch},
      // b keeps a "From " line of its own, or gets one with the area's
      // name; the entry always ends with a line feed.
      {"bin.mail", {"2"}, a.BinaryMailEntry},
      {"bin.mail", {"3"}, a.NoEnvelopeEntry},
      {"bin.mail", {"0"}, a.EmptyEntry},
      // B always gets the area's line, so its own "From " line is escaped.
      {"bin.news", {"0"}, a.BinaryNewsEntry},
      {"bin.news", {"1"}, a.ReBinaryNewsEntry},
      {"three.letters", {"1"}, a.ReThreeLettersEntry},
      // Several positions: each once, in list order.
      {"bin.mail", {"3", "0", "2", "3"}, a.EmptyEntry + a.BinaryMailEntry + a.NoEnvelopeEntry},
  };
  for (const TCase& c : cases) {
    test::TTempDir dir;
    const std::string folder = dir.File("saved.mbx");
    std::vector<std::string> args = {"save", kAreas, c.Area};
    args.insert(args.end(), c.Positions.begin(), c.Positions.end());
    args.insert(args.end(), {"--to", folder});
    SCOPED_TRACE(CommandLine(args));
    const TProgramRun run = RunTool(args);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(test::WithoutSeparatorDates(test::ReadFile(folder)), test::WithoutAnySeparatorDates(c.Expected));
  }
}

TEST(CliSave, FolderGrowsAndReadsBackWithTheSameListLines) {
  const TArticles& a = Articles();
  test::TTempDir dir;
  const std::string folder = dir.File("saved.mbx");
  struct TSource {
    std::string Area;
    std::string Position;
  };
  const std::vector<TSource> sources = {
      {"news.tea", "3"}, {"mail.inbox", "0"}, {"mail.mmdf", "1"},     {"bin.mail", "0"}, {"bin.mail", "2"},
      {"bin.mail", "3"}, {"bin.news", "1"},   {"three.letters", "1"}, {"news.tea", "3"},
  };
  for (const TSource& source : sources) {
    const std::vector<std::string> args = {"save", kAreas, source.Area, source.Position, "--to", folder};
    SCOPED_TRACE(CommandLine(args));
    const TProgramRun run = RunTool(args);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
  }
  // Appended one after another; the same article twice is there twice.
  EXPECT_EQ(
      test::WithoutSeparatorDates(test::ReadFile(folder)),
      test::WithoutAnySeparatorDates(a.TeaEntry + a.Lunch + a.ZugEntry + a.EmptyEntry + a.BinaryMailEntry +
                                     a.NoEnvelopeEntry + a.ReBinaryNewsEntry + a.ReThreeLettersEntry + a.TeaEntry));

  const TProgramRun list = RunTool({"list", "--folder", folder});
  EXPECT_EQ(list.Out, Lines({
                          "   \t\t1\t",
                          "   \tCarol <carol@exa\t2\tBinary mail",
                          "   \tFrank\t1\tRe: Binary news",
                          "   \tAlice Example <a\t1\tLunch",
                          "   \tDave Jones\t1\tNo envelope",
                          "   \tJohn Doe\t2\tTea",
                          "   \tJohn Doe\t2\tTea",
                          "   \tIvy Ives\t1\tRe: Three letters",
                          "   \tJörg Müller-Söde\t2\tZug nach Berlin",
                      }));
  EXPECT_EQ(list.Err, "");
  EXPECT_EQ(list.Status, 0);

  // The saved mark lives only as long as the process that set it.
  EXPECT_EQ(RunTool({"list", kAreas, "news.tea"}).Out, kNewsTeaList);

  // Every saved article shows the author, line count and subject it had in
  // its area.
  const std::vector<std::string> folderLines = test::SplitLines(list.Out);
  for (const TSource& source : sources) {
    const std::vector<std::string> areaLines = test::SplitLines(RunTool({"list", kAreas, source.Area}).Out);
    const std::size_t position = std::stoul(source.Position);
    if (position >= areaLines.size()) {
      ADD_FAILURE() << source.Area << " has no line " << position;
      continue;
    }
    EXPECT_NE(std::find(folderLines.begin(), folderLines.end(), areaLines[position]), folderLines.end())
        << source.Area << " " << source.Position << ": " << areaLines[position];
  }

  struct TShown {
    std::string Position;
    const std::string& Expected;
  };
  const std::vector<TShown> shown = {
      {"0", a.EmptyEntry}, {"1", a.BinaryMailEntry},     {"2", a.ReBinaryNewsEntry},
      {"5", a.TeaEntry},   {"7", a.ReThreeLettersEntry}, {"8", a.ZugEntry},
  };
  for (const TShown& s : shown) {
    SCOPED_TRACE("folder position " + s.Position);
    const TProgramRun run = RunTool({"show", "--raw", "--folder", folder, s.Position});
    EXPECT_EQ(test::WithoutSeparatorDates(run.Out), test::WithoutAnySeparatorDates(s.Expected));
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
  }

  // A folder article goes to another folder with its own "From " line and
  // nothing escaped twice.
  const std::string other = dir.File("other.mbx");
  const TProgramRun copy = RunTool({"save", "--folder", folder, "5", "1", "--to", other});
  EXPECT_EQ(copy.Err, "");
  EXPECT_EQ(copy.Status, 0);
  EXPECT_EQ(test::WithoutSeparatorDates(test::ReadFile(other)),
            test::WithoutAnySeparatorDates(a.BinaryMailEntry + a.TeaEntry));
}

TEST(CliSave, FolderThatCannotBeOpenedIsReported) {
  test::TTempDir dir;
  const std::string folder = dir.File("no-such-dir/saved.mbx");
  const TProgramRun run = RunTool({"save", kAreas, "news.tea", "0", "--to", folder});
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, folder + ": Cannot open the file for appending: No such file or directory\n");
  EXPECT_EQ(run.Status, 1);
}

// A selection whose second entry cannot be written (past the file-size
// limit) keeps the first entry, takes the second back, tells it once and
// saves nothing after it, as the window's Save does.
TEST(CliSave, ASelectionStopsAtTheFirstEntryThatCannotBeWritten) {
  test::TTempDir dir;
  const std::string area = dir.File("area.mbx");
  const std::string folder = dir.File("saved.mbx");
  std::string bytes;
  for (const char* subject : {"a", "b", "c", "d"}) {
    bytes += std::string("From x Mon\nSubject: ") + subject + "\n\n" + std::string(3000, 'y') + "\n";
  }
  test::WriteFile(area, bytes);
  test::TRunOptions limited;
  limited.FileSizeLimit = 5000;
  const TProgramRun run = RunTool({"save", "--folder", area, "0", "1", "2", "3", "--to", folder}, limited);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
  EXPECT_EQ(run.Status, 1);
  const std::string saved = test::ReadFile(folder);
  EXPECT_EQ(saved.find("From x"), 0u);
  EXPECT_EQ(saved.find("From x", 1), std::string::npos) << "one entry kept, the second taken back";
}

// A save that would append to the file it reads is refused: a folder's
// last article saved into the folder itself would read its own copy.
TEST(CliSave, TheFileBeingReadIsRefusedAsTheFolder) {
  test::TTempDir dir;
  const std::string folder = dir.File("saved.mbx");
  const std::string bytes = "From a Mon\nSubject: a\n\nx\nFrom b Tue\nSubject: b\n\n" + std::string(400000, 'y') + "\n";
  test::WriteFile(folder, bytes);
  const TProgramRun run = RunTool({"save", "--folder", folder, "1", "--to", folder});
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, folder + ": The folder is the area's own message file; choose another folder\n");
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(test::ReadFile(folder), bytes);
}

TEST(CliCheck, EveryAreaAndEveryProblem) {
  const TProgramRun run = RunTool({"check", kAreas});
  // The messages found, not the areas file's counts; the sizes of the
  // fixture files (0 for the missing one).
  EXPECT_EQ(run.Out, Lines({
                         "news.tea\tun\t5\t" + SizeOf("0000001.MSG"),
                         "mail.inbox\tmn\t3\t" + SizeOf("0000002.MSG"),
                         "mail.mmdf\tMn\t3\t" + SizeOf("0000003.MSG"),
                         "bin.mail\tbn\t4\t" + SizeOf("0000004.MSG"),
                         "bin.news\tBn\t2\t" + SizeOf("0000005.MSG"),
                         "broken\tun\t0\t" + SizeOf("0000006.MSG"),
                         "lower.case\tun\t1\t" + SizeOf("0000007.msg"),
                         "missing\tun\t0\t0",
                         "three.letters\tunm\t2\t" + SizeOf("0000009.MSG"),
                         "2\tun\t5\t" + SizeOf("0000001.MSG"),
                         "mail.inbox\tun\t2\t" + SizeOf("0000009.MSG"),
                     }));
  EXPECT_EQ(run.Err, kMalformedAreaLines + InPacket("0000006.MSG") + ": Line not in correct format\n" +
                         InPacket("0000008.MSG") + ": Unable to open group file\n");
  EXPECT_EQ(run.Status, 1);
}

TEST(CliCheck, SoundPacketExitsZeroWhateverItsCounts) {
  test::TTempDir dir;
  test::WriteFile(dir.File("AREAS"), "0000009\tthree.letters\tunm\tThree-letter encoding\t7\n");
  test::WriteFile(dir.File("0000009.MSG"), test::ReadFile(InPacket("0000009.MSG")));

  const TProgramRun check = RunTool({"check", dir.File("AREAS")});
  EXPECT_EQ(check.Out, "three.letters\tunm\t2\t" + SizeOf("0000009.MSG") + "\n");
  EXPECT_EQ(check.Err, "");
  EXPECT_EQ(check.Status, 0);

  const TProgramRun areas = RunTool({"areas", dir.File("AREAS")});
  EXPECT_EQ(areas.Out, "three.letters\t7\tThree-letter encoding\n");
  EXPECT_EQ(areas.Err, "");
  EXPECT_EQ(areas.Status, 0);
}

// The tool run with its read marks in `stateHome`.
TProgramRun RunWithState(const std::string& stateHome, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"env", "XDG_STATE_HOME=" + stateHome, TOLVANE_PACKET};
  argv.insert(argv.end(), args.begin(), args.end());
  return test::RunProgram(argv);
}

// The lines of `list` at `positions`, each after its position and a tab.
std::string Numbered(const std::string& list, const std::vector<std::size_t>& positions) {
  const std::vector<std::string> lines = test::SplitLines(list);
  std::string out;
  for (const std::size_t position : positions) out += std::to_string(position) + "\t" + lines[position];
  return out;
}

TEST(CliReadMarks, ListUnreadAfterMarkReadInEveryAreaThatHoldsTheArticles) {
  test::TTempDir state;
  struct TStep {
    std::vector<std::string> Args;
    std::string Out;
  };
  const std::vector<TStep> steps = {
      {{"list", "--unread", kAreas, "news.tea"}, Numbered(kNewsTeaList, {0, 1, 2, 3, 4})},
      {{"mark-read", kAreas, "news.tea", "3", "1", "3"}, ""},
      {{"list", "--unread", kAreas, "news.tea"}, Numbered(kNewsTeaList, {0, 2, 4})},
      // Areas "2" and "9" read the same file: the same articles, read there too.
      {{"list", "--unread", kAreas, "2"}, Numbered(kNewsTeaList, {0, 2, 4})},
      // Other areas are untouched.
      {{"list", "--unread", kAreas, "mail.inbox"}, Numbered(kMailInboxList, {0, 1, 2})},
      {{"mark-read", kAreas, "9"}, ""},
      {{"list", "--unread", kAreas, "news.tea"}, ""},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(CommandLine(step.Args));
    const TProgramRun run = RunWithState(state.Path(), step.Args);
    EXPECT_EQ(run.Out, step.Out);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
  }
  EXPECT_TRUE(std::filesystem::exists(state.File("tolvane/read.sqlite")));
}

TEST(CliReadMarks, StateThatCannotBeKeptIsReportedAndTheListGoesOn) {
  test::TTempDir dir;
  // The state directory's place is taken by a file.
  test::WriteFile(dir.File("tolvane"), "");
  const TProgramRun list = RunWithState(dir.Path(), {"list", "--unread", kAreas, "news.tea"});
  EXPECT_EQ(list.Out, Numbered(kNewsTeaList, {0, 1, 2, 3, 4}));
  EXPECT_NE(list.Err.find("read marks are kept only until the program ends"), std::string::npos) << list.Err;
  EXPECT_EQ(list.Status, 1);
  const TProgramRun mark = RunWithState(dir.Path(), {"mark-read", kAreas, "news.tea"});
  EXPECT_EQ(mark.Status, 1);
}

// tests/data/threads: rec.tea (u), a thread whose reply comes first in the
// file, a reply under a changed subject, two replies to an expired
// article; mail (m), a quoted-printable article and an encoded author.
const std::string kThreadsAreas = JoinPath(test::DataFile("threads"), "AREAS");

TEST(CliList, ThreadsIndentTheSubjectTwoBlanksALevel) {
  const TProgramRun run = RunTool({"list", "--threads", kThreadsAreas, "rec.tea"});
  EXPECT_EQ(run.Out,
            "   \tSam <sam@x.org>\t1\tKettles\n"
            "   \tSam <sam@x.org>\t1\t  Re: Kettles\n"
            "   \tRuth <ruth@x.org\t1\t  Re: Kettles\n"
            "   \tAnn <ann@x.org>\t1\t    Electric or stove? (was: Kettles)\n"
            "   \tCy <cy@x.org>\t1\tRe: Oolong\n"
            "   \tBo <bo@x.org>\t1\tRe: Oolong\n");
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Status, 0);
  const TProgramRun broken = RunTool({"list", "--threads", kAreas, "broken"});
  EXPECT_EQ(broken.Out, "");
  EXPECT_EQ(broken.Err, InPacket("0000006.MSG") + ": Line not in correct format\n");
  EXPECT_EQ(broken.Status, 1);
}

TEST(CliSearch, HitsAreaByAreaInListOrder) {
  const std::string folder = InThreads("0000002.MSG");
  struct TCase {
    std::vector<std::string> Args;
    std::string Out;
  };
  const std::string bo = "rec.tea\t4\t   \tBo <bo@x.org>\t1\tRe: Oolong\n";
  const std::string cy = "rec.tea\t5\t   \tCy <cy@x.org>\t1\tRe: Oolong\n";
  const std::string ann = "mail\t0\t   \tAnn <ann@x.org>\t2\tTasting notes\n";
  const std::string bjorn = "mail\t1\t   \tBj\xc3\xb6rn <bo@x.org>\t1\tRe: Tasting notes\n";
  const std::vector<TCase> cases = {
      // Whole articles: a quoted-printable word across a soft line break.
      {{"search", kThreadsAreas, "OOLONG"}, bo + cy + ann + bjorn},
      {{"search", "--match-case", kThreadsAreas, "Oolong"}, bo + cy},
      {{"search", kThreadsAreas, "café"}, ann},
      {{"search", kThreadsAreas, "Message-ID: <k3@"},
       "rec.tea\t0\t   \tAnn <ann@x.org>\t1\tElectric or stove? (was: Kettles)\n"},
      {{"search", "--subject", kThreadsAreas, "tasting"}, ann + bjorn},
      {{"search", "--author", "--match-case", kThreadsAreas, "Bj\xc3\xb6rn"}, bjorn},
      {{"search", "--folder", folder, "smoky"},
       "Folder -- " + folder + "\t0\t   \tAnn <ann@x.org>\t2\tTasting notes\n"},
      {{"search", kThreadsAreas, "nowhere at all"}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(CommandLine(c.Args));
    const TProgramRun run = RunTool(c.Args);
    EXPECT_EQ(run.Out, c.Out);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
  }
}

TEST(CliSearch, ProblemsAreReportedAndTheOtherAreasSearched) {
  const TProgramRun run = RunTool({"search", kAreas, "tea"});
  EXPECT_NE(run.Out.find("news.tea\t"), std::string::npos) << run.Out;
  EXPECT_NE(run.Err.find(InPacket("0000006.MSG") + ": Line not in correct format\n"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find(InPacket("0000008.MSG") + ": Unable to open group file\n"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Status, 1);
}

TEST(CliUsage, WrongUsageExitsTwoAndChangesNothing) {
  test::TTempDir dir;
  const std::string folder = dir.File("saved.mbx");
  struct TCase {
    std::vector<std::string> Args;
    std::string Message;
  };
  const std::vector<TCase> cases = {
      {{}, "missing COMMAND"},
      {{"frobnicate", kAreas}, "unknown command 'frobnicate'"},
      {{"areas"}, "areas takes one AREAS_FILE"},
      {{"check", kAreas, kAreas}, "check takes one AREAS_FILE"},
      {{"list", kAreas}, "missing AREAS_FILE AREA or --folder FILE"},
      {{"list", kAreas, "news.tea", "0"}, "list takes no further arguments"},
      {{"list", kAreas, "nonesuch"}, "no area named 'nonesuch' in " + kAreas},
      {{"list", kAreas, "News.Tea"}, "no area named 'News.Tea' in " + kAreas},
      {{"list", kAreas, "11"}, "no area named '11' in " + kAreas},
      {{"list", kAreas, "-1"}, "no area named '-1' in " + kAreas},
      {{"show", kAreas, "news.tea"}, "show takes one POS"},
      {{"show", kAreas, "news.tea", "5"}, "POS 5 is outside the area's 5 articles"},
      {{"show", kAreas, "news.tea", "x"}, "POS must be a number counted from 0: 'x'"},
      {{"show", kAreas, "news.tea", "-1"}, "POS must be a number counted from 0: '-1'"},
      {{"show", kAreas, "bin.news", "99999999999999999999"},
       "POS must be a number counted from 0: '99999999999999999999'"},
      {{"show", "--folder", InPacket("0000002.MSG"), "3"}, "POS 3 is outside the area's 3 articles"},
      {{"save", kAreas, "bin.mail", "0", "4", "--to", folder}, "POS 4 is outside the area's 4 articles"},
      {{"save", kAreas, "bin.mail", "0", "two", "--to", folder}, "POS must be a number counted from 0: 'two'"},
      {{"save", kAreas, "bin.mail", "0"}, "save needs --to FOLDER after the positions"},
      {{"save", kAreas, "bin.mail", "0", "--to"}, "save needs --to FOLDER after the positions"},
      {{"save", kAreas, "bin.mail", "--to", folder}, "save needs at least one POS"},
      {{"list", "--unread", kAreas}, "missing AREAS_FILE AREA or --folder FILE"},
      {{"mark-read", kAreas, "news.tea", "5"}, "POS 5 is outside the area's 5 articles"},
      {{"mark-read", kAreas}, "missing AREAS_FILE AREA or --folder FILE"},
      {{"list", "--threads", kAreas}, "missing AREAS_FILE AREA or --folder FILE"},
      {{"search", kAreas}, "search takes AREAS_FILE TEXT or --folder FILE TEXT"},
      {{"search", "--folder", folder}, "search takes AREAS_FILE TEXT or --folder FILE TEXT"},
      {{"search", kAreas, ""}, "search needs a TEXT that is not empty"},
      {{"search", "--subject", "--author", kAreas, "x"},
       "search takes --subject or --author, and --match-case: '--author'"},
      {{"search", "--whole", kAreas, "x"}, "search takes --subject or --author, and --match-case: '--whole'"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(CommandLine(c.Args));
    const TProgramRun run = RunTool(c.Args);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, UsageError(c.Message));
    EXPECT_EQ(run.Status, 2);
    EXPECT_FALSE(std::filesystem::exists(folder));
  }
}

TEST(CliUsage, HelpPrintsTheUsageOnStandardOutput) {
  const TProgramRun run = RunTool({"--help"});
  EXPECT_TRUE(run.Out.starts_with("Usage: tolvane-packet COMMAND ARGUMENTS\n")) << run.Out;
  for (const char* command :
       {"\n  areas AREAS_FILE ", "\n  list AREAS_FILE AREA ", "\n  list --folder FILE ",
        "\n  show AREAS_FILE AREA POS ", "\n  show --folder FILE POS ", "\n  show --raw AREAS_FILE AREA POS ",
        "\n  save AREAS_FILE AREA POS... --to FOLDER ", "\n  check AREAS_FILE ", "\n  list --threads AREAS_FILE AREA ",
        "\n  search [--subject | --author] [--match-case] AREAS_FILE TEXT\n"}) {
    EXPECT_NE(run.Out.find(command), std::string::npos) << "no line for" << command;
  }
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Status, 0);
}

}  // namespace
}  // namespace tolvane
