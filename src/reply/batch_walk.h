// SPDX-License-Identifier: GPL-3.0-or-later
// Walking a reply batch (RNEWS.MSG, RMAIL.MSG) by its "#! rnews N" count
// lines: how many whole messages it holds, where each one lies, and whether
// it ends inside a message that a crash or a full disk cut short.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/problem.h"

namespace tolvane {

// One whole message of a batch: its count line starts at `Start`, its
// `Length` bytes of text at `TextStart`.
struct TBatchEntry {
  std::uint64_t Start = 0;
  std::uint64_t TextStart = 0;
  std::uint64_t Length = 0;
};

// What a walk found. The whole messages run from the start of the batch to
// `WholeEnd`; anything behind it up to `Size` is a tail that the walk
// could not read as messages (it stops at the first such place). A tail
// that is one cut last message (a count line cut short, or one whose count
// runs past the end with no other count line behind it) is what a program
// that stopped while appending leaves, and can be mended by taking it off.
// Any other tail is `Damaged`: bytes that are no count line, or whole count
// lines behind the place where the counts stopped matching, as after a
// hand edit inside a message; cutting such a tail would throw whole
// messages away.
struct TBatchWalk {
  std::uint64_t Messages = 0;
  std::uint64_t WholeEnd = 0;
  std::uint64_t Size = 0;
  std::uint64_t LastStart = 0;  // where the last whole message starts (0 when there is none)
  bool Damaged = false;

  [[nodiscard]] bool Cut() const { return WholeEnd < Size; }
};

// Called for each whole message, in file order.
using TBatchVisitor = std::function<void(const TBatchEntry&)>;

// Walks batch bytes held in memory.
[[nodiscard]] TBatchWalk WalkBatchBytes(std::string_view batch, const TBatchVisitor& visit = {});

// Walks the batch at `path`, reading only its count lines (message texts
// are stepped over, so a batch of any size walks in little memory). A batch
// that is not there walks as empty; one that cannot be read is a problem.
TResultOf<TBatchWalk> WalkBatch(const std::string& path, const TBatchVisitor& visit = {});

// Walks the batch open on `fd` (as an append does under its lock); `path`
// names it in problems.
TResultOf<TBatchWalk> WalkBatchDescriptor(int fd, const std::string& path, const TBatchVisitor& visit = {});

}  // namespace tolvane
