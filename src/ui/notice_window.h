// SPDX-License-Identifier: GPL-3.0-or-later
// The packet's notice: the INFO file a packet's maker put beside the areas
// file, shown read-only in a child window of its own.
#pragma once

#include <QString>

#include "ui/child_window.h"

class QPlainTextEdit;

namespace tolvane {

class TNoticeWindow : public TChildWindow {
  Q_OBJECT

 public:
  TNoticeWindow(TWindowHost& host, const QString& caption, const QString& text);

  [[nodiscard]] QPlainTextEdit* Text() const { return Text_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPlainTextEdit* Text_ = nullptr;
};

}  // namespace tolvane
