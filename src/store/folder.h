// SPDX-License-Identifier: GPL-3.0-or-later
// Mailbox folders: the area record of a folder (TGroup::MakeFolder) and
// saving articles into one (TGroup::SaveArticle), each saved article one
// "From "-separated entry, so a folder opens like any area of encoding `m`.
#pragma once

#include "common/problem.h"

namespace tolvane {

// Why a save into the area's own message file is refused.
inline constexpr TProblemWording kFolderIsMessageFile =
    TOLVANE_PROBLEM_TEXT("Problem", "The folder is the area's own message file; choose another folder");

}  // namespace tolvane
