// SPDX-License-Identifier: GPL-3.0-or-later
// Reaching an article in its area's message file, for every operation that
// copies one out (TArticle::Extract, quoting, saving to a folder).
#pragma once

#include "common/problem.h"

namespace tolvane {

class TLineReader;
struct TArticle;
class TGroup;

// Opens `area`'s message file in `reader`, standing at `article`.
TResult OpenArticle(const TGroup& area, const TArticle& article, TLineReader& reader);

}  // namespace tolvane
