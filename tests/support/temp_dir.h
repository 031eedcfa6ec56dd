// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers: a temporary directory that removes itself, and whole-file
// reads and writes for fixtures built inside a test.
#pragma once

#include <string>
#include <string_view>

namespace tolvane::test {

class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  [[nodiscard]] const std::string& Path() const { return Path_; }
  // `name` inside the directory.
  [[nodiscard]] std::string File(std::string_view name) const;

 private:
  std::string Path_;
};

// Writes `bytes` to `path`, replacing it; fails the test on error.
void WriteFile(const std::string& path, std::string_view bytes);
// The bytes of `path`; fails the test when it cannot be read.
[[nodiscard]] std::string ReadFile(const std::string& path);
// The fixture file `name` under tests/data.
[[nodiscard]] std::string DataFile(std::string_view name);

}  // namespace tolvane::test
