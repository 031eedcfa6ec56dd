// SPDX-License-Identifier: GPL-3.0-or-later
// The packets and folders opened last, newest first, with the unread count
// each had when it was last known: kept in "state.ini" (section "Recent")
// beside the frame's place, for File > Recent Packets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/problem.h"

namespace tolvane {

inline constexpr std::size_t kRecentPackets = 10;

struct TRecentPacket {
  std::string Path;  // an areas file or a mailbox folder
  std::optional<std::int64_t> Unread;
  bool operator==(const TRecentPacket&) const = default;
};

// The list kept in the state file at `path`; empty without one, or when it
// cannot be read.
[[nodiscard]] std::vector<TRecentPacket> LoadRecentPackets(const std::string& path);

// Writes the list, keeping the rest of the file; the state directory is made
// first (every level, mode 0700).
TResult SaveRecentPackets(const std::string& path, const std::vector<TRecentPacket>& packets);

// Puts `opened` first, taking it out where it stood (its count kept), and
// keeps at most kRecentPackets.
void RememberRecentPacket(std::vector<TRecentPacket>& packets, const std::string& opened);

}  // namespace tolvane
