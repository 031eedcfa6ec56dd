/*
 * The setting is process-wide and lasts until SIGXFSZ is set again.
 */
#include "common/signals.h"

#include <csignal>

namespace tolvane {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace tolvane
