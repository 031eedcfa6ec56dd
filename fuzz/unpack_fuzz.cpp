// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a zipped packet. An unpack either fails and
// leaves the packets folder empty, or gives one new folder in it that holds
// only regular files and folders, no more bytes than the limits allow, and
// the areas file it names at its top or one folder below.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "packet/zipped_packet.h"

using namespace tolvane;

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
  if (!condition) std::abort();
}

struct TFuzzDir {
  TFuzzDir() {
    std::string pattern = "/tmp/tolvane-unpack-fuzz-XXXXXX";
    Root = ::mkdtemp(pattern.data());
    Packets = Root + "/packets";
  }
  // Fork mode starts many processes; each takes its folder with it.
  ~TFuzzDir() {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  TFuzzDir(const TFuzzDir&) = delete;
  TFuzzDir& operator=(const TFuzzDir&) = delete;
  std::string Root;
  std::string Packets;
};

bool IsEmptyFolder(const std::string& dir) {
  std::error_code error;
  return fs::is_empty(dir, error) || !fs::exists(dir, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const TFuzzDir dir;
  const std::string archive = dir.Root + "/in.zip";
  if (WriteFileBytes(archive, std::string_view(reinterpret_cast<const char*>(data), size)).Failed()) return 0;

  TUnpackedPacket unpacked;
  const TUnpackLimits limits;
  const TResult result = UnpackPacket(archive, dir.Packets, unpacked, limits);
  if (result.Failed()) {
    Check(!result.Problem().Text.empty());
    Check(IsEmptyFolder(dir.Packets));
    return 0;
  }
  const fs::path folder(unpacked.Folder);
  Check(folder.parent_path() == fs::path(dir.Packets));
  const fs::path areas(unpacked.AreasFile);
  Check(fs::is_regular_file(fs::symlink_status(areas)));
  const fs::path areasDir = areas.parent_path();
  Check(areasDir == folder || areasDir.parent_path() == folder);
  std::uint64_t bytes = 0;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    const fs::file_status status = item.symlink_status();
    Check(fs::is_regular_file(status) || fs::is_directory(status));
    if (fs::is_regular_file(status)) bytes += fs::file_size(item.path());
  }
  Check(bytes <= std::max<std::uint64_t>(size, 1) * limits.MaxRatio);
  fs::remove_all(folder);
  Check(IsEmptyFolder(dir.Packets));
  return 0;
}
