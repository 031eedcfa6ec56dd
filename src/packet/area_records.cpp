// SPDX-License-Identifier: GPL-3.0-or-later
#include "packet/area_records.h"

namespace tolvane {

TAreasFile& TAreaRecords::ReadPacket(const std::string& path) {
  // The areas deque is moved whole, so its records keep their addresses.
  return *Packets_.emplace_back(std::make_unique<TAreasFile>(ReadAreasFile(path)));
}

TGroup& TAreaRecords::MakeFolder(const std::string& path) {
  TGroup& folder = *Folders_.emplace_back(std::make_unique<TGroup>());
  folder.MakeFolder(path);
  return folder;
}

}  // namespace tolvane
