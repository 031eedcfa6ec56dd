// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/paths.h"

namespace tolvane::test {

// Gives tests a directory of their own, and reads and writes whole files in binary mode so that
// bytes pass unchanged. The directory and its contents live as long as the object, so paths taken
// from it must not be used afterwards.
TTempDir::TTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-test-XXXXXX").string();
  // The call replaces the X characters in place, so the string then holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary directory";
  Path_ = pattern;
}

TTempDir::~TTempDir() {
  // With an error code the removal reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(Path_, ignored);
}

std::string TTempDir::File(std::string_view name) const { return JoinPath(Path_, name); }

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string DataFile(std::string_view name) { return JoinPath(TOLVANE_TEST_DATA, name); }

}  // namespace tolvane::test
