// Finding the notice file that a packet's maker put beside its areas file.
#include "packet/packet_notice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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
    EXPECT_EQ(PacketNoticePath(packet + "/AREAS"), expected);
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
    std::string text;
    ASSERT_TRUE(ReadPacketNotice(dir.File("INFO"), text).Ok());
    EXPECT_EQ(text, c.Text);
  }
  std::string text;
  EXPECT_EQ(ReadPacketNotice(dir.File("gone"), text).Problem().Kind, TProblemKind::CannotOpen);
}

}  // namespace
}  // namespace tolvane
