// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop for tests that opens nothing: it records every address it is
// given and answers with a failure when one is set.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop.h"

namespace tolvane::test {

class TRecordingDesktop : public TDesktop {
 public:
  TResult OpenUrl(const std::string& url) override {
    Opened.push_back(url);
    return Failure;
  }

  std::vector<std::string> Opened;  // every address, in order
  TResult Failure;                  // what OpenUrl answers
};

}  // namespace tolvane::test
