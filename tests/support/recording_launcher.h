// A launcher for tests that starts nothing: it records every argument vector
// it is given and answers with a failure when one is set.
#pragma once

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

  std::vector<std::vector<std::string>> Started;  // every call, in order
  TResult Failure;                                // returned by every call when set
};

}  // namespace tolvane::test
