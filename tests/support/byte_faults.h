// SPDX-License-Identifier: GPL-3.0-or-later
// Files that fail part-way, inside the test's own process: a sink that
// takes N bytes and then refuses more, and a source that gives N bytes and
// then a read error. Both stand under the real descriptors the code opens
// by path, so the writers and the line reader run unchanged.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane::test {

// While it lives, a write that would make any file longer than `bytes`
// writes what fits and then fails with EFBIG (SIGXFSZ is ignored meanwhile):
// a file appended to from length L takes `bytes` - L more bytes. The old
// limit and signal action come back when it dies.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(std::uint64_t bytes);
  ~TFileSizeLimit();
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit OldLimit_{};
  struct sigaction OldAction_ {};
};

// `bytes` as a file whose reads give its first `readable` bytes and then
// fail with EIO: open Path() and seek to Offset(n) to stand at byte n. The
// bytes lie in this process's memory, read through /proc/self/mem, with an
// unmapped page right behind the readable ones.
class TFailingReadBytes {
 public:
  TFailingReadBytes(std::string_view bytes, std::size_t readable);
  ~TFailingReadBytes();
  TFailingReadBytes(const TFailingReadBytes&) = delete;
  TFailingReadBytes& operator=(const TFailingReadBytes&) = delete;

  [[nodiscard]] static std::string Path() { return "/proc/self/mem"; }
  // Where byte `offset` of the bytes stands in Path().
  [[nodiscard]] std::uint64_t Offset(std::uint64_t offset) const;

 private:
  char* Mapping_ = nullptr;
  std::size_t MappedSize_ = 0;
  char* Start_ = nullptr;
};

}  // namespace tolvane::test
