#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "temp_dir.h"

extern char** environ;

namespace tolvane::test {

std::string CommandLine(const std::vector<std::string>& argv) {
  std::string text;
  for (const std::string& word : argv) text += (text.empty() ? "'" : " '") + word + "'";
  return text;
}

TProgramRun RunProgram(const std::vector<std::string>& argv) {
  TProgramRun run;
  if (argv.empty()) {
    ADD_FAILURE() << "no program to run";
    return run;
  }
  // The output goes to files, so a child that writes much never blocks on a pipe.
  const TTempDir capture;
  const std::string outPath = capture.File("stdout");
  const std::string errPath = capture.File("stderr");
  std::vector<std::string> words = argv;
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    ADD_FAILURE() << "cannot start " << CommandLine(argv) << ": " << std::strerror(error);
    return run;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "waitpid: " << std::strerror(errno);
      return run;
    }
  }
  if (WIFEXITED(status)) {
    run.Status = WEXITSTATUS(status);
  } else {
    ADD_FAILURE() << CommandLine(argv) << " did not exit normally (status " << status << ")";
  }
  run.Out = ReadFile(outPath);
  run.Err = ReadFile(errPath);
  return run;
}

}  // namespace tolvane::test
