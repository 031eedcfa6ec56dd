// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a packet's areas file into area records: one tab-separated line
// per area with the message file's prefix, the area name, the encoding
// letters, and optionally a description and a message count.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"
#include "store/group.h"

namespace tolvane {

struct TAreasFile {
  std::string Path;
  // Area records in the order of the accepted lines. A deque, because
  // group windows and articles keep pointers to the records.
  std::deque<TGroup> Areas;
  // Every malformed line, with its line number; the file itself when it
  // cannot be opened or read.
  std::vector<TProblem> Problems;
};

[[nodiscard]] TAreasFile ReadAreasFile(const std::string& path);

// The packet window's columns for an area: its name, the areas file's count
// ("?" for 0; indexing the area does not change it) and its description.
struct TAreaColumns {
  std::string Name;
  std::string Count;
  std::string Description;
};

[[nodiscard]] TAreaColumns AreaColumns(const TGroup& area);

// True when the areas file could not be opened at all (as opposed to having
// bad lines, after which the good ones still stand).
[[nodiscard]] bool CouldNotOpen(const TAreasFile& packet);

// A count field read as a decimal number: leading blanks skipped, an
// optional sign, digits up to the first non-digit; no digits give 0.
[[nodiscard]] std::int64_t ParseCount(std::string_view field);

}  // namespace tolvane
