// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop seam: handing an address to the desktop's own program for it
// (a web address to the browser). The desktop program supplies the real
// one; tests supply a fake that records what it is given.
#pragma once

#include <string>

#include "common/problem.h"

namespace tolvane {

class TDesktop {
 public:
  virtual ~TDesktop() = default;

  // Opens `url` in the desktop's program for its scheme and returns at
  // once. A problem when the desktop did not take it.
  virtual TResult OpenUrl(const std::string& url) = 0;
};

}  // namespace tolvane
