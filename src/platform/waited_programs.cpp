// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/waited_programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace tolvane {

TResult TWaitedPrograms::StartAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds bound,
                                      const TCancelFlag* cancel, int& exitStatus) {
  // Children left behind by earlier calls are collected only here, so one that has ended stays a
  // zombie until the next call.
  ReapLeftRunning();
  std::vector<char*> words;
  // The pointers borrow the strings of argv, which must stay unchanged until the spawn returns;
  // the cast only meets the signature of posix_spawnp, which does not write to them. The null
  // pointer added next marks the end of the list.
  for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted for a failed start.
  const int error = ::posix_spawnp(&pid, argv.front().c_str(), &actions, nullptr, words.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    return MakeProblem(TProblemKind::NotStarted, {}, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "Unable to start the program \"%1\": %2."), argv.front(),
                        SystemErrorText(error)});
  }
  // A steady clock keeps the bound right when the system time is changed during the wait.
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    int status = 0;
    // WNOHANG gives 0 while the child runs, which leads on to the checks below. Polling before
    // them means a program that has already ended gives its status even with a zero bound or a
    // cancel flag already set.
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) {
      if (!WIFEXITED(status)) {
        return MakeProblem(TProblemKind::NotFinished, {}, 0,
                           {TOLVANE_PROBLEM_TEXT("Problem", "The program \"%1\" ended abnormally."), argv.front()});
      }
      exitStatus = WEXITSTATUS(status);
      return {};
    }
    // An interrupted call is no failure: it falls through to the checks and is tried again on the
    // next round.
    if (ended < 0 && errno != EINTR) {
      return MakeProblem(TProblemKind::NotFinished, {}, 0,
                         {TOLVANE_PROBLEM_TEXT("Problem", "The program \"%1\" could not be followed: %2."),
                          argv.front(), SystemErrorText(errno)});
    }
    if (IsCancelled(cancel)) {
      LeftRunning_.push_back(pid);
      return MakeProblem(
          TProblemKind::Cancelled, {}, 0,
          {TOLVANE_PROBLEM_TEXT("Problem", "The wait for the program \"%1\" was cancelled; it is left running."),
           argv.front()});
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      LeftRunning_.push_back(pid);
      // Rounded up to whole seconds for the message: 1000 ms gives 1, 1001 ms gives 2.
      const auto seconds = (bound.count() + 999) / 1000;
      return MakeProblem(
          TProblemKind::StillRunning, {}, 0,
          seconds == 1
              ? TProblemText(TOLVANE_PROBLEM_TEXT(
                                 "Problem", "The program \"%1\" has not finished within 1 second; it is left running."),
                             argv.front())
              : TProblemText(
                    TOLVANE_PROBLEM_TEXT("Problem",
                                         "The program \"%1\" has not finished within %2 seconds; it is left running."),
                    argv.front(), std::to_string(seconds)));
    }
    // Keeps the polling from using a whole processor; an end or a cancel is noticed about 5 ms
    // late at worst.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void TWaitedPrograms::ReapLeftRunning() {
  // 0 means still running, so the id is kept. A reaped child is dropped because the system may
  // give its id to another process, and a failed wait because nothing is left to collect.
  std::erase_if(LeftRunning_, [](int pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace tolvane
