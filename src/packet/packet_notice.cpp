#include "packet/packet_notice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "common/ascii_text.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "packet/packet_bounds.h"
#include "store/display_text.h"

namespace tolvane {
namespace {

bool IsNoticeName(std::string_view name) { return EqualIgnoringAsciiCase(name, "INFO"); }

}  // namespace

std::string PacketNoticePath(std::string_view areasPath) {
  const std::string prefix = DirectoryPart(areasPath);
  const std::filesystem::path dir = prefix.empty() ? std::filesystem::path(".") : std::filesystem::path(prefix);
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::string name = entry.path().filename().string();
    if (IsNoticeName(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  TPacketBounds bounds(prefix);
  for (const std::string& name : names) {
    const std::string path = JoinPath(prefix, name);
    if (std::filesystem::is_regular_file(path, error) && !bounds.Problem(path)) return path;
  }
  return {};
}

TResult ReadPacketNotice(const std::string& path, std::string& text) {
  text.clear();
  // Read no more than is shown, however large the file.
  std::string bytes;
  if (TResult read = ReadFileStart(path, kMaxNoticeBytes, bytes); read.Failed()) return read;
  text = DisplayText(bytes);
  return {};
}

}  // namespace tolvane
