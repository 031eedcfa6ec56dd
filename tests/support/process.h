// Running a program as a child process and waiting for it, for the tests
// that drive a real executable (tolvane-packet, zip, unzip).
#pragma once

#include <string>
#include <vector>

namespace tolvane::test {

struct TProgramRun {
  std::string Out;  // what it wrote to standard output
  std::string Err;  // what it wrote to standard error
  int Status = -1;  // its exit status; -1 when it did not start or did not exit by itself
};

// Runs `argv` (argv[0] looked up in PATH when it holds no "/") with standard
// input from /dev/null and waits for it. A program that cannot be started,
// or that is killed, fails the test.
TProgramRun RunProgram(const std::vector<std::string>& argv);

// The command line for messages: the words, each in single quotes.
[[nodiscard]] std::string CommandLine(const std::vector<std::string>& argv);

}  // namespace tolvane::test
