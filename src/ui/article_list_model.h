// SPDX-License-Identifier: GPL-3.0-or-later
// The group window's list: one row per article of an area's index, its
// mark, author, line count and subject.
#pragma once

#include "ui/column_list_model.h"

namespace tolvane {

class TGroup;

class TArticleListModel : public TColumnListModel {
  Q_OBJECT

 public:
  TArticleListModel(const TGroup& area, QObject* parent);

 protected:
  [[nodiscard]] std::size_t LineCount() const override;
  [[nodiscard]] QStringList Columns(std::size_t row) const override;
  // The author and the subject, one to a line.
  [[nodiscard]] QString ToolTip(std::size_t row) const override;
  [[nodiscard]] QString Spoken(std::size_t row) const override;

 private:
  const TGroup& Area_;
};

}  // namespace tolvane
