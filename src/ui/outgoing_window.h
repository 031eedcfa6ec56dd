// SPDX-License-Identifier: GPL-3.0-or-later
// File > Outgoing Messages: the messages waiting in the batches (View, Edit,
// Delete) and the sent folders of earlier packets (Send Again). Thin over
// the core's listing and batch rewriting.
#pragma once

#include <string>
#include <vector>

#include "reply/outgoing_messages.h"
#include "reply/sent_folders.h"
#include "ui/child_window.h"

class QListView;
#include <QString>

class QStringListModel;
class QLabel;

namespace tolvane {

class TOutgoingWindow : public TChildWindow {
  Q_OBJECT

 public:
  explicit TOutgoingWindow(TWindowHost& host);

  void SetupWindow() override;

  // Reads the batches and the sent folders again; problems reading them are
  // shown in the window's note line.
  void Refresh();

  void View();
  void Edit();
  void Delete();
  void SendAgain();

  [[nodiscard]] QListView* Messages() const { return Messages_; }
  [[nodiscard]] QListView* Sent() const { return Sent_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The selected waiting message, or null.
  const TOutgoingMessage* Selected() const;
  void Tell(const QString& text, bool error) const;

  QLabel* Note_ = nullptr;
  QListView* Messages_ = nullptr;
  QStringListModel* MessagesModel_ = nullptr;
  QListView* Sent_ = nullptr;
  QStringListModel* SentModel_ = nullptr;
  std::vector<QPushButton*> Buttons_;
  std::vector<TOutgoingMessage> Waiting_;
  std::vector<TSentFolder> Folders_;
};

}  // namespace tolvane
