// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recent_packets.h"

#include <algorithm>
#include <charconv>

#include "app/ini_file.h"
#include "common/directories.h"
#include "common/paths.h"

namespace tolvane {
namespace {

// Keeps a bounded list as numbered key pairs, Path1 and Unread1 up to Path10 and Unread10. Loading
// turns the pairs into a vector in the same order, RememberRecentPacket reorders that vector in
// memory only, and saving writes it back by position, so a change outlasts the run only once
// SaveRecentPackets has succeeded.
constexpr std::string_view kSection = "Recent";

std::string Key(std::string_view name, std::size_t number) { return std::string(name) + std::to_string(number); }

}  // namespace

std::vector<TRecentPacket> LoadRecentPackets(const std::string& path) {
  std::vector<TRecentPacket> packets;
  if (path.empty()) return packets;
  TIniFile ini;
  if (ini.Load(path).Failed()) return packets;
  for (std::size_t number = 1; number <= kRecentPackets; ++number) {
    std::string packet = ini.Get(kSection, Key("Path", number));
    // A blank slot is skipped and does not end the list: Path1 and Path3 alone give two entries.
    if (packet.empty()) continue;
    TRecentPacket& entry = packets.emplace_back(TRecentPacket{std::move(packet), std::nullopt});
    const std::string unread = ini.Get(kSection, Key("Unread", number));
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(unread.data(), unread.data() + unread.size(), count);
    // The whole value must be a number from 0 up: "12x" stops before the x and "-3" is negative,
    // so both leave the count unknown rather than 0.
    if (!unread.empty() && error == std::errc() && end == unread.data() + unread.size() && count >= 0) {
      entry.Unread = count;
    }
  }
  return packets;
}

TResult SaveRecentPackets(const std::string& path, const std::vector<TRecentPacket>& packets) {
  if (path.empty()) return {};
  if (TResult made =
          MakeDirectories(DirectoryPart(path), TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the state directory"));
      made.Failed()) {
    return made;
  }
  TIniFile ini;
  // A damaged file is replaced: it only ever holds what the program writes.
  (void)ini.Load(path);
  // All ten slots are set: with 3 packets, 4 to 10 become "", so older entries do not come back on
  // the next load.
  for (std::size_t number = 1; number <= kRecentPackets; ++number) {
    const TRecentPacket* entry = number <= packets.size() ? &packets[number - 1] : nullptr;
    // A path that cannot be written as a value (a line break in it) is left out.
    if (ini.Set(kSection, Key("Path", number), entry ? entry->Path : "").Failed()) {
      (void)ini.Set(kSection, Key("Path", number), "");
    }
    const std::string unread = entry && entry->Unread ? std::to_string(*entry->Unread) : std::string();
    if (TResult set = ini.Set(kSection, Key("Unread", number), unread); set.Failed()) return set;
  }
  return ini.Save(path);
}

void RememberRecentPacket(std::vector<TRecentPacket>& packets, const std::string& opened) {
  TRecentPacket entry{opened, std::nullopt};
  if (const auto found = std::find_if(packets.begin(), packets.end(),
                                      [&](const TRecentPacket& packet) { return packet.Path == opened; });
      found != packets.end()) {
    // Copied before the erase, which destroys the element.
    entry = *found;
    packets.erase(found);
  }
  packets.insert(packets.begin(), std::move(entry));
  // Only a path new to a full list gets here: the eleventh entry, the oldest, is dropped.
  if (packets.size() > kRecentPackets) packets.resize(kRecentPackets);
}

}  // namespace tolvane
