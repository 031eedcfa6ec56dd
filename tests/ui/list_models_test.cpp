// SPDX-License-Identifier: GPL-3.0-or-later
// The packet window's list model under Qt's model checker, with the rows a
// view could still ask for after the list changed under it.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "packet/areas_file.h"
#include "ui/area_list_model.h"
#include "ui/tab_stop_delegate.h"

namespace tolvane::test {
namespace {

TEST(AreaListModel, PassesQtsChecksAndAnswersRowsOutsideTheList) {
  TAreasFile packet;
  // The first area is filled completely before the next one is added, because a growing container
  // may move its elements and leave this reference dangling.
  TGroup& tea = packet.Areas.emplace_back();
  tea.Name = "news.tea";
  tea.ListedCount = 5;
  tea.Description = "Tea talk";
  packet.Areas.emplace_back().Name = "mail.inbox";
  // The inherited index() refuses a row outside the list, so only createIndex, which is protected
  // in Qt, can make the stale index a view might still hold. The probe opens it for rows 2 and -1.
  struct TProbe : TAreaListModel {
    using TAreaListModel::TAreaListModel;
    QModelIndex Row(int row) const { return createIndex(row, 0); }
  };
  TProbe model(packet, nullptr, nullptr);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(0), kColumnsRole).toStringList(), QStringList({"news.tea", "5", "Tea talk"}));
  // An area with no listed count shows a question mark in its place, and the missing description
  // still leaves its tab.
  EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), "mail.inbox\t?\t");
  EXPECT_EQ(model.data(model.index(0), Qt::AccessibleTextRole).toString(), "news.tea, 5 messages, Tea talk");
  EXPECT_EQ(model.data(model.index(1), Qt::AccessibleTextRole).toString(), "mail.inbox");
  EXPECT_FALSE(model.data(model.index(0), Qt::EditRole).isValid());
  EXPECT_FALSE(model.data(model.Row(2), Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.data(model.Row(-1), kColumnsRole).isValid());
  EXPECT_EQ(model.rowCount(model.index(0)), 0) << "a list has no children";

  // The area is added inside the callback while the tester is still attached, so signals sent
  // around the change are checked too.
  model.ChangeAll([&] { packet.Areas.emplace_back().Name = "news.coffee"; });
  EXPECT_EQ(model.rowCount(), 3);
}

}  // namespace
}  // namespace tolvane::test
