#include "packet/packet_notice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "common/ascii_text.h"
#include "common/directories.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "packet/packet_bounds.h"
#include "store/display_text.h"

namespace tolvane {
namespace {

bool IsNoticeName(std::string_view name) { return EqualIgnoringAsciiCase(name, "INFO"); }

}  // namespace

TResult FindPacketNotice(std::string_view areasPath, std::string& path) {
  path.clear();
  const std::string prefix = DirectoryPart(areasPath);
  std::vector<std::string> names;
  if (TResult listed = ListDirectory(prefix, names); listed.Failed()) return listed;
  names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& name) { return !IsNoticeName(name); }),
              names.end());
  std::sort(names.begin(), names.end());
  TPacketBounds bounds(prefix);
  for (const std::string& name : names) {
    const std::string candidate = JoinPath(prefix, name);
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error) && !bounds.Problem(candidate)) {
      path = candidate;
      break;
    }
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
