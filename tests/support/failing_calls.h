// SPDX-License-Identifier: GPL-3.0-or-later
// Running a program with a system call made to fail, through strace's fault
// injection, for errors a test cannot cause otherwise (a directory that
// fails to read with EIO).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "process.h"

namespace tolvane::test {

// Runs `argv` under strace with the `syscall` calls from the `from`-th on
// failing with `error` (an errno name such as "EIO"). Nothing when strace is
// not installed or may not trace here (a container without ptrace): the
// caller skips its test then.
std::optional<TProgramRun> RunWithFailingCall(const std::vector<std::string>& argv, std::string_view syscall,
                                              std::string_view error, int from = 1);

// The path of the running test executable, for a test that runs itself in
// a child under a failing call.
[[nodiscard]] std::string SelfPath();

}  // namespace tolvane::test
