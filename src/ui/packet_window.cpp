// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/packet_window.h"

#include <QResizeEvent>

#include "packet/areas_file.h"
#include "store/list_search.h"
#include "ui/area_list_model.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/tab_stop_delegate.h"
#include "ui/type_ahead_list.h"
#include "ui/wait_cursor.h"

namespace tolvane {
TPacketWindow::TPacketWindow(TWindowHost& host, TAreasFile& packet) : TChildWindow(host), Packet_(packet) {
  setWindowTitle("News and Mail Groups");
  List_ = new TTypeAheadList(this);
  List_->setProperty(kControlIdProperty, kIdPacketList);
  List_->setAccessibleName(tr("Areas"));
  List_->setAccessibleDescription(tr("The packet's news and mail areas with their message counts"));
  Model_ = new TAreaListModel(Packet_, List_);
  List_->setModel(Model_);
  List_->SetFinder(
      [this](std::size_t start, std::string_view typed) { return FindTypedArea(Packet_.Areas, start, typed); });
  // The count column at the first stop; the description after it.
  List_->setItemDelegate(new TTabStopDelegate({140, 30}, List_));
  List_->setSelectionMode(QAbstractItemView::SingleSelection);
  List_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Open_ = AddButton(kIdPacketOpen, "&Open", /*isDefault=*/true);
  Close_ = AddButton(kIdPacketClose, "&Close");
  SetTabChain({List_, Open_, Close_});
  connect(Open_, &QPushButton::clicked, this, &TPacketWindow::OpenArea);
  connect(Close_, &QPushButton::clicked, this, &TPacketWindow::CloseWindow);
  connect(List_, &QAbstractItemView::doubleClicked, this, &TPacketWindow::OpenArea);
  // The places the controls start at; the layout moves them at once.
  List_->setGeometry(20, 20, 180, 80);
  Open_->setGeometry(220, 20, 60, 30);
  Close_->setGeometry(220, 70, 60, 30);
}

void TPacketWindow::SetupWindow() {
  if (Model_->rowCount() > 0) List_->setCurrentIndex(Model_->index(0));
  List_->setFocus();
}

void TPacketWindow::OpenArea() {
  const QModelIndexList selected = List_->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return;
  const auto row = static_cast<std::size_t>(selected.front().row());
  if (row >= Packet_.Areas.size()) return;
  const TWaitCursor wait;
  Host().ShowArea(Packet_.Areas[row]);
}

void TPacketWindow::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  const int w = width();
  const int h = height();
  List_->setGeometry(10, 10, w - 20, h - 60);
  PlaceButtonRow({Open_, Close_});
}

}  // namespace tolvane
