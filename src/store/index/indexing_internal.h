// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the indexing behind TGroup::LoadArticles (group.h), which
// is the one way callers index an area: seen only by indexing's own source,
// its tests and the fuzz target, which give the reader and the pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/cancel.h"
#include "common/problem.h"
#include "store/group.h"

namespace tolvane {

class TLineReader;

// Message files from this size on are indexed in pieces, one per usable
// processor, at most this many.
inline constexpr std::uint64_t kPieceBytes = 8 << 20;
inline constexpr std::size_t kMostPieces = 16;

// How many pieces LoadArticles reads a message file of `fileSize` bytes in:
// one (the single reader) for an unknown encoding, small files, or when the
// process may use one processor only.
[[nodiscard]] std::size_t IndexingPieces(TEncoding format, std::uint64_t fileSize);

// The first place in `bytes` (which the file holds from some offset on,
// with `left` bytes from there to its end) where a binary encoding's chain
// of lengths starts: 16 lengths other than zero, each message inside the
// file; or fewer that end exactly at the file's end; or at least 4 before
// one leads past `bytes`. npos when there is none, or when the search took
// too long. The place a binary file is cut for its pieces.
[[nodiscard]] std::size_t FirstLengthChain(std::string_view bytes, std::uint64_t left);

// Indexes the area's message file, which `reader` has open at its start,
// into the area's index and sets its Count, as LoadArticles does. Tests
// give readers small buffers, so that messages meet the buffer's end often.
// With more than one piece, the file is cut at message starts (separator
// lines; for binary encodings, places where a chain of lengths starts,
// which the join checks) and the pieces are indexed on threads of their
// own; the index is exactly the single reader's, and any problem, or a cut
// that was no message start, has the single reader read the file again and
// tell it. Progress is told on the calling thread, in order. When `cancel`
// (which may be null) is set, the single reader and every piece stop at
// their next message, the index is left empty and Count 0, and the result
// is a problem of kind Cancelled.
TResult IndexMessageFile(TGroup& area, TLineReader& reader, const TIndexProgress& progress, std::size_t pieces = 1,
                         const TCancelFlag* cancel = nullptr);

}  // namespace tolvane
