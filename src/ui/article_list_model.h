// SPDX-License-Identifier: GPL-3.0-or-later
// The group window's list: one row per article of an area's index, its
// mark, author, line count and subject.
#pragma once

#include "ui/column_list_model.h"

namespace tolvane {

class TGroup;
class TReadState;

class TArticleListModel : public TColumnListModel {
  Q_OBJECT

 public:
  // Unread lines are bold while `marks` is given.
  TArticleListModel(const TGroup& area, const TReadState* marks, QObject* parent);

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
};

}  // namespace tolvane
