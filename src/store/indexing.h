// The indexing behind TGroup::LoadArticles, with the reader given.
#pragma once

#include "common/problem.h"
#include "store/group.h"

namespace tolvane {

class TLineReader;

// Indexes the area's message file, which `reader` has open at its start,
// into the area's index and sets its Count, as LoadArticles does. Tests
// give readers small buffers, so that messages meet the buffer's end often.
TResult IndexMessageFile(TGroup& area, TLineReader& reader, const TIndexProgress& progress);

}  // namespace tolvane
