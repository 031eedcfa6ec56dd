// SPDX-License-Identifier: GPL-3.0-or-later
// A launcher for tests that starts nothing: it records every argument vector
// it is given (and the bound of each waiting start), and answers with a
// failure when one is set, else with a scripted exit status, after doing
// what a waiting start is scripted to do (make the file a packer makes).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/launcher.h"

namespace tolvane::test {

class TRecordingLauncher : public TLauncher {
 public:
  TResult Start(const std::vector<std::string>& argv) override {
    Started.push_back(argv);
    return Failure;
  }

  TResult StartAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds bound,
                       const TCancelFlag* /*cancel*/, int& exitStatus) override {
    Started.push_back(argv);
    Bounds.push_back(bound);
    if (Failure.Failed()) return Failure;
    if (Effect) Effect(argv);
    exitStatus = ExitStatus;
    return {};
  }

  std::vector<std::vector<std::string>> Started;                // every call, in order
  std::vector<std::chrono::milliseconds> Bounds;                // the bound of every waiting call, in order
  TResult Failure;                                              // returned by every call when set
  int ExitStatus = 0;                                           // the status a waiting call answers without a failure
  std::function<void(const std::vector<std::string>&)> Effect;  // what a waiting call does, if anything
};

}  // namespace tolvane::test
