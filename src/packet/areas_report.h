// SPDX-License-Identifier: GPL-3.0-or-later
// What the user is told about an areas file that could not be read whole.
#pragma once

#include "common/problem.h"
#include "packet/areas_file.h"

namespace tolvane {

// One message for all of the file's problems: that it could not be opened
// (and why), or which lines are not in the right format (up to ten line
// numbers, then how many more) and that the other areas are listed.
// Empty when the file had no problem.
[[nodiscard]] TProblemText DescribeAreasProblems(const TAreasFile& packet);

}  // namespace tolvane
