// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "store/text/display_text.h"

namespace tolvane {
namespace {

// Finds a packet's notice beside its areas file and turns its first bytes into text to show.
// FindPacketNotice returns a path that ReadPacketNotice can take, but an empty path means there is
// no notice, so callers have to check for it in between.
bool IsNoticeName(std::string_view name) { return EqualIgnoringAsciiCase(name, "INFO"); }

}  // namespace

TResultOf<std::string> FindPacketNotice(std::string_view areasPath) {
  const std::string prefix = DirectoryPart(areasPath);
  std::vector<std::string> names;
  if (TResult listed = ListDirectory(prefix, names); listed.Failed()) return listed.Problem();
  names.erase(std::remove_if(names.begin(), names.end(), [](const std::string& name) { return !IsNoticeName(name); }),
              names.end());
  std::sort(names.begin(), names.end());
  TPacketBounds bounds(prefix);
  for (const std::string& name : names) {
    const std::string candidate = JoinPath(prefix, name);
    std::error_code error;
    // The type test follows links, so a link to a regular file passes it and the bounds decide. A
    // candidate that fails either test is skipped, not reported: if "INFO" is a directory, a
    // regular file "info" is still found.
    if (std::filesystem::is_regular_file(candidate, error) && !bounds.Problem(candidate)) return candidate;
  }
  return std::string();
}

TResultOf<std::string> ReadPacketNotice(const std::string& path) {
  // Read no more than is shown, however large the file.
  const TResultOf<std::string> bytes = ReadFileStart(path, kMaxNoticeBytes);
  if (bytes.Failed()) return bytes.Problem();
  return DisplayText(bytes.Value());
}

}  // namespace tolvane
