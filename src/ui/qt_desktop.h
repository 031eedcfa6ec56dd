// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop seam of the desktop program, through QDesktopServices.
#pragma once

#include "platform/desktop.h"

namespace tolvane {

class TQtDesktop : public TDesktop {
 public:
  // NotStarted when the desktop has no program for the address, or refused it.
  TResult OpenUrl(const std::string& url) override;
};

}  // namespace tolvane
