// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/notice_window.h"

#include <QPlainTextEdit>
#include <QResizeEvent>

#include "ui/command_ids.h"
#include "ui/dialog_builder.h"

namespace tolvane {

TNoticeWindow::TNoticeWindow(TWindowHost& host, const QString& caption, const QString& text) : TChildWindow(host) {
  setWindowTitle(caption);
  Text_ = new QPlainTextEdit(this);
  Text_->setProperty(kControlIdProperty, kIdNoticeText);
  Text_->setReadOnly(true);
  // A notice is prose: its lines wrap at the window's edge.
  Text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Text_->setPlainText(text);
  Text_->moveCursor(QTextCursor::Start);
}

void TNoticeWindow::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  Text_->setGeometry(rect());
}

}  // namespace tolvane
