// SPDX-License-Identifier: GPL-3.0-or-later
// The packet window's list: one row per area of an areas file, its name,
// count and description.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "ui/column_list_model.h"

namespace tolvane {

struct TAreasFile;
class TReadState;
class TGroup;

class TAreaListModel : public TColumnListModel {
  Q_OBJECT

 public:
  // With `marks`, an indexed area's count is followed by its unread count.
  TAreaListModel(const TAreasFile& packet, const TReadState* marks, QObject* parent);

  // Counts the unread articles of every indexed area again, but of those
  // `busy` names (being indexed).
  void UpdateCounts(const std::function<bool(const TGroup&)>& busy);
  // The area's line shows `unread` beside its count; the others stay.
  void SetUnread(const TGroup& area, std::size_t unread);
  // The unread articles of the area at `row`, once it is indexed.
  [[nodiscard]] std::optional<std::size_t> Unread(std::size_t row) const;
  // The unread articles of all areas, once each is counted (refused ones
  // left out).
  [[nodiscard]] std::optional<std::size_t> UnreadTotal() const;

 protected:
  [[nodiscard]] std::size_t LineCount() const override;
  [[nodiscard]] QStringList Columns(std::size_t row) const override;
  [[nodiscard]] QString Spoken(std::size_t row) const override;

 private:
  const TAreasFile& Packet_;
  const TReadState* Marks_;
  std::vector<std::optional<std::size_t>> Unread_;  // by row
};

}  // namespace tolvane
