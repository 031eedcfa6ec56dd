// SPDX-License-Identifier: GPL-3.0-or-later
// A file descriptor that closes itself: owned by one object at a time, so
// every exit path of a reader or writer closes what it opened.
#pragma once

#include <utility>

namespace tolvane {

class TDescriptor {
 public:
  TDescriptor() = default;
  // Takes ownership of `fd` (-1 for none).
  explicit TDescriptor(int fd) : Fd_(fd) {}
  ~TDescriptor() { Reset(); }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  TDescriptor(TDescriptor&& other) noexcept : Fd_(std::exchange(other.Fd_, -1)) {}
  TDescriptor& operator=(TDescriptor&& other) noexcept {
    if (this != &other) {
      Reset();
      Fd_ = std::exchange(other.Fd_, -1);
    }
    return *this;
  }

  [[nodiscard]] bool IsOpen() const { return Fd_ >= 0; }
  // The descriptor, still owned here; -1 when none is held.
  [[nodiscard]] int Get() const { return Fd_; }

  // Closes now and tells how it went: 0, or the errno of a close that
  // failed (which for a file written to can mean data did not reach it).
  // Closing nothing is 0.
  int Close();
  // Closes without asking how it went: reading, or after a failure.
  void Reset() { static_cast<void>(Close()); }

 private:
  int Fd_ = -1;
};

}  // namespace tolvane
