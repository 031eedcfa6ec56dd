// tolvane-packet run as a child process on the fixture packet in
// tests/data/packet: the exact bytes it writes to standard output and
// standard error, the folders it writes, and its exit status.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "temp_dir.h"

extern char** environ;

namespace tolvane {
namespace {

using namespace std::string_literals;

struct TRun {
  std::string Out;
  std::string Err;
  int Status = -1;  // the exit status; -1 when the child did not exit by itself
};

std::string CommandLine(const std::vector<std::string>& args) {
  std::string text = "tolvane-packet";
  for (const std::string& arg : args) text += " '" + arg + "'";
  return text;
}

// Starts the tool with `args`, its standard output and standard error
// redirected to files, and waits for it.
TRun RunTool(const std::vector<std::string>& args) {
  TRun run;
  test::TTempDir capture;
  const std::string outPath = capture.File("stdout");
  const std::string errPath = capture.File("stderr");
  std::string program = TOLVANE_PACKET;
  std::vector<std::string> words = args;
  std::vector<char*> argv{program.data()};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(error);
    return run;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid: " << std::strerror(errno);
      return run;
    }
  }
  if (WIFEXITED(status)) {
    run.Status = WEXITSTATUS(status);
  } else {
    ADD_FAILURE() << CommandLine(args) << " did not exit normally (status " << status << ")";
  }
  run.Out = test::ReadFile(outPath);
  run.Err = test::ReadFile(errPath);
  return run;
}

// Each text followed by a line feed.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string UsageError(std::string_view message) {
  return "tolvane-packet: "s + std::string(message) + "\nTry 'tolvane-packet --help'.\n";
}

const std::string kPacket = test::DataFile("packet");
const std::string kAreas = kPacket + "/AREAS";

std::string InPacket(std::string_view name) { return kPacket + "/" + std::string(name); }

// ---------------------------------------------------------------------------
// The articles of the fixture packet, as the message files hold them after
// their separator lines. Pieces are split where a folder entry differs.

const std::string kLongLine = "Long " + [] {
  std::string digits;
  for (int i = 0; i < 32; ++i) digits += "0123456789";
  return digits;
}() + "\n";

// news.tea (u)
const std::string kTeaStart =
    "From: jdoe@example.com (John Doe)\n"
    "Newsgroups: news.tea\n"
    "Subject: Tea\n"
    "Message-ID: <tea-1@example.com>\n"
    "\n"
    "Is the tea ready?\n";
const std::string kTea = kTeaStart + "From now on I take it green.\n";
const std::string kTeaEntry = "From news.tea\n" + kTeaStart + ">From now on I take it green.\n";
const std::string kCoffee =
    "From: Jonathan Doe-Smith <jds@example.org>\n"
    "Newsgroups: news.tea\n"
    "Subject: Re: coffee\n"
    "References: <coffee-0@example.org>\n"
    "\n"
    "Coffee is better. A long line follows:\n" +
    kLongLine + "Done.\n";
const std::string kApples =
    "From: Pat <pat@example.com>\n"
    "Subject: apples\n"
    "\n"
    "Red or green?\n"
    "Both.\n";
const std::string kApplesHeadersOnly =
    "From: al (Al)\n"
    "Subject: RE: apples\n"
    "Newsgroups: news.tea\n";

// mail.inbox (m): the messages begin with their "From " lines.
const std::string kSmorgasbord =
    "From carol@example.com Tue Jan  7 08:00:00 2025\n"
    "From: carol@example.com (Carol)\n"
    "Subject: Smörgåsbord för alla: recept, tips och råd från köket i Östersund\n"
    "\n"
    "Recipe attached.\n";
const std::string kLunch =
    "From alice@example.org Mon Jan  6 10:00:00 2025\n"
    "From: Alice Example <alice@example.org>\n"
    "Subject: Lunch\n"
    "Date: Mon, 6 Jan 2025 10:00:00 +0000\n"
    "\n"
    "Noon at the usual place?\n";
const std::string kReLunch =
    "From bob@example.com Mon Jan  6 10:05:00 2025\n"
    "From: bob@example.com (Bob Builder)\n"
    "Subject: Re: Lunch\n"
    "\n"
    "Yes.\n"
    ">From the office, Bob\n"
    "From:the kitchen is no separator\n";

// mail.mmdf (M)
const std::string kZugStart =
    "From: jmueller@example.de (Jörg Müller-Söderberg)\n"
    "Subject: Zug nach Berlin\n"
    "\n"
    "Der Zug fährt um acht.\n";
const std::string kZug = kZugStart + "From Hamburg, not Bremen.\n";
const std::string kZugEntry = "From mail.mmdf\n" + kZugStart + ">From Hamburg, not Bremen.\n";
const std::string kReZug =
    "From: ines@example.de (Ines)\n"
    "Subject: Re: Zug nach Berlin\n"
    "\n"
    "Danke!\n";
const std::string kAbendessen =
    "From: Kai <kai@example.de>\n"
    "Subject: Abendessen\n"
    "\n"
    "Um sieben?\n";

// bin.mail (b)
const std::string kBinaryMailStart =
    "From carol@example.com Tue Jan  7 09:00:00 2025\n"
    "From: Carol <carol@example.com>\n"
    "Subject: Binary mail\n"
    "\n"
    "Raw bytes: \x00\xff\x01 end\n"s;
const std::string kBinaryMail = kBinaryMailStart + "From the start it was binary.\n";
const std::string kBinaryMailEntry = kBinaryMailStart + ">From the start it was binary.\n";
const std::string kNoEnvelope =
    "From: dave@example.com (Dave Jones)\n"
    "Subject: No envelope\n"
    "\n"
    "Last line without a line feed";
const std::string kNoEnvelopeEntry = "From bin.mail\n" + kNoEnvelope + "\n";
const std::string kEmptyEntry = "From bin.mail\n";
const std::string kAfterTheEmptyOne =
    "Subject: After the empty one\n"
    "\n"
    "ok\n";

// bin.news (B)
const std::string kBinaryNewsStart =
    "Path: news.example.net!not-for-mail\n"
    "From: Eve Example <eve@example.net>\n"
    "Newsgroups: bin.news\n"
    "Subject: Binary news\n"
    "\n"
    "Body of a binary news article.\n";
const std::string kBinaryNewsEntry =
    "From bin.news\n" + kBinaryNewsStart + ">From here on it is escaped in a folder.\n";
const std::string kReBinaryNewsRest =
    "From: frank@example.net (Frank)\n"
    "Newsgroups: bin.news\n"
    "Subject: Re: Binary news\n"
    "\n"
    "CR LF line\r\n";
const std::string kReBinaryNews = "From frank@example.net Wed Jan  8 12:00:00 2025\n" + kReBinaryNewsRest;
const std::string kReBinaryNewsEntry =
    "From bin.news\n>From frank@example.net Wed Jan  8 12:00:00 2025\n" + kReBinaryNewsRest;

// lower.case (u), whose first line after the separator is a "From " line
const std::string kLowerCaseRest =
    "From: gus@example.org (Gus Grant)\n"
    "Subject: Found in lower case\n"
    "\n"
    "The file name is in lower case.\n";
const std::string kLowerCase = "From gus@example.org Thu Jan  9 07:00:00 2025\n" + kLowerCaseRest;
const std::string kLowerCaseEntry =
    "From lower.case\n>From gus@example.org Thu Jan  9 07:00:00 2025\n" + kLowerCaseRest;

// three.letters (unm)
const std::string kReThreeLetters =
    "From: ivy@example.org (Ivy Ives)\n"
    "Subject: Re: Three letters\n"
    "\n"
    "Still a news area.";
const std::string kReThreeLettersEntry = "From three.letters\n" + kReThreeLetters + "\n";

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
    "   \tCarol\t1\tSmörgåsbord för alla: recept, tips och råd fr",
});
const std::string kMailMmdfList = Lines({
    "   \tKai <kai@example\t1\tAbendessen",
    "   \tJörg Müller-S\t2\tZug nach Berlin",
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
  const TRun run = RunTool({"areas", kAreas});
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
    const TRun run = RunTool(args);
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
    const TRun run = RunTool({"list", kAreas, c.Area});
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
    const TRun run = RunTool({"list", "--folder", c.File});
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
      {{"list", kAreas, "broken"}, notInFormat},
      {{"list", kAreas, "5"}, notInFormat},
      {{"show", kAreas, "broken", "0"}, notInFormat},
      {{"save", kAreas, "broken", "0", "--to", folder}, notInFormat},
      {{"list", kAreas, "missing"}, cannotOpen},
      {{"list", kAreas, "7"}, cannotOpen},
      {{"show", kAreas, "missing", "0"}, cannotOpen},
      {{"save", kAreas, "missing", "0", "--to", folder}, cannotOpen},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(CommandLine(c.Args));
    const TRun run = RunTool(c.Args);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Status, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(CliShow, BytesOfTheArticleInEveryEncoding) {
  struct TCase {
    std::string Area;
    std::string Position;
    const std::string& Expected;
  };
  const std::string empty;
  const std::vector<TCase> cases = {
      // u: the lines after the "#! rnews" line; a "From " body line is
      // ordinary text here.
      {"news.tea", "3", kTea},
      {"news.tea", "1", kCoffee},
      {"news.tea", "2", kApplesHeadersOnly},
      {"news.tea", "0", kApples},
      {"lower.case", "0", kLowerCase},
      // m: from the "From " line up to the next one, or the end of the file.
      {"mail.inbox", "2", kSmorgasbord},
      {"mail.inbox", "0", kLunch},
      {"mail.inbox", "1", kReLunch},
      // M: without the Ctrl-A lines around the message.
      {"mail.mmdf", "1", kZug},
      {"mail.mmdf", "2", kReZug},
      {"mail.mmdf", "0", kAbendessen},
      // b, B: exactly the message's length in bytes, whatever they are.
      {"bin.mail", "2", kBinaryMail},
      {"bin.mail", "3", kNoEnvelope},
      {"bin.mail", "0", empty},
      {"bin.mail", "1", kAfterTheEmptyOne},
      {"bin.news", "1", kReBinaryNews},
      {"three.letters", "1", kReThreeLetters},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Area + " " + c.Position);
    const TRun run = RunTool({"show", kAreas, c.Area, c.Position});
    EXPECT_EQ(run.Out, c.Expected);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
  }
}

TEST(CliSave, OneEntryForEveryEncoding) {
  struct TCase {
    std::string Area;
    std::vector<std::string> Positions;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      // u and M get a "From " line with the area's name; later lines that
      // begin with "From " are escaped.
      {"news.tea", {"3"}, kTeaEntry},
      {"news.tea", {"1"}, "From news.tea\n" + kCoffee},
      {"mail.mmdf", {"1"}, kZugEntry},
      {"mail.mmdf", {"2"}, "From mail.mmdf\n" + kReZug},
      // Header lines that begin with "From " are escaped too.
      {"lower.case", {"0"}, kLowerCaseEntry},
      // m keeps its own "From " line.
      {"mail.inbox", {"0"}, kLunch},
      {"mail.inbox", {"1"}, kReLunch},
      // b keeps a "From " line of its own, or gets one with the area's
      // name; the entry always ends with a line feed.
      {"bin.mail", {"2"}, kBinaryMailEntry},
      {"bin.mail", {"3"}, kNoEnvelopeEntry},
      {"bin.mail", {"0"}, kEmptyEntry},
      // B always gets the area's line, so its own "From " line is escaped.
      {"bin.news", {"0"}, kBinaryNewsEntry},
      {"bin.news", {"1"}, kReBinaryNewsEntry},
      {"three.letters", {"1"}, kReThreeLettersEntry},
      // Several positions: each once, in list order.
      {"bin.mail", {"3", "0", "2", "3"}, kEmptyEntry + kBinaryMailEntry + kNoEnvelopeEntry},
  };
  for (const TCase& c : cases) {
    test::TTempDir dir;
    const std::string folder = dir.File("saved.mbx");
    std::vector<std::string> args = {"save", kAreas, c.Area};
    args.insert(args.end(), c.Positions.begin(), c.Positions.end());
    args.insert(args.end(), {"--to", folder});
    SCOPED_TRACE(CommandLine(args));
    const TRun run = RunTool(args);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(test::ReadFile(folder), c.Expected);
  }
}

TEST(CliSave, FolderGrowsAndReadsBackWithTheSameListLines) {
  test::TTempDir dir;
  const std::string folder = dir.File("saved.mbx");
  struct TSource {
    std::string Area;
    std::string Position;
  };
  const std::vector<TSource> sources = {
      {"news.tea", "3"}, {"mail.inbox", "0"}, {"mail.mmdf", "1"}, {"bin.mail", "0"}, {"bin.mail", "2"},
      {"bin.mail", "3"}, {"bin.news", "1"}, {"three.letters", "1"}, {"news.tea", "3"},
  };
  for (const TSource& source : sources) {
    const std::vector<std::string> args = {"save", kAreas, source.Area, source.Position, "--to", folder};
    SCOPED_TRACE(CommandLine(args));
    const TRun run = RunTool(args);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
  }
  // Appended one after another; the same article twice is there twice.
  EXPECT_EQ(test::ReadFile(folder), kTeaEntry + kLunch + kZugEntry + kEmptyEntry + kBinaryMailEntry +
                                        kNoEnvelopeEntry + kReBinaryNewsEntry + kReThreeLettersEntry + kTeaEntry);

  const TRun list = RunTool({"list", "--folder", folder});
  EXPECT_EQ(list.Out, Lines({
                          "   \t\t1\t",
                          "   \tCarol <carol@exa\t2\tBinary mail",
                          "   \tFrank\t1\tRe: Binary news",
                          "   \tAlice Example <a\t1\tLunch",
                          "   \tDave Jones\t1\tNo envelope",
                          "   \tJohn Doe\t2\tTea",
                          "   \tJohn Doe\t2\tTea",
                          "   \tIvy Ives\t1\tRe: Three letters",
                          "   \tJörg Müller-S\t2\tZug nach Berlin",
                      }));
  EXPECT_EQ(list.Err, "");
  EXPECT_EQ(list.Status, 0);

  // The saved mark lives only as long as the process that set it.
  EXPECT_EQ(RunTool({"list", kAreas, "news.tea"}).Out, kNewsTeaList);

  // Every saved article shows the author, line count and subject it had in
  // its area.
  const std::vector<std::string> folderLines = SplitLines(list.Out);
  for (const TSource& source : sources) {
    const std::vector<std::string> areaLines = SplitLines(RunTool({"list", kAreas, source.Area}).Out);
    const std::size_t position = std::stoul(source.Position);
    ASSERT_LT(position, areaLines.size()) << source.Area;
    EXPECT_NE(std::find(folderLines.begin(), folderLines.end(), areaLines[position]), folderLines.end())
        << source.Area << " " << source.Position << ": " << areaLines[position];
  }

  struct TShown {
    std::string Position;
    const std::string& Expected;
  };
  const std::vector<TShown> shown = {
      {"0", kEmptyEntry},
      {"1", kBinaryMailEntry},
      {"2", kReBinaryNewsEntry},
      {"5", kTeaEntry},
      {"7", kReThreeLettersEntry},
      {"8", kZugEntry},
  };
  for (const TShown& s : shown) {
    SCOPED_TRACE("folder position " + s.Position);
    const TRun run = RunTool({"show", "--folder", folder, s.Position});
    EXPECT_EQ(run.Out, s.Expected);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
  }

  // A folder article goes to another folder with its own "From " line and
  // nothing escaped twice.
  const std::string other = dir.File("other.mbx");
  const TRun copy = RunTool({"save", "--folder", folder, "5", "1", "--to", other});
  EXPECT_EQ(copy.Err, "");
  EXPECT_EQ(copy.Status, 0);
  EXPECT_EQ(test::ReadFile(other), kBinaryMailEntry + kTeaEntry);
}

TEST(CliSave, FolderThatCannotBeOpenedIsReported) {
  test::TTempDir dir;
  const std::string folder = dir.File("no-such-dir/saved.mbx");
  const TRun run = RunTool({"save", kAreas, "news.tea", "0", "--to", folder});
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, folder + ": Cannot open the file for appending: No such file or directory\n");
  EXPECT_EQ(run.Status, 1);
}

TEST(CliCheck, EveryAreaAndEveryProblem) {
  const TRun run = RunTool({"check", kAreas});
  // The messages found, not the areas file's counts; the file sizes of the
  // fixture files.
  EXPECT_EQ(run.Out, Lines({
                         "news.tea\tun\t5\t919",
                         "mail.inbox\tmn\t3\t508",
                         "mail.mmdf\tMn\t3\t286",
                         "bin.mail\tbn\t4\t287",
                         "bin.news\tBn\t2\t333",
                         "broken\tun\t0\t152",
                         "lower.case\tun\t1\t155",
                         "missing\tun\t0\t0",
                         "three.letters\tunm\t2\t198",
                         "2\tun\t5\t919",
                         "mail.inbox\tun\t2\t198",
                     }));
  EXPECT_EQ(run.Err, kMalformedAreaLines + InPacket("0000006.MSG") + ": Line not in correct format\n" +
                         InPacket("0000008.MSG") + ": Unable to open group file\n");
  EXPECT_EQ(run.Status, 1);
}

TEST(CliCheck, SoundPacketExitsZeroWhateverItsCounts) {
  test::TTempDir dir;
  test::WriteFile(dir.File("AREAS"), "0000009\tthree.letters\tunm\tThree-letter encoding\t7\n");
  test::WriteFile(dir.File("0000009.MSG"), test::ReadFile(InPacket("0000009.MSG")));

  const TRun check = RunTool({"check", dir.File("AREAS")});
  EXPECT_EQ(check.Out, "three.letters\tunm\t2\t198\n");
  EXPECT_EQ(check.Err, "");
  EXPECT_EQ(check.Status, 0);

  const TRun areas = RunTool({"areas", dir.File("AREAS")});
  EXPECT_EQ(areas.Out, "three.letters\t7\tThree-letter encoding\n");
  EXPECT_EQ(areas.Err, "");
  EXPECT_EQ(areas.Status, 0);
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
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(CommandLine(c.Args));
    const TRun run = RunTool(c.Args);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, UsageError(c.Message));
    EXPECT_EQ(run.Status, 2);
    EXPECT_FALSE(std::filesystem::exists(folder));
  }
}

TEST(CliUsage, HelpPrintsTheUsageOnStandardOutput) {
  const TRun run = RunTool({"--help"});
  EXPECT_TRUE(run.Out.starts_with("Usage: tolvane-packet COMMAND ARGUMENTS\n")) << run.Out;
  for (const char* command : {"\n  areas AREAS_FILE ", "\n  list AREAS_FILE AREA ", "\n  list --folder FILE ",
                              "\n  show AREAS_FILE AREA POS ", "\n  show --folder FILE POS\n",
                              "\n  save AREAS_FILE AREA POS... --to FOLDER ", "\n  check AREAS_FILE "}) {
    EXPECT_NE(run.Out.find(command), std::string::npos) << "no line for" << command;
  }
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Status, 0);
}

}  // namespace
}  // namespace tolvane
