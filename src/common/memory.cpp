/*
 * Takes two independent estimates in bytes, each empty when its source gives no figure, and
 * returns the smaller. Nothing is cached, so every call reads the current state again.
 */
#include "common/memory.h"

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
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return std::nullopt;
  unsigned long long pages = 0;
  // The first field is the total virtual size in pages, which is what RLIMIT_AS bounds.
  const bool read = std::fscanf(statm, "%llu", &pages) == 1;
  std::fclose(statm);
  if (!read) return std::nullopt;
  const std::uint64_t size = pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  // A limit lowered after start can lie below the present size; the unsigned difference would then
  // wrap to a huge number, so 0 is given.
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
    if (std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1) {
      available = kilobytes * 1024;
      break;
    }
  }
  std::fclose(info);
  return available;
}

}  // namespace

std::optional<std::uint64_t> MemoryLeftToUse() {
  const std::optional<std::uint64_t> space = AddressSpaceLeft();
  const std::optional<std::uint64_t> machine = MachineMemoryAvailable();
  if (space && machine) return std::min(*space, *machine);
  // At most one estimate is set here; with neither, the empty `machine` is returned.
  return space ? space : machine;
}

}  // namespace tolvane
