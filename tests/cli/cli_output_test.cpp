// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-packet's output where it can go wrong: standard output that cannot
// be written (a full disk, a closed pipe), a file-size limit, a small file
// system that fills, control characters in fields and problem texts, and
// hostile packets.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "failing_calls.h"
#include "process.h"
#include "same_text.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

using namespace std::string_literals;

using TOut = test::TStdout;
using TRun = test::TProgramRun;

// Starts the tool with `args` and waits for it; its standard error is
// captured, its standard output goes where `out` says, under a file-size
// limit and a bound on its address space when they are given. The tool must
// set its own SIGPIPE and SIGXFSZ dispositions; the tests look at the
// signal that ended it.
TRun RunTool(const std::vector<std::string>& args, TOut out = TOut::Captured,
             std::optional<std::uint64_t> fileSizeLimit = std::nullopt,
             std::optional<std::uint64_t> memoryLimit = std::nullopt) {
  std::vector<std::string> argv{TOLVANE_PACKET};
  argv.insert(argv.end(), args.begin(), args.end());
  return test::RunProgram(
      argv, {.Out = out, .FileSizeLimit = fileSizeLimit, .MemoryLimit = memoryLimit, .MayBeKilled = true});
}

std::size_t CountLines(std::string_view text) {
  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines;
}

// A packet of one sound area (and a folder) in a temporary directory.
class TSoundPacket {
 public:
  TSoundPacket() {
    test::WriteFile(Dir.File("AREAS"), "0000001\tnews.tea\tun\tTea talk\t1\n");
    test::WriteFile(Dir.File("0000001.MSG"), "#! rnews 39\nFrom: Ann\nSubject: Oolong\n\nSteep it.\n");
    test::WriteFile(Dir.File("saved.MBX"), "From a\nSubject: kept\n\nold\n");
  }
  [[nodiscard]] std::string Areas() const { return Dir.File("AREAS"); }
  [[nodiscard]] std::string Folder() const { return Dir.File("saved.MBX"); }

  test::TTempDir Dir;
};

TEST(CliOutput, AStandardOutputThatCannotBeWrittenIsReported) {
  const TSoundPacket packet;
  const std::vector<std::vector<std::string>> commands = {
      {"areas", packet.Areas()},
      {"list", packet.Areas(), "news.tea"},
      {"list", "--folder", packet.Folder()},
      {"show", packet.Areas(), "news.tea", "0"},
      {"check", packet.Areas()},
      {"--help"},
  };
  const struct {
    const char* Name;
    TOut Out;
    std::string Error;
  } outs[] = {
      {"a full disk", TOut::Full, std::strerror(ENOSPC)},
      {"a closed pipe", TOut::ClosedPipe, std::strerror(EPIPE)},
  };
  for (const std::vector<std::string>& command : commands) {
    ASSERT_EQ(RunTool(command).Status, 0) << command[0] << " works on the sound packet";
    for (const auto& out : outs) {
      SCOPED_TRACE(command.front() + (command.size() > 1 ? " " + command[1] : "") + " to " + out.Name);
      const TRun run = RunTool(command, out.Out);
      EXPECT_EQ(run.Signal, 0) << "the tool was killed";
      EXPECT_EQ(run.Status, 1);
      EXPECT_EQ(run.Err, "standard output: Cannot write the file: " + out.Error + "\n");
    }
  }
}

// The limit is set on the tool before it starts; the tool ignores the
// signal the limit raises, so the save fails and the folder is cut back.
TEST(CliOutput, ASaveUnderAFileSizeLimitFailsAndLeavesTheFolder) {
  const TSoundPacket packet;
  const std::string big = "#! rnews 100028\nSubject: Big\n\n" + std::string(100000, 'x') + "\n";
  test::WriteFile(packet.Dir.File("0000001.MSG"), big);
  const std::string before = test::ReadFile(packet.Folder());
  const TRun run = RunTool({"save", packet.Areas(), "news.tea", "0", "--to", packet.Folder()}, TOut::Captured,
                           before.size() + 50000);
  EXPECT_EQ(run.Signal, 0) << "the tool was killed";
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find(packet.Folder() + ": Cannot write the file: " + std::strerror(EFBIG)), std::string::npos)
      << run.Err;
  EXPECT_EQ(test::ReadFile(packet.Folder()), before);
}

// A small file system that fills in the middle of the save, mounted in a
// namespace of the test's own where the machine allows one: the save fails
// with ENOSPC and the folder keeps its bytes.
TEST(CliOutput, ASaveOntoAFullFileSystemFailsAndLeavesTheFolder) {
  if (test::RunProgram({"unshare", "-rm", "true"}).Status != 0) GTEST_SKIP() << "no mount namespace here";
  const TSoundPacket packet;
  test::WriteFile(packet.Dir.File("0000001.MSG"),
                  "#! rnews 100028\nSubject: Big\n\n" + std::string(100000, 'x') + "\n");
  const std::string small = packet.Dir.File("small");
  std::filesystem::create_directory(small);
  const std::string script =
      "mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 9\n"
      "printf 'From earlier\\nSubject: kept\\n\\nold\\n' > \"$1/saved.mbx\"\n"
      "\"$2\" save \"$3\" news.tea 0 --to \"$1/saved.mbx\"\n"
      "echo \"status $?\"\n"
      "cat \"$1/saved.mbx\"\n";
  const test::TProgramRun run =
      test::RunProgram({"unshare", "-rm", "sh", "-c", script, "sh", small, TOLVANE_PACKET, packet.Areas()});
  EXPECT_EQ(run.Out, "status 1\nFrom earlier\nSubject: kept\n\nold\n");
  EXPECT_NE(run.Err.find(small + "/saved.mbx: Cannot write the file: " + std::strerror(ENOSPC)), std::string::npos)
      << run.Err;
}

// Every list line keeps its columns and every problem its one line: a
// control character in a field is written as a blank, one in a problem
// text as an escape.
TEST(CliOutput, ControlCharactersInFieldsAndProblemTexts) {
  test::TTempDir dir;
  test::WriteFile(dir.File("AREAS"),
                  "0000001\tnews.tea\tun\tTea\x0btalk\x1b[2J\xC2\x9B"
                  "6n\xC2\x9D"
                  "0;x\xC2\xA0\t1\n"
                  "0000002\tna\0me\tun\n"s
                  "000\0"
                  "3\tnul.prefix\tun\n"s
                  "0000004\tmissing\tun\n");
  test::WriteFile(dir.File("0000001.MSG"),
                  "#! rnews 40\nFrom: Ann\tLee\nSubject: Oo\tlong\x07\r\xC2\x9B"
                  "2J\n\nSteep.\n");
  test::WriteFile(dir.File("0000002.MSG"), "");
  test::WriteFile(dir.File("000"), "#! rnews 20\nSubject: wrong file\n\n");

  const TRun areas = RunTool({"areas", dir.File("AREAS")});
  EXPECT_EQ(areas.Status, 1);
  // ESC, CSI (U+009B) and OSC (U+009D) blanked; U+00A0 is no control.
  EXPECT_EQ(areas.Out, "news.tea\t1\tTea talk [2J 6n 0;x\xC2\xA0\nmissing\t?\t\n");
  EXPECT_EQ(areas.Err, dir.File("AREAS") + ":2: The line holds a NUL byte\n" + dir.File("AREAS") +
                           ":3: The line holds a NUL byte\n");

  const TRun list = RunTool({"list", dir.File("AREAS"), "news.tea"});
  EXPECT_EQ(list.Status, 0) << list.Err;
  EXPECT_EQ(list.Out, "   \tAnn Lee\t1\tOo long   2J\n");

  // Paths with a line feed and a tab in them.
  const std::filesystem::path odd = dir.File("odd\npacket");
  std::filesystem::create_directory(odd);
  test::WriteFile(odd / "AREAS", "0000001\tmissing\tun\n");
  const TRun check = RunTool({"check", (odd / "AREAS").string()});
  EXPECT_EQ(check.Status, 1);
  EXPECT_EQ(check.Err, dir.File("odd\\npacket") + "/0000001.MSG: Unable to open group file\n");
  const TRun folder = RunTool({"list", "--folder", dir.File("no\tsuch\xC2\x9B.MBX")});
  EXPECT_EQ(folder.Err, dir.File("no\\tsuch\\u009B.MBX") + ": Unable to open group file\n");
  EXPECT_EQ(CountLines(folder.Err), 1u);
}

// The hostile packet of tests/data/hostile, copied so that a test can add
// the cases it makes itself.
class THostilePacket {
 public:
  THostilePacket() {
    Path = Dir.File("pkt");
    std::filesystem::copy(test::DataFile("hostile"), Path);
  }
  [[nodiscard]] std::string File(std::string_view name) const { return Path + "/" + std::string(name); }

  test::TTempDir Dir;
  std::string Path;
};

TEST(CliHostile, TheCommittedCasesAreCheckedAndEachProblemTold) {
  const THostilePacket packet;
  const TRun check = RunTool({"check", packet.File("AREAS")});
  EXPECT_EQ(check.Signal, 0);
  EXPECT_EQ(check.Status, 1);
  EXPECT_EQ(check.Out,
            "bin.huge.length\tBn\t1\t57\n"
            "bin.cut.length\tbn\t2\t37\n"
            "nul.bytes\tun\t0\t1024\n"
            "mmdf.delimiters\tMn\t0\t30\n");
  EXPECT_EQ(check.Err, packet.File("AREAS") + ":2: The message file prefix must not contain a path separator\n" +
                           packet.File("0000003.MSG") + ": Line not in correct format\n");

  // A length past the end of the file gives the bytes that are there.
  const TRun show = RunTool({"show", packet.File("AREAS"), "bin.huge.length", "0"});
  EXPECT_EQ(show.Status, 0) << show.Err;
  EXPECT_EQ(show.Out, "From: Mallory\nSubject: Huge\n\nOnly this much is here.\n");
}

TEST(CliHostile, TheCasesMadeByTheTestAreCheckedAndEachProblemTold) {
  const THostilePacket packet;
  test::WriteFile(packet.Dir.File("secret.MSG"), "#! rnews 20\nSubject: secret\n\nkey\n");
  std::filesystem::create_symlink("../secret.MSG", packet.File("0000006.MSG"));
  const std::string tenMegabytes(10u << 20, 'x');
  const std::string longLine = "#! rnews 1\nSubject: Long\n\n" + tenMegabytes + "\n";
  test::WriteFile(packet.File("0000007.MSG"), longLine);
  std::string hundredThousand;
  for (int i = 0; i < 100000; ++i) hundredThousand += "0000004\tarea." + std::to_string(i) + "\tMn\n";

  const struct {
    const char* Name;
    std::string Areas;
    int Status;
    std::string Out;  // its first line, when it has many
    std::size_t Lines;
    std::string Err;
  } cases[] = {
      {"a message file that links out of the packet", "0000006\tlink.out\tun\n", 1, "link.out\tun\t0\t0\n", 1,
       packet.File("0000006.MSG") + ": The message file links outside the packet\n"},
      {"a line of 10 MB", "0000007\tlong.line\tun\n", 0, "long.line\tun\t1\t" + std::to_string(longLine.size()) + "\n",
       1, ""},
      {"an areas file of 100,000 lines", hundredThousand, 0, "area.0\tMn\t0\t30\n", 100000, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    test::WriteFile(packet.File("AREAS"), c.Areas);
    const TRun check = RunTool({"check", packet.File("AREAS")});
    EXPECT_EQ(check.Signal, 0);
    EXPECT_EQ(check.Status, c.Status);
    EXPECT_EQ(check.Out.substr(0, check.Out.find('\n') + 1), c.Out);
    EXPECT_EQ(CountLines(check.Out), c.Lines);
    EXPECT_EQ(check.Err, c.Err);
  }
  test::WriteFile(packet.File("AREAS"), "0000007\tlong.line\tun\n");
  const TRun show = RunTool({"show", "--raw", packet.File("AREAS"), "long.line", "0"});
  EXPECT_EQ(show.Status, 0);
  EXPECT_TRUE(test::SameText(show.Out, "Subject: Long\n\n" + tenMegabytes + "\n"));
}

// A FIFO as message file is refused at once, not waited on.
TEST(CliHostile, AFifoAsMessageFileIsRefused) {
  const THostilePacket packet;
  ASSERT_EQ(::mkfifo(packet.File("0000005.MSG").c_str(), 0600), 0);
  test::WriteFile(packet.File("AREAS"), "0000005\tfifo\tun\n");
  const TRun check = RunTool({"check", packet.File("AREAS")});
  EXPECT_EQ(check.Status, 1);
  EXPECT_NE(check.Err.find(packet.File("0000005.MSG") + ": "), std::string::npos);
  EXPECT_NE(check.Err.find("regular file"), std::string::npos) << check.Err;
}

// A packet directory that fails part-way through its listing (EIO from the
// second getdents64 on, through strace) while the areas reader looks for a
// message file named in other letter case: the problem is told and the
// areas are listed, where the failure once ended the tool with an
// uncaught exception.
TEST(CliHostile, ADirectoryThatFailsToReadIsReported) {
  test::TTempDir dir;
  test::WriteFile(dir.File("AREAS"), "0000001\tgroup\tun\n");
  test::WriteFile(dir.File("0000001.msg"), "#! rnews 10\nSubject: a\n");
  const auto run = test::RunWithFailingCall({TOLVANE_PACKET, "areas", dir.File("AREAS")}, "getdents64", "EIO", 2);
  if (!run) GTEST_SKIP() << "strace cannot make a system call fail here";
  EXPECT_EQ(run->Status, 1);
  EXPECT_EQ(run->Out, "group\t?\t\n");
  EXPECT_EQ(run->Err, dir.Path() + "/" +
                          ": Cannot read the directory: Input/output error (message files named in other letter case "
                          "are not found)\n");
}

// A message file that holds one line of 3 GiB (a sparse file, so it takes
// no disk) is listed, shown and saved by a tool whose address space is
// bounded far below the line: it never holds the line whole.
TEST(CliHostile, ALineOfGigabytesIsShownAndSavedInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  constexpr std::uint64_t kGiant = std::uint64_t{3} << 30;
  constexpr std::uint64_t kMemoryLimit = std::uint64_t{1} << 30;
  test::TTempDir dir;
  test::WriteFile(dir.File("AREAS"), "0000001\tgiant\tun\n");
  const std::string head = "#! rnews 1\nFrom: Ann\nSubject: Giant\n\n";
  const std::string path = dir.File("0000001.MSG");
  test::WriteFile(path, head);
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(head.size() + kGiant)), 0);
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "\n", 1), 1);
    ::close(fd);
  }

  const TRun list = RunTool({"list", dir.File("AREAS"), "giant"}, TOut::Captured, std::nullopt, kMemoryLimit);
  EXPECT_EQ(list.Signal, 0);
  EXPECT_EQ(list.Err, "");
  EXPECT_EQ(list.Out, "   \tAnn\t1\tGiant\n");
  const TRun show = RunTool({"show", dir.File("AREAS"), "giant", "0"}, TOut::Discarded, std::nullopt, kMemoryLimit);
  EXPECT_EQ(show.Signal, 0);
  EXPECT_EQ(show.Err, "");
  EXPECT_EQ(show.Status, 0);

  const std::string folder = dir.File("saved.MBX");
  const TRun save =
      RunTool({"save", dir.File("AREAS"), "giant", "0", "--to", folder}, TOut::Captured, std::nullopt, kMemoryLimit);
  EXPECT_EQ(save.Signal, 0);
  EXPECT_EQ(save.Err, "");
  EXPECT_EQ(save.Status, 0);
  std::error_code error;
  EXPECT_EQ(std::filesystem::file_size(folder, error), head.size() - 11 + kGiant + 1 +
                                                           std::string("From giant ").size() +
                                                           std::string("Thu Jan  1 00:00:00 1970\n").size());
  std::filesystem::remove(folder, error);
#endif
}

// 40 MB of zeros as a binary area are ten million empty messages, whose
// records would take more than a gigabyte: under a bounded address space
// indexing stops before the memory runs out, lists what it read and says
// how many that is.
TEST(CliHostile, ADegenerateAreaStopsAtTheMemoryItMayUse) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  test::TTempDir dir;
  test::WriteFile(dir.File("AREAS"), "0000001\tzeros\tbn\n");
  const std::string path = dir.File("0000001.MSG");
  test::WriteFile(path, "");
  ASSERT_EQ(::truncate(path.c_str(), 40 << 20), 0);
  const TRun check = RunTool({"check", dir.File("AREAS")}, TOut::Captured, std::nullopt, std::uint64_t{256} << 20);
  EXPECT_EQ(check.Signal, 0);
  EXPECT_EQ(check.Status, 1);
  ASSERT_TRUE(check.Out.starts_with("zeros\tbn\t")) << check.Out;
  const std::string count = check.Out.substr(9, check.Out.find('\t', 9) - 9);
  EXPECT_GT(std::stoull(count), 100000u) << "what fits is listed";
  EXPECT_LT(std::stoull(count), std::uint64_t{10} << 20);
  EXPECT_EQ(check.Err, path + ": The file holds more messages than there is memory for; only the first " + count +
                           " are listed\n");
#endif
}

}  // namespace
}  // namespace tolvane
