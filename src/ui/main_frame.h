// SPDX-License-Identifier: GPL-3.0-or-later
// The main frame: caption "Tolvane", the menu "KESPMenu", the client with
// every child window, and the routing of menu commands.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "ui/app_context.h"
#include "ui/command_target.h"

class QAction;
class QMenu;

namespace tolvane {

class TKESPClient;

class TMainFrame : public QMainWindow, public TCommandTarget {
  Q_OBJECT

 public:
  // `mayClose` is asked whenever the frame is about to close.
  TMainFrame(TAppContext& context, std::function<bool()> mayClose);
  ~TMainFrame() override;

  [[nodiscard]] TKESPClient& Client() const { return *Client_; }
  // The menu item of `command`, or null.
  [[nodiscard]] QAction* Action(int command) const;
  // The control a command is meant for: the focused one, or, while the
  // menu has taken the focus, the one that had it before.
  [[nodiscard]] QWidget* FocusedControl() const;

  // Offers `command` along the focus chain, then to the client and the
  // frame; the first window that handles it carries it out. False when
  // none does (the item is then disabled).
  bool Dispatch(int command);
  // The window that would take `command` now, or null.
  [[nodiscard]] TCommandTarget* TargetOf(int command) const;
  // Enables every menu item whose command some window takes now.
  void UpdateCommands();

  [[nodiscard]] bool HandlesCommand(int command) const override;
  void DoCommand(int command) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The Window popup's list of open child windows, below its commands.
  void ListChildWindows();
  // File > Recent Packets, filled as it opens.
  void ListRecentPackets();

  std::function<bool()> MayClose_;
  TKESPClient* Client_ = nullptr;
  QMenu* WindowMenu_ = nullptr;
  QMenu* RecentMenu_ = nullptr;
  QPointer<QWidget> FocusBeforeMenu_;
  QList<QAction*> ChildActions_;
};

}  // namespace tolvane
