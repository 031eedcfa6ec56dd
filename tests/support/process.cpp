// SPDX-License-Identifier: GPL-3.0-or-later
#include "process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "temp_dir.h"

namespace tolvane::test {
namespace {

// In the child after fork(): only async-signal-safe calls until exec.
void SetLimit(int resource, const std::optional<std::uint64_t>& bytes) {
  // Without a value the child keeps the limit it inherited.
  if (!bytes) return;
  // Soft and hard limit both move, so an unprivileged child cannot raise its limit again.
  const rlimit limit{static_cast<rlim_t>(*bytes), static_cast<rlim_t>(*bytes)};
  if (::setrlimit(resource, &limit) != 0) ::_exit(126);
}

// An ignored signal stays ignored across exec, so without this reset a child started while the
// test ignores SIGXFSZ would get EFBIG instead of the signal.
void ResetSignalsAndLimits(const TRunOptions& options) {
  std::signal(SIGPIPE, SIG_DFL);
  std::signal(SIGXFSZ, SIG_DFL);
  SetLimit(RLIMIT_FSIZE, options.FileSizeLimit);
  SetLimit(RLIMIT_AS, options.MemoryLimit);
}

// Waits for the child; false (the test failed) when waiting fails.
bool Wait(pid_t pid, int& status) {
  // A signal handler can interrupt the wait, which is then simply repeated; other errors end it.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid: " << std::strerror(errno);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string CommandLine(const std::vector<std::string>& argv) {
  std::string text;
  for (const std::string& word : argv) text += (text.empty() ? "'" : " '") + word + "'";
  return text;
}

TProgramRun RunProgram(const std::vector<std::string>& argv, const TRunOptions& options) {
  TProgramRun run;
  if (argv.empty()) {
    ADD_FAILURE() << "no program to run";
    return run;
  }
  // The output goes to files, so a child that writes much never blocks on a pipe.
  const TTempDir capture;
  const std::string outPath = options.Out == TStdout::Full        ? "/dev/full"
                              : options.Out == TStdout::Discarded ? "/dev/null"
                                                                  : capture.File("stdout");
  const std::string errPath = capture.File("stderr");
  // The argument array points into this copy, which must stay unchanged until exec. Both are built
  // before the fork because allocating memory in the child is not async-signal-safe.
  std::vector<std::string> words = argv;
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  int pipeEnds[2] = {-1, -1};
  if (options.Out == TStdout::ClosedPipe) {
    if (::pipe(pipeEnds) != 0) {
      ADD_FAILURE() << "pipe: " << std::strerror(errno);
      return run;
    }
    ::close(pipeEnds[0]);  // nobody will ever read
  }
  // The child tells a failed exec through this pipe (closed on exec).
  int execEnds[2] = {-1, -1};
  // A successful exec closes the writing end and the parent reads 0 bytes; a failed one sends its
  // errno, and the parent reads a whole int. That tells a failed start from a program that itself
  // exits with 127.
  if (::pipe2(execEnds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return run;
  }

  const pid_t pid = ::fork();
  if (pid == 0) {
    ResetSignalsAndLimits(options);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out =
        options.Out == TStdout::ClosedPipe ? pipeEnds[1] : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A failure here sends nothing through the pipe, so the caller sees it as exit status 126, not
    // as a failed start.
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    ::execvp(args[0], args.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t told = ::write(execEnds[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(execEnds[1]);
  if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
  if (pid < 0) {
    ::close(execEnds[0]);
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return run;
  }
  int execError = 0;
  // This blocks until the child has passed exec or ended. The parent must have closed its own
  // writing end by now, or the read would never see the end of the pipe.
  const ssize_t told = ::read(execEnds[0], &execError, sizeof execError);
  ::close(execEnds[0]);
  int status = 0;
  // The child is waited for before a failed start is reported, so that it does not remain as a
  // zombie.
  if (!Wait(pid, status)) return run;
  if (told == static_cast<ssize_t>(sizeof execError)) {
    ADD_FAILURE() << "cannot start " << CommandLine(argv) << ": " << std::strerror(execError);
    return run;
  }
  if (WIFEXITED(status)) {
    run.Status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    run.Signal = WTERMSIG(status);
    if (!options.MayBeKilled) ADD_FAILURE() << CommandLine(argv) << " was killed by signal " << run.Signal;
  }
  // Only a captured output has a file to read; /dev/full would give zero bytes without end.
  if (options.Out == TStdout::Captured) run.Out = ReadFile(outPath);
  run.Err = ReadFile(errPath);
  return run;
}

// The child is a copy of the test process and leaves through _exit, so no exit handlers run and no
// inherited stdio buffers are flushed twice. Changes the body makes in memory do not reach the
// parent, and of its result only the low eight bits arrive: 256 comes back as 0.
TProgramRun RunInChild(const std::function<int()>& body, const TRunOptions& options) {
  TProgramRun run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ResetSignalsAndLimits(options);
    ::_exit(body());
  }
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return run;
  }
  int status = 0;
  if (!Wait(pid, status)) return run;
  if (WIFEXITED(status)) run.Status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.Signal = WTERMSIG(status);
  return run;
}

}  // namespace tolvane::test
