// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/signals.h"

#include <csignal>

namespace tolvane {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace tolvane
