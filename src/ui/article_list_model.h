// SPDX-License-Identifier: GPL-3.0-or-later
// The group window's list: one row per article of an area's index, its
// mark, author, line count and subject; in the subject order, or in the
// lines of a sorted or threaded list, whose subjects are indented by depth.
#pragma once

#include <cstdint>

#include "ui/column_list_model.h"

namespace tolvane {

class TGroup;
class TReadState;
class TVisibleRows;

class TArticleListModel : public TColumnListModel {
  Q_OBJECT

 public:
  // Unread lines are bold while `marks` is given.
  TArticleListModel(const TGroup& area, const TReadState* marks, QObject* parent);

  // The list shows `rows` (held by the caller), or the subject order when
  // null; the views hear of it as of any change of every line.
  void SetRows(const TVisibleRows* rows, bool indent);
  // The article position that line `row` shows.
  [[nodiscard]] std::size_t PositionAt(std::size_t row) const;

 protected:
  [[nodiscard]] std::size_t LineCount() const override;
  [[nodiscard]] QStringList Columns(std::size_t row) const override;
  // The author and the subject, one to a line.
  [[nodiscard]] QString ToolTip(std::size_t row) const override;
  [[nodiscard]] QString Spoken(std::size_t row) const override;
  [[nodiscard]] bool Bold(std::size_t row) const override;

 private:
  const TGroup& Area_;
  const TReadState* Marks_;
  const TVisibleRows* Rows_ = nullptr;
  bool Indent_ = false;
};

}  // namespace tolvane
