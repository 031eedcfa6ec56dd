// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/notice_window.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QResizeEvent>

#include "ui/command_ids.h"
#include "ui/dialog_builder.h"

namespace tolvane {

TNoticeWindow::TNoticeWindow(TWindowHost& host, const QString& caption, const QString& text) : TChildWindow(host) {
  setWindowTitle(caption);
  Text_ = new QPlainTextEdit(this);
  Text_->setAccessibleName(tr("Packet notice"));
  Text_->setProperty(kControlIdProperty, kIdNoticeText);
  Text_->setReadOnly(true);
  // A notice is laid out by its maker in columns of a fixed-pitch font, its
  // lines already broken: wrapping them again at the window's edge would
  // make them ragged, so a narrow window scrolls instead.
  Text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text_->setPlainText(text);
  Text_->moveCursor(QTextCursor::Start);
}

void TNoticeWindow::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  // rect() starts at 0, 0, as a child's geometry needs; geometry() would add the window's own
  // position.
  Text_->setGeometry(rect());
}

}  // namespace tolvane
