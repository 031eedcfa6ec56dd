// SPDX-License-Identifier: GPL-3.0-or-later
// How much more memory the process may take, for work that grows with its
// input (an index of many records) and must stop before the system stops it;
// and memory mapped apart from the heap, aligned to large pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tolvane {

// The size of a large page, to which MapAligned aligns.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// The system's page size.
[[nodiscard]] std::size_t PageBytes();

// Zeroed memory of `bytes` at an address that is a multiple of
// kLargePageBytes, mapped apart from the heap, or nothing when the system
// gives none. Writable memory asks for large pages: a block filled front to
// back then takes one page fault per large page instead of 512 (each about
// 2.6 microseconds on a virtual machine). Read-only memory is a place to
// map a file over. Given back with UnmapMemory and the same `bytes`.
[[nodiscard]] void* MapAligned(std::size_t bytes, bool writable);
void UnmapMemory(void* block, std::size_t bytes);
// Gives back the whole pages of [from, to), memory mapped apart (or a
// mapped file's): they read as zeros, or as the file, and take memory again
// only once touched. Gives how many bytes were given back.
std::size_t GiveBackPages(const char* from, const char* to);

// Whether the process runs under an address-space limit (RLIMIT_AS), or
// cannot tell: memory it maps counts against what MemoryLeftToUse leaves.
[[nodiscard]] bool AddressSpaceLimited();

// The bytes the process may still take: the smaller of what its
// address-space limit (RLIMIT_AS) leaves and the memory the machine has
// available; nothing when neither can be told.
[[nodiscard]] std::optional<std::uint64_t> MemoryLeftToUse();

}  // namespace tolvane
