// SPDX-License-Identifier: GPL-3.0-or-later
// A regular file's bytes mapped read-only, for reading a large file through
// once without read() copying every byte out of the page cache.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tolvane {

class TMappedFile {
 public:
  // Zero bytes that always follow the mapped bytes, so that wide loads may
  // run past the end of the file.
  static constexpr std::size_t kZerosAfter = 64;

  // The first `size` bytes of the open regular file `fd` (its size when it
  // was looked at), or nothing when they are not worth mapping or cannot be:
  // no bytes, more than the address space holds, an address-space limit
  // (RLIMIT_AS) the mapping would eat into, or a failed mmap(). The caller
  // then reads the file as usual.
  static std::unique_ptr<TMappedFile> Map(int fd, std::uint64_t size);

  ~TMappedFile();
  TMappedFile(const TMappedFile&) = delete;
  TMappedFile& operator=(const TMappedFile&) = delete;

  [[nodiscard]] const char* Data() const { return Data_; }
  [[nodiscard]] std::size_t Size() const { return Size_; }

  // Whether some mapped bytes could not be read: the file was cut shorter
  // while it was mapped, or the disk failed. Touching such bytes would
  // raise SIGBUS and end the process; here they and every byte after them
  // read as zeros instead, and this turns true.
  [[nodiscard]] bool Cut() const { return CutFlag_->load(std::memory_order_relaxed); }

  // Gives back the memory of the mapped pages before byte `upTo`, which the
  // process's resident size would otherwise count up to the whole file. The
  // bytes stay readable: touching them again maps them again.
  void Release(std::size_t upTo);

 private:
  TMappedFile() = default;

  char* Data_ = nullptr;
  std::size_t Size_ = 0;
  std::size_t Mapped_ = 0;                      // bytes of the file's pages
  std::size_t Reserved_ = 0;                    // the file's pages and the zero page after them
  std::size_t Released_ = 0;                    // bytes before this are released
  int Guard_ = -1;                              // the slot that guards the file's pages
  const std::atomic<bool>* CutFlag_ = nullptr;  // that slot's mark
};

}  // namespace tolvane
