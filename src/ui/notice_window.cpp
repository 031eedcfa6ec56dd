#include "ui/notice_window.h"

#include <QPlainTextEdit>
#include <QResizeEvent>

#include "ui/dialog_builder.h"

namespace tolvane {
namespace {

constexpr int kIdText = 101;

}  // namespace

TNoticeWindow::TNoticeWindow(TKESPClient& client, const QString& caption, const QString& text)
    : TChildWindow(client) {
  setWindowTitle(caption);
  Text_ = new QPlainTextEdit(this);
  Text_->setProperty(kControlIdProperty, kIdText);
  Text_->setReadOnly(true);
  Text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text_->setPlainText(text);
}

void TNoticeWindow::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  Text_->setGeometry(rect());
}

}  // namespace tolvane
