// SPDX-License-Identifier: GPL-3.0-or-later
// The base of the packet, group and article windows: a child window of the
// client that handles keys as a dialog does (Tab among its controls, Enter
// presses the default button, Alt and a button's letter press that button,
// ahead of the menu bar's popup with the same letter).
#pragma once

#include <QPushButton>
#include <QWidget>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/command_target.h"
#include "ui/window_host.h"

class QMdiSubWindow;

namespace tolvane {

class TChildWindow : public QWidget, public TCommandTarget {
  Q_OBJECT

 public:
  explicit TChildWindow(TWindowHost& host);

  // What holds the window: the client in the program, a fake in tests.
  [[nodiscard]] TWindowHost& Host() const { return Host_; }
  // The sub-window frame that holds this window in the client, once added.
  [[nodiscard]] QMdiSubWindow* SubWindow() const;

  // Runs once the window is in the client, before it is shown: what the
  // window does first (reading its area, showing its article).
  virtual void SetupWindow();

  // Child windows take no menu command unless they say so.
  [[nodiscard]] bool HandlesCommand(int command) const override;
  void DoCommand(int command) override;

  // The button that Alt and `letter` press: the default button when the
  // letter is its own, else the first made with it; null when none is
  // shown and enabled with that letter.
  [[nodiscard]] QPushButton* MnemonicButton(char letter) const;

 protected:
  // A push button with its control id, pressed by Enter when `isDefault`.
  QPushButton* AddButton(int id, const QString& text, bool isDefault = false);
  // Ctrl+Shift+R anywhere in the window presses `button`: Reply All's key
  // in the group and article windows.
  void AddReplyAllKey(QPushButton& button);
  // Tab and Shift+Tab go through `controls` in this order.
  void SetTabChain(std::initializer_list<QWidget*> controls);
  // Lays `buttons` out in one row along the window's bottom, 60 by 30
  // pixels each and 10 apart, from the left edge on.
  void PlaceButtonRow(std::initializer_list<QPushButton*> buttons);
  // Closes the window as its close box does.
  void CloseWindow();
  // Tells the user that Find found `text` nowhere.
  void TellNotFound(const std::string& text) const;
  void keyPressEvent(QKeyEvent* event) override;
  // Sees the events of this window and its controls (the window filters
  // each of them, not the whole application): takes Alt with a letter on
  // its way to any control of this window. A window that takes more keys of
  // its controls overrides this and calls it.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Each control added filtered by the window, and those inside them once shown.
  void childEvent(QChildEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Tells Closed once the window has agreed to close.
  void closeEvent(QCloseEvent* event) override;

 signals:
  // The window was closed (it may be deleted later, or never shown again).
  void Closed();

 private:
  TWindowHost& Host_;
  QPushButton* DefaultButton_ = nullptr;
  std::vector<QPushButton*> Buttons_;  // in the order made
};

}  // namespace tolvane
