// SPDX-License-Identifier: GPL-3.0-or-later
// The area records of a run: every areas file read and every folder record
// made, kept until the program ends so that no reading window outlives the
// record it shows.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "packet/areas_file.h"
#include "store/group.h"

namespace tolvane {

class TAreaRecords {
 public:
  // Reads the areas file at `path` and keeps its records; the packet the
  // caller gets stays valid for the run, also when it could not be opened.
  TAreasFile& ReadPacket(const std::string& path);

  // A new folder record for the mailbox file at `path`; every call makes
  // one, also for a folder already open.
  TGroup& MakeFolder(const std::string& path);

  [[nodiscard]] std::size_t FolderCount() const { return Folders_.size(); }

 private:
  // Pointers, so records never move while windows and articles point at them.
  std::deque<std::unique_ptr<TAreasFile>> Packets_;
  std::deque<std::unique_ptr<TGroup>> Folders_;
};

}  // namespace tolvane
