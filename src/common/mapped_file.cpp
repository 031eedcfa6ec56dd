// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/mapped_file.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <limits>
#include <mutex>

#include "common/memory.h"

namespace tolvane {
namespace {

// The address ranges of the mapped files, which the SIGBUS handler looks up.
// Each is written by its owner alone, and read by the handler on any
// thread, so its bounds change under a version that is odd while they do.
struct TGuard {
  std::atomic<bool> Taken{false};
  std::atomic<std::uint32_t> Version{0};
  std::atomic<std::uintptr_t> Begin{0};
  std::atomic<std::uintptr_t> End{0};
  std::atomic<bool> Cut{false};
};

// More files mapped at once than this are read as usual.
constexpr int kGuards = 64;
TGuard gGuards[kGuards];

struct sigaction gPrevious {};
// Set before any file is mapped: the handler reads it.
std::uintptr_t gPageSize = 4096;

void SetBounds(TGuard& guard, std::uintptr_t begin, std::uintptr_t end) {
  const std::uint32_t version = guard.Version.load(std::memory_order_relaxed);
  guard.Version.store(version + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  guard.Begin.store(begin, std::memory_order_relaxed);
  guard.End.store(end, std::memory_order_relaxed);
  guard.Version.store(version + 2, std::memory_order_release);
}

// Whether `address` lies in the guarded range of `guard`; its end when so.
bool Guards(const TGuard& guard, std::uintptr_t address, std::uintptr_t& end) {
  const std::uint32_t before = guard.Version.load(std::memory_order_acquire);
  if (before % 2 != 0) return false;  // changing, so not the range of the faulting thread's reading
  const std::uintptr_t begin = guard.Begin.load(std::memory_order_relaxed);
  end = guard.End.load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);
  if (guard.Version.load(std::memory_order_relaxed) != before) return false;
  return begin <= address && address < end;
}

// A page of a mapped file that cannot be read: it and the rest of the
// file's pages are replaced by zeros, the file is marked cut, and the load
// that faulted is made again, now reading zeros. A fault anywhere else goes
// to what handled SIGBUS before.
void OnBusError(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (TGuard& guard : gGuards) {
    std::uintptr_t end = 0;
    if (!Guards(guard, address, end)) continue;
    const std::uintptr_t page = address & ~(gPageSize - 1);
    void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0);
    if (zeros == MAP_FAILED) break;
    guard.Cut.store(true, std::memory_order_relaxed);
    errno = savedErrno;
    return;
  }
  errno = savedErrno;
  if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
    gPrevious.sa_sigaction(signal, info, context);
  } else if ((gPrevious.sa_flags & SA_SIGINFO) == 0 && gPrevious.sa_handler != SIG_DFL &&
             gPrevious.sa_handler != SIG_IGN) {
    gPrevious.sa_handler(signal);
  } else {
    // The default action, taken when the load faults again on return.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(SIGBUS, &fallback, nullptr);
  }
}

bool GuardInstalled() {
  static std::once_flag once;
  static bool installed = false;
  std::call_once(once, [] {
    gPageSize = PageBytes();
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    installed = ::sigaction(SIGBUS, &action, &gPrevious) == 0;
  });
  return installed;
}

int TakeGuard(std::uintptr_t begin, std::uintptr_t end) {
  for (int k = 0; k < kGuards; ++k) {
    bool free = false;
    if (!gGuards[k].Taken.compare_exchange_strong(free, true, std::memory_order_acquire)) continue;
    gGuards[k].Cut.store(false, std::memory_order_relaxed);
    SetBounds(gGuards[k], begin, end);
    return k;
  }
  return -1;
}

void GiveBackGuard(int k) {
  SetBounds(gGuards[k], 0, 0);
  gGuards[k].Taken.store(false, std::memory_order_release);
}

}  // namespace

std::unique_ptr<TMappedFile> TMappedFile::Map(int fd, std::uint64_t size) {
  if (fd < 0 || size == 0 || size > std::numeric_limits<std::size_t>::max() / 4) return nullptr;
  // Indexing checks its growth against what an address-space limit leaves,
  // of which a mapped file would take its share.
  if (AddressSpaceLimited() || !GuardInstalled()) return nullptr;
  const std::size_t mapped = (static_cast<std::size_t>(size) + gPageSize - 1) & ~(gPageSize - 1);
  const std::size_t reserved = mapped + gPageSize;  // a page of zeros after the file's last page
  // At a large page's start: the page cache holds a file that was read in
  // large folios, up to that size, and addresses that agree with the file
  // offsets in their low bits let a fault map much more of a folio at once
  // than 16 pages, which cuts the faults of a large file about tenfold.
  void* base = MapAligned(reserved, false);
  if (base == nullptr) return nullptr;
  if (::mmap(base, mapped, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) == MAP_FAILED) {
    UnmapMemory(base, reserved);
    return nullptr;
  }
  const auto begin = reinterpret_cast<std::uintptr_t>(base);
  const int guard = TakeGuard(begin, begin + mapped);
  if (guard < 0) {
    UnmapMemory(base, reserved);
    return nullptr;
  }
  std::unique_ptr<TMappedFile> file(new TMappedFile());
  file->Data_ = static_cast<char*>(base);
  file->Size_ = static_cast<std::size_t>(size);
  file->Mapped_ = mapped;
  file->Reserved_ = reserved;
  file->Guard_ = guard;
  file->CutFlag_ = &gGuards[guard].Cut;
  return file;
}

TMappedFile::~TMappedFile() {
  GiveBackGuard(Guard_);
  UnmapMemory(Data_, Reserved_);
}

void TMappedFile::Release(std::size_t upTo) {
  const std::size_t to = std::min(upTo, Mapped_) & ~(gPageSize - 1);
  if (to <= Released_) return;
  GiveBackPages(Data_ + Released_, Data_ + to);
  Released_ = to;
}

}  // namespace tolvane
