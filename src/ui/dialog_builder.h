// Building dialogs from the templates of resources.h: dialog units turned
// into pixels from the dialog's font, controls that carry their template
// ids, and lookup of a control by id.
#pragma once

#include <QDialog>
#include <QFont>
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

// The dynamic property under which every built control keeps its id.
inline constexpr char kControlIdProperty[] = "controlId";

// Gives `dialog` the caption, fixed size and controls of `dialogTemplate`,
// placed in pixels from the dialog's current font; set the font first if
// it is to differ. Controls are made in template order, which is also their
// tab order; a label with a mnemonic is the buddy of the next control that
// is not a label; an edit control with a limit takes no more characters;
// push buttons are pressed by Enter while they have the focus, and the
// default push button also while no other button has it. Button kIdOk
// accepts the dialog and kIdCancel rejects it, so a dialog class that
// needs more than closing overrides accept() or reject().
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
