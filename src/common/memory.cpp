// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/memory.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tolvane {
namespace {

// What the address-space limit leaves above the process's size now.
std::optional<std::uint64_t> AddressSpaceLeft() {
  rlimit limit{};
  // A failed query and an unlimited setting both yield nothing, so MemoryLeftToUse then goes by
  // the machine's figure alone.
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return std::nullopt;
  unsigned long long pages = 0;
  // The first number in statm is the process's total virtual size in pages, which is the amount
  // RLIMIT_AS bounds.
  const bool read = std::fscanf(statm, "%llu", &pages) == 1;
  std::fclose(statm);
  if (!read) return std::nullopt;
  const std::uint64_t size = pages * std::uint64_t{PageBytes()};
  // Both sides are unsigned, so a size already at or above the limit has to give 0 here rather
  // than wrap to a huge remainder.
  return limit.rlim_cur > size ? limit.rlim_cur - size : 0;
}

// MemAvailable of /proc/meminfo: what the machine can give without swapping.
std::optional<std::uint64_t> MachineMemoryAvailable() {
  std::FILE* info = std::fopen("/proc/meminfo", "r");
  if (info == nullptr) return std::nullopt;
  std::optional<std::uint64_t> available;
  char line[256];
  while (std::fgets(line, sizeof line, info) != nullptr) {
    unsigned long long kilobytes = 0;
    // Lines with another label fail at the literal text and store nothing, so the loop goes on to
    // the next one.
    if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) {
      available = kilobytes * 1024;
      break;
    }
  }
  std::fclose(info);
  return available;
}

}  // namespace

std::size_t PageBytes() {
  // Asked of the system once, on the first call; the masks built from this value rely on it being
  // a power of two.
  static const std::size_t bytes = [] {
    const long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : std::size_t{4096};
  }();
  return bytes;
}

bool AddressSpaceLimited() {
  rlimit limit{};
  return ::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY;
}

void* MapAligned(std::size_t bytes, bool writable) {
  const std::size_t page = PageBytes();
  // Rounds up to whole pages: with 4096-byte pages, 5000 becomes 8192.
  bytes = (bytes + page - 1) & ~(page - 1);
  // Mapped with a large page to spare, then cut to the aligned part.
  const std::size_t room = bytes + kLargePageBytes;
  const int access = writable ? PROT_READ | PROT_WRITE : PROT_READ;
  void* raw = ::mmap(nullptr, room, access, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  // With start at 0x301000 this gives 0x400000: the 0xFF000 bytes before it are unmapped, and then
  // the 0x101000 bytes left over after the block.
  const std::uintptr_t aligned = (start + kLargePageBytes - 1) & ~std::uintptr_t{kLargePageBytes - 1};
  if (aligned > start) ::munmap(raw, aligned - start);
  if (const std::uintptr_t end = start + room; end > aligned + bytes) {
    ::munmap(reinterpret_cast<void*>(aligned + bytes), end - aligned - bytes);
  }
  void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
  // Only a hint, so a refusal is ignored and the block works with ordinary pages.
  if (writable) ::madvise(block, bytes, MADV_HUGEPAGE);
#endif
  return block;
}

void UnmapMemory(void* block, std::size_t bytes) {
  if (block != nullptr) ::munmap(block, bytes);
}

std::size_t GiveBackPages(const char* from, const char* to) {
  const std::uintptr_t page = PageBytes();
  // The range shrinks inward, so that bytes outside it sharing a page with either end are kept.
  // With 4096-byte pages, 5000 to 13000 becomes 8192 to 12288, and 4096 is returned.
  const auto first = (reinterpret_cast<std::uintptr_t>(from) + page - 1) & ~(page - 1);
  const auto last = reinterpret_cast<std::uintptr_t>(to) & ~(page - 1);
  // The order test comes first because a range without a whole page would make the unsigned length
  // wrap.
  if (last <= first || ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) != 0) return 0;
  return last - first;
}

std::optional<std::uint64_t> MemoryLeftToUse() {
  const std::optional<std::uint64_t> space = AddressSpaceLeft();
  const std::optional<std::uint64_t> machine = MachineMemoryAvailable();
  if (space && machine) return std::min(*space, *machine);
  return space ? space : machine;
}

}  // namespace tolvane
