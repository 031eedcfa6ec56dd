// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace tolvane {

int TDescriptor::Close() {
  if (Fd_ < 0) return 0;
  // Linux frees the descriptor even when close() fails, EINTR included, so
  // it is never closed twice.
  const int fd = std::exchange(Fd_, -1);
  return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace tolvane
