// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the notice file that a packet's maker put beside its areas file.
#include "packet/packet_notice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "failing_calls.h"
#include "packet/areas_file.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

TEST(PacketNotice, FoundBesideTheAreasFile) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Files;                          // regular files in the packet
    std::vector<std::pair<std::string, std::string>> Links;  // name -> target, "<outside>" another directory
    std::vector<std::string> Others;                         // "dir:NAME" or "fifo:NAME"
    const char* Expected;                                    // the name found, or ""
  };
  const std::vector<TCase> cases = {
      {"INFO", {"AREAS", "INFO"}, {}, {}, "INFO"},
      {"lower case", {"AREAS", "info"}, {}, {}, "info"},
      {"mixed case", {"AREAS", "Info"}, {}, {}, "Info"},
      {"two spellings: the first in byte order", {"AREAS", "info", "INFO"}, {}, {}, "INFO"},
      {"none", {"AREAS", "0000001.MSG"}, {}, {}, ""},
      {"another name that begins like it", {"AREAS", "INFO.TXT", "INFORMATION"}, {}, {}, ""},
      {"a directory of that name", {"AREAS"}, {}, {"dir:INFO"}, ""},
      {"a FIFO of that name", {"AREAS"}, {}, {"fifo:INFO"}, ""},
      {"a link to a file in the packet", {"AREAS", "notice.txt"}, {{"INFO", "notice.txt"}}, {}, "INFO"},
      {"a link into a folder of the packet",
       {"AREAS", "docs/notice.txt"},
       {{"INFO", "docs/notice.txt"}},
       {"dir:docs"},
       "INFO"},
      {"a link out of the packet", {"AREAS"}, {{"INFO", "<outside>"}}, {}, ""},
      {"a link to nothing", {"AREAS"}, {{"INFO", "missing"}}, {}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TTempDir dir;
    const std::string packet = dir.File("pkt");
    std::filesystem::create_directory(packet);
    test::WriteFile(dir.File("secret"), "not the packet's");
    for (const std::string& other : c.Others) {
      if (other.starts_with("dir:")) std::filesystem::create_directory(packet + "/" + other.substr(4));
    }
    for (const std::string& name : c.Files) test::WriteFile(packet + "/" + name, "text\n");
    for (const auto& [name, target] : c.Links) {
      std::filesystem::create_symlink(target == "<outside>" ? dir.File("secret") : target, packet + "/" + name);
    }
    for (const std::string& other : c.Others) {
      const std::string path = packet + "/" + other.substr(other.find(':') + 1);
      if (other.starts_with("fifo:")) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      }
    }
    const std::string expected = *c.Expected ? packet + "/" + c.Expected : "";
    const TResultOf<std::string> found = FindPacketNotice(packet + "/AREAS");
    ASSERT_TRUE(found.Ok());
    EXPECT_EQ(found.Value(), expected);
  }
}

TEST(PacketNotice, ReadDecodedAndCutAtItsLimit) {
  test::TTempDir dir;
  const struct {
    const char* Name;
    std::string Bytes;
    std::string Text;
  } cases[] = {
      {"UTF-8", "Gr\xC3\xBC\xC3\x9F Gott\r\n", "Gr\xC3\xBC\xC3\x9F Gott\n"},
      {"Windows-1252", "Gr\xFC\xDF Gott\n", "Gr\xC3\xBC\xC3\x9F Gott\n"},
      {"too long", std::string(kMaxNoticeBytes + 10, 'x'), std::string(kMaxNoticeBytes, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    test::WriteFile(dir.File("INFO"), c.Bytes);
    const TResultOf<std::string> text = ReadPacketNotice(dir.File("INFO"));
    ASSERT_TRUE(text.Ok());
    EXPECT_EQ(text.Value(), c.Text);
  }
  EXPECT_EQ(ReadPacketNotice(dir.File("gone")).Problem().Kind, TProblemKind::CannotOpen);
}

// A packet directory that fails part-way through its listing (every
// getdents64 call after the first gives EIO, through strace) is reported by
// the notice lookup and by the areas reader's letter-case lookup, which
// lists the areas it could read; nothing throws. The test runs itself in a
// child under the failing call, the packet made here and named in the
// environment.
TEST(PacketNotice, ADirectoryThatFailsToReadIsReported) {
  constexpr const char* kPacketVariable = "TOLVANE_TEST_EIO_PACKET";
  if (const char* packet = std::getenv(kPacketVariable)) {
    const std::string areasPath = std::string(packet) + "/AREAS";
    const TResultOf<std::string> found = FindPacketNotice(areasPath);
    ASSERT_TRUE(found.Failed());
    EXPECT_EQ(found.Problem().Text, "Cannot read the directory: Input/output error");
    const TAreasFile areas = ReadAreasFile(areasPath);
    ASSERT_EQ(areas.Problems.size(), 1u);
    EXPECT_EQ(areas.Problems[0].Kind, TProblemKind::CannotRead);
    EXPECT_EQ(areas.Areas.size(), 1u);
    return;
  }
  test::TTempDir dir;
  test::WriteFile(dir.File("AREAS"), "0000001\tgroup\tun\n");
  // Named in other letter case, so the areas reader lists the directory.
  test::WriteFile(dir.File("0000001.msg"), "#! rnews 10\nSubject: a\n");
  test::WriteFile(dir.File("INFO"), "notice\n");
  const TResultOf<std::string> notice = FindPacketNotice(dir.File("AREAS"));
  ASSERT_TRUE(notice.Ok());
  ASSERT_EQ(notice.Value(), dir.File("INFO")) << "found when nothing fails";

  ::setenv(kPacketVariable, dir.Path().c_str(), 1);
  const auto run = test::RunWithFailingCall(
      {test::SelfPath(), "--gtest_filter=PacketNotice.ADirectoryThatFailsToReadIsReported"}, "getdents64", "EIO", 2);
  ::unsetenv(kPacketVariable);
  if (!run) GTEST_SKIP() << "strace cannot make a system call fail here";
  EXPECT_EQ(run->Status, 0) << run->Out << run->Err;
  EXPECT_NE(run->Out.find("[  PASSED  ] 1 test"), std::string::npos) << run->Out;
}

}  // namespace
}  // namespace tolvane
