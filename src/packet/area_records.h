// SPDX-License-Identifier: GPL-3.0-or-later
// The area records of a run: one for every areas file and every folder,
// found again by the file's canonical path, and kept until the program ends
// so that no reading window outlives the record it shows.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "packet/areas_file.h"
#include "store/group.h"

namespace tolvane {

class TAreaRecords {
 public:
  // The records of the areas file at `path`: those read before for the same
  // file (by its canonical path) while it is as it was then, otherwise read
  // now and kept. An areas file that could not be opened is tried again the
  // next time. The packet the caller gets stays valid for the run.
  TAreasFile& ReadPacket(const std::string& path);

  // The folder record for the mailbox file at `path`: the one made before
  // for the same file (by its canonical path), otherwise a new one.
  TGroup& MakeFolder(const std::string& path);

  [[nodiscard]] std::size_t PacketCount() const { return Packets_.size(); }
  [[nodiscard]] std::size_t FolderCount() const { return Folders_.size(); }

  // The packet whose area `area` is; null for a folder's record.
  [[nodiscard]] TAreasFile* PacketOf(const TGroup& area) const;

 private:
  // What an areas file was when it was read: a changed one is read again.
  struct TFileStamp {
    unsigned long long Device = 0, Inode = 0, Size = 0;
    long long ModifiedSeconds = 0, ModifiedNanoseconds = 0;
    bool operator==(const TFileStamp&) const = default;
  };
  struct TPacket {
    std::string CanonicalPath;
    TFileStamp Stamp;
    std::unique_ptr<TAreasFile> Records;
  };
  struct TFolder {
    std::string CanonicalPath;
    std::unique_ptr<TGroup> Record;
  };
  [[nodiscard]] static TFileStamp StampOf(const std::string& path);

  // Pointers, so records never move while windows and articles point at them.
  std::deque<TPacket> Packets_;
  std::deque<TFolder> Folders_;
};

}  // namespace tolvane
