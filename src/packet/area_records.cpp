// SPDX-License-Identifier: GPL-3.0-or-later
#include "packet/area_records.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace tolvane {
namespace {

// The path with its links, "." and ".." resolved, so that two spellings of
// one file meet; the path as given when it cannot be resolved.
std::string CanonicalPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

}  // namespace

TAreaRecords::TFileStamp TAreaRecords::StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return TFileStamp{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
                    static_cast<unsigned long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                    static_cast<long long>(st.st_mtim.tv_nsec)};
}

TAreasFile& TAreaRecords::ReadPacket(const std::string& path) {
  std::string canonical = CanonicalPath(path);
  const TFileStamp stamp = StampOf(path);
  // The latest record of the file is the one to reuse; older ones stay for
  // the windows that show them.
  for (auto packet = Packets_.rbegin(); packet != Packets_.rend(); ++packet) {
    if (packet->CanonicalPath != canonical) continue;
    if (packet->Stamp == stamp && !CouldNotOpen(*packet->Records)) return *packet->Records;
    break;
  }
  // The areas deque is moved whole, so its records keep their addresses.
  return *Packets_.emplace_back(TPacket{std::move(canonical), stamp, std::make_unique<TAreasFile>(ReadAreasFile(path))})
              .Records;
}

TGroup& TAreaRecords::MakeFolder(const std::string& path) {
  std::string canonical = CanonicalPath(path);
  for (const TFolder& folder : Folders_) {
    if (folder.CanonicalPath == canonical) return *folder.Record;
  }
  TGroup& folder = *Folders_.emplace_back(TFolder{std::move(canonical), std::make_unique<TGroup>()}).Record;
  folder.MakeFolder(path);
  return folder;
}

TAreasFile* TAreaRecords::PacketOf(const TGroup& area) const {
  for (const auto& packet : Packets_) {
    for (const TGroup& candidate : packet.Records->Areas) {
      if (&candidate == &area) return packet.Records.get();
    }
  }
  return nullptr;
}

}  // namespace tolvane
