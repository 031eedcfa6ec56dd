#include "packet/packet_notice.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "common/ascii_text.h"
#include "common/paths.h"
#include "store/display_text.h"

namespace tolvane {
namespace {

bool IsNoticeName(std::string_view name) { return EqualIgnoringAsciiCase(name, "INFO"); }

// A regular file that is, after any links, inside `dir`.
bool IsNoticeFile(const std::filesystem::path& path, const std::filesystem::path& dir) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  if (!std::filesystem::is_symlink(path, error)) return true;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error) return false;
  const std::filesystem::path home = std::filesystem::canonical(dir, error);
  return !error && target.parent_path() == home;
}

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
  for (const std::string& name : names) {
    if (IsNoticeFile(dir / name, dir)) return JoinPath(prefix, name);
  }
  return {};
}

TResult ReadPacketNotice(const std::string& path, std::string& text) {
  text.clear();
  // Read no more than is shown, however large the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return TProblem{TProblemKind::CannotOpen, path, 0, "Cannot open the packet's notice"};
  std::string bytes(kMaxNoticeBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return TProblem{TProblemKind::CannotRead, path, 0, "Cannot read the packet's notice"};
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  text = DisplayText(bytes);
  return {};
}

}  // namespace tolvane
