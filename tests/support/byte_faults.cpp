// SPDX-License-Identifier: GPL-3.0-or-later
#include "byte_faults.h"

#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

namespace tolvane::test {

// Makes writes and reads fail at a chosen byte by way of the kernel, one class for each. The
// constructors set the condition up and the destructors undo it, so the failure lasts as long as
// the object. The size limit and the signal action belong to the whole process, so several such
// limits must end in reverse order of creation.
TFileSizeLimit::TFileSizeLimit(std::uint64_t bytes) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  if (::sigaction(SIGXFSZ, &ignore, &OldAction_) != 0) ADD_FAILURE() << "cannot ignore SIGXFSZ";
  if (::getrlimit(RLIMIT_FSIZE, &OldLimit_) != 0) ADD_FAILURE() << "cannot read the file size limit";
  // Only the soft limit moves, so it can be raised again.
  rlimit limit = OldLimit_;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ADD_FAILURE() << "cannot set a file size limit of " << bytes;
}

TFileSizeLimit::~TFileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &OldLimit_);
  ::sigaction(SIGXFSZ, &OldAction_, nullptr);
}

TFailingReadBytes::TFailingReadBytes(std::string_view bytes, std::size_t readable) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // The division plus one gives at least one page, even for 0 readable bytes; the mapping takes
  // one more, to become the hole. With 4096-byte pages, 100 readable bytes need 1 page and start
  // at 3996, so byte 100 falls on the hole.
  const std::size_t pages = readable / page + 1;
  MappedSize_ = (pages + 1) * page;
  void* mapping = ::mmap(nullptr, MappedSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    ADD_FAILURE() << "cannot map " << MappedSize_ << " bytes";
    return;
  }
  Mapping_ = static_cast<char*>(mapping);
  char* hole = Mapping_ + pages * page;
  if (::munmap(hole, page) != 0) ADD_FAILURE() << "cannot unmap the page behind the bytes";
  MappedSize_ -= page;
  Start_ = hole - readable;
  // When fewer bytes are given than are readable, the rest read as zeros, as an anonymous mapping
  // starts out.
  std::memcpy(Start_, bytes.data(), std::min(readable, bytes.size()));
}

TFailingReadBytes::~TFailingReadBytes() {
  if (Mapping_) ::munmap(Mapping_, MappedSize_);
}

std::uint64_t TFailingReadBytes::Offset(std::uint64_t offset) const {
  return reinterpret_cast<std::uintptr_t>(Start_) + offset;
}

}  // namespace tolvane::test
