// SPDX-License-Identifier: GPL-3.0-or-later
// The lines a threaded list shows: the rows of a tree of threads whose
// articles with replies can be collapsed (their replies hidden) and
// expanded again, one level or a whole thread at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/threads.h"

namespace tolvane {

class TVisibleRows {
 public:
  TVisibleRows() = default;
  // Every row of `tree` shown, nothing collapsed.
  explicit TVisibleRows(TThreadTree tree);

  [[nodiscard]] std::size_t Count() const { return Visible_.size(); }
  // The article position and depth of visible line `line`.
  [[nodiscard]] std::uint32_t Position(std::size_t line) const { return Row(line).Position; }
  [[nodiscard]] std::uint32_t Depth(std::size_t line) const { return Row(line).Depth; }
  // Whether the line's article has replies, and whether they are hidden.
  [[nodiscard]] bool HasReplies(std::size_t line) const { return Row(line).End > Visible_[line] + 1; }
  [[nodiscard]] bool Collapsed(std::size_t line) const { return Collapsed_[Visible_[line]]; }

  // Hides the replies of the line's article; false when it has none shown.
  bool Collapse(std::size_t line);
  // Shows its replies again (each collapsed reply of theirs stays so
  // unless `whole`, which expands every level below); false when none
  // were hidden and nothing changed.
  bool Expand(std::size_t line, bool whole = false);
  // The line of the first article of the thread that holds `line`.
  [[nodiscard]] std::size_t ThreadStart(std::size_t line) const;

  // The article positions a selection of `line` stands for: the line's
  // own, and when it is collapsed those of all its replies, in tree order.
  void AppendPositions(std::size_t line, std::vector<std::size_t>& positions) const;

  // The line that shows the article at `position`, expanding what hides
  // it; nothing when the tree does not hold it.
  std::optional<std::size_t> Reveal(std::size_t position);
  // The line that shows `position` now, if it is shown.
  [[nodiscard]] std::optional<std::size_t> LineOf(std::size_t position) const;

  // Every article in tree order, shown or not: Find looks through them so.
  [[nodiscard]] std::size_t TreeCount() const { return Tree_.size(); }
  [[nodiscard]] std::uint32_t TreePosition(std::size_t row) const { return Tree_[row].Position; }
  // The article positions of every row of the tree, in tree order.
  [[nodiscard]] std::vector<std::uint32_t> TreePositions() const;
  // The tree row of visible line `line`.
  [[nodiscard]] std::uint32_t TreeRow(std::size_t line) const { return Visible_[line]; }
  // The article positions of the visible lines, in line order.
  [[nodiscard]] std::vector<std::uint32_t> LinePositions() const;

 private:
  [[nodiscard]] const TThreadRow& Row(std::size_t line) const { return Tree_[Visible_[line]]; }
  // The rows shown below tree row `row` when it is expanded.
  void AppendShown(std::uint32_t row, bool whole, std::vector<std::uint32_t>& shown);

  TThreadTree Tree_;
  std::vector<bool> Collapsed_;         // by tree row
  std::vector<std::uint32_t> Visible_;  // tree rows, in order
  std::vector<std::uint32_t> RowOf_;    // tree row by article position
};

}  // namespace tolvane
