// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/visible_rows.h"

#include <algorithm>
#include <limits>

namespace tolvane {

// Keeps a tree of threads in a fixed order and, beside it, the ascending list of the rows now
// shown. Collapsing erases a block from that list and expanding inserts one, so the tree itself
// never changes. Because the list ascends, binary search finds both the end of a block and the
// line of a row. A collapse mark stays with its tree row even while that row is hidden.
TVisibleRows::TVisibleRows(TThreadTree tree) : Tree_(std::move(tree)), Collapsed_(Tree_.size(), false) {
  Visible_.resize(Tree_.size());
  std::uint32_t most = 0;
  for (std::uint32_t row = 0; row < Tree_.size(); ++row) {
    Visible_[row] = row;
    most = std::max(most, Tree_[row].Position + 1);
  }
  // Positions may have gaps, as in a tree from KeptRows; the largest value marks those without a
  // row.
  RowOf_.assign(most, std::numeric_limits<std::uint32_t>::max());
  for (std::uint32_t row = 0; row < Tree_.size(); ++row) RowOf_[Tree_[row].Position] = row;
}

bool TVisibleRows::Collapse(std::size_t line) {
  if (line >= Visible_.size() || !HasReplies(line) || Collapsed(line)) return false;
  const std::uint32_t row = Visible_[line];
  Collapsed_[row] = true;
  // The shown rows below it are those before its end.
  const auto first = Visible_.begin() + static_cast<std::ptrdiff_t>(line) + 1;
  // With rows 0, 2, 3, 5, 6 shown and End 6 for row 2, this erases 3 and 5. Marks on the erased
  // rows stay for a later Expand.
  const auto last = std::lower_bound(first, Visible_.end(), Tree_[row].End);
  Visible_.erase(first, last);
  return true;
}

void TVisibleRows::AppendShown(std::uint32_t row, bool whole, std::vector<std::uint32_t>& shown) {
  for (std::uint32_t below = row + 1; below < Tree_[row].End;) {
    shown.push_back(below);
    // Cleared before the next line reads it, so that the walk enters this row's replies instead of
    // jumping to its End.
    if (whole) Collapsed_[below] = false;
    below = Collapsed_[below] ? Tree_[below].End : below + 1;
  }
}

bool TVisibleRows::Expand(std::size_t line, bool whole) {
  if (line >= Visible_.size() || !HasReplies(line)) return false;
  const std::uint32_t row = Visible_[line];
  if (!Collapsed(line)) {
    if (!whole) return false;
    // Already open: open every level below, in place of what shows now.
    const auto first = Visible_.begin() + static_cast<std::ptrdiff_t>(line) + 1;
    // AppendShown lists the whole block again, so rows left here would stand twice.
    Visible_.erase(first, std::lower_bound(first, Visible_.end(), Tree_[row].End));
  }
  Collapsed_[row] = false;
  std::vector<std::uint32_t> shown;
  AppendShown(row, whole, shown);
  Visible_.insert(Visible_.begin() + static_cast<std::ptrdiff_t>(line) + 1, shown.begin(), shown.end());
  return !shown.empty();
}

std::size_t TVisibleRows::ThreadStart(std::size_t line) const {
  while (line > 0 && Depth(line) > 0) --line;
  return line;
}

void TVisibleRows::AppendPositions(std::size_t line, std::vector<std::size_t>& positions) const {
  if (line >= Visible_.size()) return;
  const std::uint32_t row = Visible_[line];
  // The range comes from the tree, so replies under nested collapsed rows count too.
  const std::uint32_t end = Collapsed_[row] ? Tree_[row].End : row + 1;
  for (std::uint32_t r = row; r < end; ++r) positions.push_back(Tree_[r].Position);
}

std::vector<std::uint32_t> TVisibleRows::TreePositions() const {
  std::vector<std::uint32_t> positions(Tree_.size());
  for (std::size_t row = 0; row < Tree_.size(); ++row) positions[row] = Tree_[row].Position;
  return positions;
}

std::vector<std::uint32_t> TVisibleRows::LinePositions() const {
  std::vector<std::uint32_t> positions(Visible_.size());
  for (std::size_t line = 0; line < Visible_.size(); ++line) positions[line] = Tree_[Visible_[line]].Position;
  return positions;
}

std::optional<std::size_t> TVisibleRows::LineOf(std::size_t position) const {
  if (position >= RowOf_.size() || RowOf_[position] == std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  const std::uint32_t row = RowOf_[position];
  const auto at = std::lower_bound(Visible_.begin(), Visible_.end(), row);
  if (at == Visible_.end() || *at != row) return std::nullopt;
  return static_cast<std::size_t>(at - Visible_.begin());
}

std::optional<std::size_t> TVisibleRows::Reveal(std::size_t position) {
  if (position >= RowOf_.size() || RowOf_[position] == std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  const std::uint32_t row = RowOf_[position];
  // Expand, from the top down, each collapsed article above it.
  for (;;) {
    if (const std::optional<std::size_t> line = LineOf(position)) return line;
    // The last shown row before it holds it, directly or not.
    const auto at = std::lower_bound(Visible_.begin(), Visible_.end(), row);
    if (at == Visible_.begin()) return std::nullopt;
    // The nearest shown row before a hidden one is its outermost collapsed ancestor. If rows 0 and
    // 1 are collapsed above row 3, the first pass opens 0 and shows 1, the second opens 1.
    // Collapsed rows off that path stay closed.
    if (!Expand(static_cast<std::size_t>(at - Visible_.begin()) - 1)) return std::nullopt;
  }
}

}  // namespace tolvane
