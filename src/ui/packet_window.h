// SPDX-License-Identifier: GPL-3.0-or-later
// The packet window: the areas of one areas file, with their counts and
// descriptions, and the commands to open an area and to close the window.
#pragma once

#include <cstddef>
#include <optional>

#include "ui/child_window.h"
#include "ui/type_ahead_list.h"

namespace tolvane {

struct TAreasFile;
class TAreaListModel;

class TPacketWindow : public TChildWindow {
  Q_OBJECT

 public:
  // The packet's records belong to the run, not to this window.
  TPacketWindow(TWindowHost& host, TAreasFile& packet);

  // Selects the first line.
  void SetupWindow() override;
  // Opens the selected area, or brings its open group window forward.
  void OpenArea();
  // Marks every article of the selected area read, reading it first, off
  // the GUI thread.
  void MarkAreaRead();
  // The unread counts beside the areas' counts, counted again.
  void UpdateCounts();
  // The area's line shows `unread` beside its count.
  void ShowUnread(const TGroup& area, std::size_t unread);
  // The unread articles of the packet, once every area is counted.
  [[nodiscard]] std::optional<std::size_t> UnreadTotal() const;

  // Mark Area Read.
  [[nodiscard]] bool HandlesCommand(int command) const override;
  void DoCommand(int command) override;

  [[nodiscard]] TTypeAheadList* List() const { return List_; }
  [[nodiscard]] TAreasFile& Packet() const { return Packet_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TAreasFile& Packet_;
  TTypeAheadList* List_ = nullptr;
  TAreaListModel* Model_ = nullptr;
  // The selected area, if one is.
  [[nodiscard]] TGroup* SelectedArea() const;
  QPushButton* Open_ = nullptr;
  QPushButton* Close_ = nullptr;
};

}  // namespace tolvane
