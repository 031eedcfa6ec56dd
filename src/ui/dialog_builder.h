// SPDX-License-Identifier: GPL-3.0-or-later
// Building dialogs from the templates of resources.h: dialog units turned
// into pixels from the dialog's font, controls that carry their template
// ids, and lookup of a control by id.
#pragma once

#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "ui/resources.h"

namespace tolvane {

// The base units of a font: its average character width and its height in
// pixels. A dialog unit is a quarter of the one across and an eighth of the
// other down.
struct TDialogUnits {
  int CharWidth = 0;
  int CharHeight = 0;
};

// The character width is the mean width of the 52 ASCII letters, rounded,
// as dialog templates measure it; a font's own average width runs narrower
// for most fonts, and labels laid out for it are cut.
[[nodiscard]] TDialogUnits DialogUnitsOf(const QFontMetrics& metrics);
[[nodiscard]] TDialogUnits DialogUnitsOf(const QFont& font);

// Dialog units to pixels, rounded to the nearest pixel.
[[nodiscard]] int HorizontalPixels(int dialogUnits, TDialogUnits units);
[[nodiscard]] int VerticalPixels(int dialogUnits, TDialogUnits units);
[[nodiscard]] QRect ToPixels(const TDialogRect& rect, TDialogUnits units);

// The width a top-level window needs for the window manager to show
// `caption` whole: the caption in a bold version of the window's font, and
// room for the title bar's icon and buttons.
[[nodiscard]] int CaptionWidth(const QString& caption, const QWidget& window);

// Placing a top-level window over its owner, the frame kept on the owner's
// screen (the primary screen without an owner). The frame's margins are
// estimated from the owner's window before the window is first shown.
// PlaceOver puts the window's top-left corner `offset` pixels from the
// top-left of the owner's client area, as dialog templates give positions;
// CentreOver centres it over the owner (over the screen without one).
void PlaceOver(QWidget& window, const QWidget* owner, QPoint offset);
void CentreOver(QWidget& window, const QWidget* owner);

// The dynamic property under which every built control keeps its id.
inline constexpr char kControlIdProperty[] = "controlId";

// Gives `dialog` the caption, fixed size and controls of `dialogTemplate`,
// placed in pixels from the dialog's current font; set the font first if
// it is to differ. The dialog is as wide as its caption needs where the
// template is narrower, and stands at the template's position over its
// parent (the owner); build it once the owner is where it will be. Controls are made in template order, which is also
// their tab order; a label with a mnemonic is the buddy of the next control that is not a label; an edit control with a
// limit takes no more characters; push buttons are pressed by Enter while they have the focus, and the default push
// button also while no other button has it. Button kIdOk accepts the dialog and kIdCancel rejects it, so a dialog class
// that needs more than closing overrides accept() or reject().
void BuildDialog(QDialog& dialog, const TDialogTemplate& dialogTemplate);

// The id a built control carries, kIdNone for any other object.
[[nodiscard]] int ControlIdOf(const QObject* control);

// The control with `id` among the descendants of `root` that are a `T`, or
// null. Ids are those of the template; kIdNone names no control.
template <class T>
[[nodiscard]] T* FindControl(QWidget* root, int id) {
  if (root == nullptr || id == kIdNone) return nullptr;
  for (T* child : root->findChildren<T*>()) {
    if (ControlIdOf(child) == id) return child;
  }
  return nullptr;
}

}  // namespace tolvane
