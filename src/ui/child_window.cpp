#include "ui/child_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include "ui/dialog_builder.h"

namespace tolvane {

TChildWindow::TChildWindow(TWindowHost& host) : Host_(host) {}

void TChildWindow::SetupWindow() {}

QMdiSubWindow* TChildWindow::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

bool TChildWindow::HandlesCommand(int /*command*/) const { return false; }

void TChildWindow::DoCommand(int /*command*/) {}

QPushButton* TChildWindow::AddButton(int id, const QString& text, bool isDefault) {
  auto* button = new QPushButton(text, this);
  button->setProperty(kControlIdProperty, id);
  // As in a dialog: Enter on a focused button presses it.
  button->setAutoDefault(true);
  if (isDefault) {
    button->setDefault(true);
    DefaultButton_ = button;
  }
  return button;
}

void TChildWindow::SetTabChain(std::initializer_list<QWidget*> controls) {
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (previous != nullptr) setTabOrder(previous, control);
    previous = control;
  }
}

void TChildWindow::PlaceButtonRow(std::initializer_list<QPushButton*> buttons) {
  int left = 10;
  for (QPushButton* button : buttons) {
    button->setGeometry(left, height() - 40, 60, 30);
    left += 70;
  }
}

void TChildWindow::CloseWindow() {
  if (QMdiSubWindow* frame = SubWindow()) {
    frame->close();
  } else {
    close();
  }
}

void TChildWindow::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && event->modifiers() == Qt::NoModifier && DefaultButton_ != nullptr && DefaultButton_->isEnabled()) {
    DefaultButton_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TChildWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit Closed();
}

}  // namespace tolvane
