// SPDX-License-Identifier: GPL-3.0-or-later
// Signal dispositions both programs set before they do anything else.
#pragma once

namespace tolvane {

// Ignores SIGXFSZ, so that a write past the process's file-size limit
// (ulimit -f) fails with EFBIG instead of killing the program half-way
// through a line: the writer then reports the failure and an append is cut
// back to where it started. Programs started later inherit the ignored
// signal and see the same failing write.
void IgnoreFileSizeSignal();

}  // namespace tolvane
