// SPDX-License-Identifier: GPL-3.0-or-later
#include "failing_calls.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tolvane::test {

namespace {

constexpr const char* kStrace = "/usr/bin/strace";

bool StraceWorks() {
  if (::access(kStrace, X_OK) != 0) return false;
  static const bool works = RunProgram({kStrace, "-qq", "-o", "/dev/null", "true"}).Status == 0;
  return works;
}

}  // namespace

std::optional<TProgramRun> RunWithFailingCall(const std::vector<std::string>& argv, std::string_view syscall,
                                              std::string_view error, int from) {
  if (!StraceWorks()) return std::nullopt;
  std::vector<std::string> traced = {
      kStrace,
      "-qq",
      "-f",
      "-o",
      "/dev/null",
      "-e",
      "trace=" + std::string(syscall),
      "-e",
      "inject=" + std::string(syscall) + ":error=" + std::string(error) + ":when=" + std::to_string(from) + "+"};
  // LeakSanitizer cannot run in a traced process and stops it; the traced
  // child alone goes without the leak check (every other run keeps it).
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  traced.insert(traced.end(), {"-E", "ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0"});
  traced.insert(traced.end(), argv.begin(), argv.end());
  return RunProgram(traced);
}

std::string SelfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

}  // namespace tolvane::test
