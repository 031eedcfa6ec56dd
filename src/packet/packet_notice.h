// SPDX-License-Identifier: GPL-3.0-or-later
// The notice a packet's maker may put beside its areas file: a free-text
// file named INFO.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

// Finds the INFO file in the directory of the areas file at `areasPath`,
// its name in any letter case ("INFO", "info", "Info"): its path, or ""
// when there is none. A directory that cannot be read is a problem. Only a regular file counts, and a symbolic
// link only when it leads to one inside the packet's directory, so a packet cannot show a file from elsewhere or block
// the reader on a FIFO. Where the directory holds several such names, the first in byte order is taken.
TResultOf<std::string> FindPacketNotice(std::string_view areasPath);

// The most of a notice that is shown; a longer one is cut there.
inline constexpr std::size_t kMaxNoticeBytes = 1 << 20;

// The notice at `path` as text to show, decoded as article text is (UTF-8
// where it is valid, else Windows-1252), at most kMaxNoticeBytes of it.
TResultOf<std::string> ReadPacketNotice(const std::string& path);

}  // namespace tolvane
