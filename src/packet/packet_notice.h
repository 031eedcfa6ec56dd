// The notice a packet's maker may put beside its areas file: a free-text
// file named INFO.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The path of the INFO file in the directory of the areas file at
// `areasPath`, its name in any letter case ("INFO", "info", "Info"), or ""
// when there is none. Only a regular file counts, and a symbolic link only
// when it leads to one in the packet's directory itself, so a packet cannot
// show a file from elsewhere or block the reader on a FIFO. Where the
// directory holds several such names, the first in byte order is taken.
[[nodiscard]] std::string PacketNoticePath(std::string_view areasPath);

}  // namespace tolvane
