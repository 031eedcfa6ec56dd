// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog builder.
#include "ui/dialog_builder.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVariant>

#include <vector>

#include "ui/qt_strings.h"
#include "ui/translations.h"

namespace tolvane {
namespace {

// value × numerator / denominator, rounded half away from zero.
int ScaleRounded(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

QWidget* MakeControl(QDialog& dialog, const TControlTemplate& control) {
  const QString text =
      control.Kind == TControlKind::Edit ? ToQString(control.Text) : Translated(kDialogContext, control.Text);
  switch (control.Kind) {
    case TControlKind::Label: {
      auto* label = new QLabel(text, &dialog);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case TControlKind::Edit: {
      auto* edit = new QLineEdit(text, &dialog);
      if (control.MaxLength > 0) edit->setMaxLength(control.MaxLength);
      return edit;
    }
    case TControlKind::PushButton:
    case TControlKind::DefaultPushButton: {
      auto* button = new QPushButton(text, &dialog);
      button->setAutoDefault(true);
      button->setDefault(control.Kind == TControlKind::DefaultPushButton);
      if (control.Id == kIdOk) QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
      if (control.Id == kIdCancel) QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
      return button;
    }
    case TControlKind::CheckBox:
      return new QCheckBox(text, &dialog);
    case TControlKind::RadioButton:
      return new QRadioButton(text, &dialog);
  }
  return nullptr;
}

// A label's text as a screen reader says it: without its mnemonic marker
// and the colon that leads to its field.
QString AccessibleLabelText(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  text = text.trimmed();
  if (text.endsWith(u':')) text.chop(1);
  return text;
}

// The screen a window over `owner` belongs on.
QScreen* ScreenOf(const QWidget* owner) {
  QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

// The window manager's frame around `window`: its own once shown, else
// that of the owner's window, which has the same decoration.
QMargins FrameMarginsOf(const QWidget& window, const QWidget* owner) {
  const QWidget* framed = window.isVisible() || owner == nullptr ? &window : owner->window();
  const QRect outer = framed->frameGeometry();
  const QRect inner = framed->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// Moves `window`'s frame to `frameTopLeft`, pulled back onto the screen
// where it would stand off an edge.
void MoveFrameOnScreen(QWidget& window, const QWidget* owner, QPoint frameTopLeft) {
  const QMargins margins = FrameMarginsOf(window, owner);
  const QSize frameSize = window.size().grownBy(margins);
  if (QScreen* screen = ScreenOf(owner)) {
    const QRect room = screen->availableGeometry();
    frameTopLeft.setX(std::max(room.left(), std::min(frameTopLeft.x(), room.right() + 1 - frameSize.width())));
    frameTopLeft.setY(std::max(room.top(), std::min(frameTopLeft.y(), room.bottom() + 1 - frameSize.height())));
  }
  // A top-level window's move() places its frame.
  window.move(frameTopLeft);
}

}  // namespace

int CaptionWidth(const QString& caption, const QWidget& window) {
  QFont bold = window.font();
  bold.setBold(true);
  const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  // The icon and the close, maximize and minimize buttons, about a title
  // bar's height each, and a margin at either end.
  return QFontMetrics(bold).horizontalAdvance(caption) + 5 * std::max(titleBar, 16);
}

void PlaceOver(QWidget& window, const QWidget* owner, QPoint offset) {
  const QPoint origin = owner != nullptr ? owner->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  MoveFrameOnScreen(window, owner, origin + offset);
}

void CentreOver(QWidget& window, const QWidget* owner) {
  QRect over;
  if (owner != nullptr) {
    over = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
  } else if (QScreen* screen = ScreenOf(nullptr)) {
    over = screen->availableGeometry();
  }
  const QSize frameSize = window.size().grownBy(FrameMarginsOf(window, owner));
  const QPoint topLeft =
      over.topLeft() + QPoint((over.width() - frameSize.width()) / 2, (over.height() - frameSize.height()) / 2);
  MoveFrameOnScreen(window, owner, topLeft);
}

TDialogUnits DialogUnitsOf(const QFontMetrics& metrics) {
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return {(letters / 26 + 1) / 2, metrics.height()};
}

TDialogUnits DialogUnitsOf(const QFont& font) { return DialogUnitsOf(QFontMetrics(font)); }

int HorizontalPixels(int dialogUnits, TDialogUnits units) { return ScaleRounded(dialogUnits, units.CharWidth, 4); }

int VerticalPixels(int dialogUnits, TDialogUnits units) { return ScaleRounded(dialogUnits, units.CharHeight, 8); }

QRect ToPixels(const TDialogRect& rect, TDialogUnits units) {
  return {HorizontalPixels(rect.X, units), VerticalPixels(rect.Y, units), HorizontalPixels(rect.Width, units),
          VerticalPixels(rect.Height, units)};
}

void BuildDialog(QDialog& dialog, const TDialogTemplate& dialogTemplate) {
  dialog.setWindowTitle(Translated(kDialogContext, dialogTemplate.Caption));
  const TDialogUnits units = DialogUnitsOf(dialog.font());

  std::vector<QLabel*> waitingForBuddy;  // mnemonic labels before the next control
  const QLabel* lastLabel = nullptr;     // the label right before the next control
  QWidget* previousStop = nullptr;       // the last control in the tab order so far
  for (const TControlTemplate& control : dialogTemplate.Controls) {
    QWidget* widget = MakeControl(dialog, control);
    QRect place = ToPixels(control.Rect, units);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      // A label runs on into the gap before its field rather than be cut
      // where the font is wider than the one the template was drawn for.
      const QString shown = QString(label->text()).remove(u'&');
      place.setWidth(std::max(place.width(), label->fontMetrics().horizontalAdvance(shown)));
    }
    widget->setGeometry(place);
    widget->setProperty(kControlIdProperty, control.Id);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (Mnemonic(control.Text) != '\0') waitingForBuddy.push_back(label);
      lastLabel = label;
      continue;
    }
    // A screen reader says a field by the label before it.
    if (lastLabel != nullptr && qobject_cast<QLineEdit*>(widget) != nullptr && widget->accessibleName().isEmpty()) {
      widget->setAccessibleName(AccessibleLabelText(lastLabel->text()));
    }
    lastLabel = nullptr;
    for (QLabel* label : waitingForBuddy) label->setBuddy(widget);
    waitingForBuddy.clear();
    if (previousStop != nullptr) QWidget::setTabOrder(previousStop, widget);
    previousStop = widget;
  }

  const QString caption = dialog.windowTitle();
  dialog.setFixedSize(std::max(HorizontalPixels(dialogTemplate.Rect.Width, units), CaptionWidth(caption, dialog)),
                      VerticalPixels(dialogTemplate.Rect.Height, units));
  if (QWidget* owner = dialog.parentWidget()) {
    const QRect place = ToPixels(dialogTemplate.Rect, units);
    PlaceOver(dialog, owner, place.topLeft());
  }
}

int ControlIdOf(const QObject* control) {
  if (control == nullptr) return kIdNone;
  bool ok = false;
  const int id = control->property(kControlIdProperty).toInt(&ok);
  return ok ? id : kIdNone;
}

}  // namespace tolvane
