// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/packet_window.h"

#include <QResizeEvent>

#include "packet/areas_file.h"
#include "packet/packet_path.h"
#include "store/list_search.h"
#include "ui/app_context.h"
#include "ui/area_list_model.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/qt_strings.h"
#include "ui/tab_stop_delegate.h"
#include "ui/translations.h"
#include "ui/type_ahead_list.h"
#include "ui/wait_cursor.h"

namespace tolvane {
// Shows the packet's areas in a list that searches as the user types. The model, the finder and
// SelectedArea all work on the same Packet_, held by reference, so the packet must outlive the
// window. The model and the delegate belong to the list.
TPacketWindow::TPacketWindow(TWindowHost& host, TAreasFile& packet) : TChildWindow(host), Packet_(packet) {
  // The packet's name after the window's own, as several may be open.
  const std::string name = PacketName(packet.Path);
  setWindowTitle(name.empty() ? tr("News and Mail Groups") : tr("News and Mail Groups -- %1").arg(PathToQString(name)));
  List_ = new TTypeAheadList(this);
  List_->setProperty(kControlIdProperty, kIdPacketList);
  List_->setAccessibleName(tr("Areas"));
  List_->setAccessibleDescription(tr("The packet's news and mail areas with their message counts"));
  Model_ = new TAreaListModel(Packet_, host.Context().ReadMarks, List_);
  List_->setModel(Model_);
  List_->SetFinder(
      [this](std::size_t start, std::string_view typed) { return FindTypedArea(Packet_.Areas, start, typed); });
  // The count column at the first stop; the description after it.
  List_->setItemDelegate(new TTabStopDelegate({140, 30}, List_));
  List_->setSelectionMode(QAbstractItemView::SingleSelection);
  List_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Open_ = AddButton(kIdPacketOpen, tr("&Open"), /*isDefault=*/true);
  Close_ = AddButton(kIdPacketClose, tr("&Close"));
  SetTabChain({List_, Open_, Close_});
  connect(Open_, &QPushButton::clicked, this, &TPacketWindow::OpenArea);
  connect(Close_, &QPushButton::clicked, this, &TPacketWindow::CloseWindow);
  connect(List_, &QAbstractItemView::doubleClicked, this, &TPacketWindow::OpenArea);
  // The places the controls start at; the layout moves them at once.
  List_->setGeometry(20, 20, 180, 80);
  Open_->setGeometry(220, 20, 60, 30);
  Close_->setGeometry(220, 70, 60, 30);
}

// Counts are brought up to date before the first line is selected; an empty packet gets the focus
// but no selection.
void TPacketWindow::SetupWindow() {
  UpdateCounts();
  if (Model_->rowCount() > 0) List_->setCurrentIndex(Model_->index(0));
  List_->setFocus();
}

// The row serves as an index into Packet_.Areas, so the model must keep its lines in the order of
// that vector. The pointer leads into the vector itself and lets callers act on the packet's own
// record.
TGroup* TPacketWindow::SelectedArea() const {
  const QModelIndexList selected = List_->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return nullptr;
  const auto row = static_cast<std::size_t>(selected.front().row());
  return row < Packet_.Areas.size() ? &Packet_.Areas[row] : nullptr;
}

void TPacketWindow::OpenArea() {
  TGroup* area = SelectedArea();
  if (area == nullptr) return;
  // Lasts until the method returns, so it covers all the work of ShowArea.
  const TWaitCursor wait;
  Host().ShowArea(*area);
}

void TPacketWindow::MarkAreaRead() {
  if (TGroup* area = SelectedArea()) Host().MarkAreaRead(*area);
}

// The model does not know the host, so it is given a function that tells whether an area is still
// being indexed.
void TPacketWindow::UpdateCounts() {
  Model_->UpdateCounts([this](const TGroup& area) { return Host().Indexing(area); });
}

void TPacketWindow::ShowUnread(const TGroup& area, std::size_t unread) { Model_->SetUnread(area, unread); }

std::optional<std::size_t> TPacketWindow::UnreadTotal() const { return Model_->UnreadTotal(); }

// Without read marks, or with no area selected, the command is not offered. DoCommand does not
// test for the read marks again, so ask here first.
bool TPacketWindow::HandlesCommand(int command) const {
  return command == kCmMarkAreaRead && Host().Context().ReadMarks != nullptr && SelectedArea() != nullptr;
}

void TPacketWindow::DoCommand(int command) {
  if (command == kCmMarkAreaRead) MarkAreaRead();
}

void TPacketWindow::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  const int w = width();
  const int h = height();
  // At a height of 300 the list runs from 10 to 250, which leaves 50 below it for the button row.
  List_->setGeometry(10, 10, w - 20, h - 60);
  PlaceButtonRow({Open_, Close_});
}

}  // namespace tolvane
