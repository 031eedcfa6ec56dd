// SPDX-License-Identifier: GPL-3.0-or-later
// The packet window's list: one row per area of an areas file, its name,
// count and description.
#pragma once

#include "ui/column_list_model.h"

namespace tolvane {

struct TAreasFile;

class TAreaListModel : public TColumnListModel {
  Q_OBJECT

 public:
  TAreaListModel(const TAreasFile& packet, QObject* parent);

 protected:
  [[nodiscard]] std::size_t LineCount() const override;
  [[nodiscard]] QStringList Columns(std::size_t row) const override;
  [[nodiscard]] QString Spoken(std::size_t row) const override;

 private:
  const TAreasFile& Packet_;
};

}  // namespace tolvane
