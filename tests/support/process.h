// SPDX-License-Identifier: GPL-3.0-or-later
// Running a program, or a piece of the test itself, as a child process and
// waiting for it: the tests that drive a real executable (tolvane-packet,
// zip, unzip) and those that need a process of their own (a file-size limit,
// a closed standard output).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::test {

struct TProgramRun {
  std::string Out;  // what it wrote to standard output (when captured)
  std::string Err;  // what it wrote to standard error
  int Status = -1;  // its exit status; -1 when it did not start or did not exit by itself
  int Signal = 0;   // the signal that ended it, if one did
};

// Where the child's standard output goes.
enum class TStdout {
  Captured,    // a file the test reads afterwards (TProgramRun::Out)
  Full,        // /dev/full: every write fails with ENOSPC
  ClosedPipe,  // a pipe whose reading end is closed: EPIPE, or SIGPIPE
  Discarded,   // /dev/null
};

struct TRunOptions {
  TStdout Out = TStdout::Captured;
  // A limit on the size of files the child writes (RLIMIT_FSIZE), in bytes.
  std::optional<std::uint64_t> FileSizeLimit;
  // A bound on the child's address space (RLIMIT_AS), in bytes.
  std::optional<std::uint64_t> MemoryLimit;
  // A child ended by a signal fails the test unless this is set; the test
  // then looks at TProgramRun::Signal itself.
  bool MayBeKilled = false;
};

// Runs `argv` (argv[0] looked up in PATH when it holds no "/") with standard
// input from /dev/null, standard error captured, and waits for it. The child
// starts with the default dispositions of SIGPIPE and SIGXFSZ, so a program
// that wants them otherwise must set them itself. A program that cannot be
// started fails the test.
TProgramRun RunProgram(const std::vector<std::string>& argv, const TRunOptions& options = {});

// Runs `body` in a forked child under the options' limits (the child's
// SIGPIPE and SIGXFSZ at their defaults) and waits for it: its Status is
// body's result. Nothing is captured; `options.Out` does not apply.
TProgramRun RunInChild(const std::function<int()>& body, const TRunOptions& options = {});

// The command line for messages: the words, each in single quotes.
[[nodiscard]] std::string CommandLine(const std::vector<std::string>& argv);

}  // namespace tolvane::test
