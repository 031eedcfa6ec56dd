// SPDX-License-Identifier: GPL-3.0-or-later
#include "packet/packet_bounds.h"

#include <algorithm>
#include <system_error>

#include "common/file_io.h"

namespace tolvane {

std::optional<TProblemText> TPacketBounds::Problem(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return std::nullopt;
  if (!Resolved_) {
    Resolved_ = std::filesystem::canonical(Directory_.empty() ? "." : Directory_, error);
    if (error) {
      Resolved_->clear();
      DirectoryError_ = error.message();
    }
  }
  if (Resolved_->empty())
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The packet's directory cannot be resolved: %1"),
                        DirectoryError_);
  // The links are followed by hand, so that one to a file not made yet
  // still shows where it leads.
  const TResultOf<std::string> last = FollowLinks(path);
  if (last.Failed())
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "Where the message file links to cannot be resolved: %1"),
                        last.Problem().Said());
  // Made absolute first: a relative path none of whose parts exists (a
  // missing file beside an areas file named without a directory) would
  // otherwise stay relative and never compare inside the packet.
  const std::filesystem::path absolute = std::filesystem::absolute(last.Value(), error);
  if (error)
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "Where the message file links to cannot be resolved: %1"),
                        error.message());
  const std::filesystem::path target = std::filesystem::weakly_canonical(absolute, error);
  if (error)
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "Where the message file links to cannot be resolved: %1"),
                        error.message());
  const auto ends = std::mismatch(Resolved_->begin(), Resolved_->end(), target.begin(), target.end());
  if (ends.first != Resolved_->end())
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The message file links outside the packet"));
  return std::nullopt;
}

}  // namespace tolvane
