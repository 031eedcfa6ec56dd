// SPDX-License-Identifier: GPL-3.0-or-later
// Zipped packets: a packet that arrives as one .zip, .tar.gz or .tgz file
// is unpacked into a folder of its own, which then opens like any packet.
// The archive is untrusted: nothing in it may write outside that folder,
// make a link or a device, or fill the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/cancel.h"
#include "common/problem.h"

namespace tolvane {

// True for a name ending in ".zip", ".tar.gz" or ".tgz", in any letter case.
[[nodiscard]] bool IsZippedPacketName(std::string_view path);

// How far an archive may expand before it is refused.
struct TUnpackLimits {
  // Bytes written in all, at most this many and at most MaxRatio times the
  // archive's own size, whichever is smaller.
  std::uint64_t MaxBytes = std::uint64_t{4} << 30;
  std::uint64_t MaxRatio = 1000;
  std::uint64_t MaxEntries = 100000;
};

// An unpacked packet: its new folder and the areas file in it.
struct TUnpackedPacket {
  std::string Folder;
  std::string AreasFile;
};

// What the unpacking tells as it goes, and how it is stopped; it runs on a
// worker thread, so both are called there.
struct TUnpackWatch {
  // Bytes of the archive read so far, of its size.
  std::function<void(std::uint64_t read, std::uint64_t size)> Progress = {};
  // Asked between entries and data blocks: a cancelled unpack ends with a
  // problem of kind Cancelled and leaves nothing.
  const TCancelFlag* Cancel = nullptr;
};

// Unpacks `archive` into a new folder under `packetsDir` (made, every level
// mode 0700, when missing), named after the archive and the local time and
// never one that is there already, and finds its areas file (a file named
// AREAS... in any letter case) at the top or in one folder below.
// The whole archive is unpacked into a hidden temporary folder beside the
// new one and renamed into place only when it is whole, so a refusal, a
// damaged archive or a full disk leaves nothing behind. Refused, naming the
// entry: a name that is absolute, climbs out with "..", or holds a control
// character (a NUL cuts the name short before it gets here); an entry that
// is neither a regular file nor a folder (a link, a device); two names that
// differ only in letter case or in Unicode spelling; a name more than 32
// folders deep, longer than 1024 bytes or with a part longer than 255; more
// entries (the folders made on the way counted too) or more bytes than
// `limits` allow; an archive without an areas file. Running out of memory
// is told (kind OutOfMemory) and leaves nothing either.
TResult UnpackPacket(const std::string& archive, const std::string& packetsDir, TUnpackedPacket& unpacked,
                     const TUnpackLimits& limits = {}, const TUnpackWatch& watch = {});

}  // namespace tolvane
