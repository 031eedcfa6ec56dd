// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/child_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QShortcut>

#include "common/ascii_text.h"
#include "platform/prompter.h"
#include "ui/app_context.h"
#include "ui/dialog_builder.h"
#include "ui/qt_strings.h"
#include "ui/resources.h"

namespace tolvane {
namespace {

// The letter of Alt and a letter or digit alone, NUL for any other key.
char AltLetter(const QKeyEvent& event) {
  if (event.modifiers() != Qt::AltModifier) return '\0';
  const int key = event.key();
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<char>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<char>('0' + (key - Qt::Key_0));
  return '\0';
}

}  // namespace

TChildWindow::TChildWindow(TWindowHost& host) : Host_(host) {
  // Key events go to the focused control first, and the menu bar's shortcut
  // for the same letter would win over a button's: the key events of this
  // window and of each of its controls pass this window's filter, and it
  // takes its own.
  installEventFilter(this);
}

void TChildWindow::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
}

void TChildWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The controls' own parts (a list's viewport, say) too.
  for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
}

void TChildWindow::SetupWindow() {}

QMdiSubWindow* TChildWindow::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

bool TChildWindow::HandlesCommand(int /*command*/) const { return false; }

void TChildWindow::DoCommand(int /*command*/) {}

void TChildWindow::AddReplyAllKey(QPushButton& button) {
  auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), this);
  key->setContext(Qt::WidgetWithChildrenShortcut);
  connect(key, &QShortcut::activated, &button, &QPushButton::click);
}

QPushButton* TChildWindow::AddButton(int id, const QString& text, bool isDefault) {
  auto* button = new QPushButton(text, this);
  button->setProperty(kControlIdProperty, id);
  // As in a dialog: Enter on a focused button presses it.
  button->setAutoDefault(true);
  if (isDefault) {
    button->setDefault(true);
    DefaultButton_ = button;
  }
  Buttons_.push_back(button);
  return button;
}

QPushButton* TChildWindow::MnemonicButton(char letter) const {
  const auto matches = [letter](const QPushButton* button) {
    return button != nullptr && button->isVisible() && button->isEnabled() &&
           AsciiUpper(Mnemonic(ToStdString(button->text()))) == AsciiUpper(letter);
  };
  if (matches(DefaultButton_)) return DefaultButton_;
  for (QPushButton* button : Buttons_) {
    if (matches(button)) return button;
  }
  return nullptr;
}

bool TChildWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
  auto* control = qobject_cast<QWidget*>(watched);
  // Only keys for this window's own controls, not those of a dialog it opened.
  if (control == nullptr || (control != this && !isAncestorOf(control))) return false;
  const char letter = AltLetter(*static_cast<QKeyEvent*>(event));
  if (letter == '\0') return false;
  QPushButton* button = MnemonicButton(letter);
  if (button == nullptr) return false;  // the menu bar's, if it has the letter
  event->accept();
  // The override keeps the key from the shortcuts; the press itself clicks.
  if (type == QEvent::KeyPress) button->click();
  return true;
}

void TChildWindow::TellNotFound(const std::string& text) const {
  Host_.Context().Prompter.Show({ToStdString(tr("Cannot find \"%1\".").arg(ToQString(text))), ToStdString(tr("Find")),
                                 TIcon::Information, TButtons::Ok});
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
