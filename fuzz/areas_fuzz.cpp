// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as an areas file, in a directory that holds a
// message file in each letter case, a link to a file of the packet and a
// link out of it. Every area record must name one file of that directory,
// hold fields that keep the list's columns, and open without reading a file
// outside the packet; every bad line must be reported by a number the file
// has.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "common/paths.h"
#include "packet/areas_file.h"
#include "packet/areas_report.h"

using namespace tolvane;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool HoldsControl(std::string_view text) {
  return text.find_first_of(std::string_view("\t\n\r\0", 4)) != std::string_view::npos;
}

struct TPacketDir {
  TPacketDir() {
    std::string pattern = "/tmp/tolvane-areas-fuzz-XXXXXX";
    Root = ::mkdtemp(pattern.data());
    Dir = Root + "/pkt";
    std::filesystem::create_directory(Dir);
    (void)WriteFileBytes(Root + "/outside.txt", "#! rnews 18\nSubject: secret\n\n");
    (void)WriteFileBytes(Dir + "/0000001.MSG", "#! rnews 16\nSubject: one\n\n");
    (void)WriteFileBytes(Dir + "/0000002.msg", "From a\nSubject: two\n\n");
    std::filesystem::create_symlink("0000001.MSG", Dir + "/0000003.MSG");
    std::filesystem::create_symlink("../outside.txt", Dir + "/0000004.MSG");
  }
  std::string Root;
  std::string Dir;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TPacketDir packetDir;
  const std::string areasPath = packetDir.Dir + "/AREAS";
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (WriteFileBytes(areasPath, bytes).Failed()) return 0;

  TAreasFile packet = ReadAreasFile(areasPath);
  Check(!CouldNotOpen(packet));
  std::int64_t lines = 0;
  for (const char c : bytes) lines += c == '\n' ? 1 : 0;
  if (!bytes.empty() && bytes.back() != '\n') ++lines;
  for (const TProblem& problem : packet.Problems) {
    Check(!problem.Text.empty());
    if (problem.Kind == TProblemKind::BadLine) Check(problem.Line >= 1 && problem.Line <= lines);
  }
  Check(static_cast<std::int64_t>(packet.Areas.size() + packet.Problems.size()) <= lines);
  (void)DescribeAreasProblems(packet);

  const std::string outside = std::filesystem::weakly_canonical(packetDir.Root + "/outside.txt").string();
  std::size_t opened = 0;
  for (TGroup& area : packet.Areas) {
    Check(DirectoryPart(area.FileName) == packetDir.Dir + "/");
    Check(area.FileName.find('\0') == std::string::npos);
    Check(!HoldsControl(area.Name) && !HoldsControl(area.Description) && !HoldsControl(area.Encoding));
    const TAreaColumns columns = AreaColumns(area);
    Check(!columns.Count.empty());
    std::error_code error;
    const bool leadsOutside = std::filesystem::weakly_canonical(area.FileName, error).string() == outside;
    Check(leadsOutside == area.Refusal().has_value());
    // Opening every area of a long file would only repeat the same work.
    if (opened++ < 8) {
      const TResult result = area.OpenArticles();
      Check(!leadsOutside || (result.Failed() && area.Articles.Count() == 0));
    }
  }
  return 0;
}
