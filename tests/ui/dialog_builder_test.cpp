// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs built from their templates: dialog units in pixels of the
// dialog's font, controls with their ids, texts, limits and button roles,
// tab order and mnemonics, and lookup by id.
#include "ui/dialog_builder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>

#include <algorithm>
#include <vector>

#include "ui/command_ids.h"

namespace tolvane {
namespace {

// Both scales follow the font: horizontal units are quarters of CharWidth, vertical ones are
// eighths of CharHeight, and the result is rounded to the nearest pixel. For the OK button with
// units 6 by 13, x is 50*6/4 = 75, y is 80*13/8 = 130, the width is 24*6/4 = 36 and the height
// 14*13/8 = 22.75, which becomes 23.
TEST(DialogUnits, ToPixels) {
  struct TCase {
    const char* Name;
    TDialogUnits Units;
    TDialogRect Rect;
    QRect Pixels;
  };
  const std::vector<TCase> cases = {
      {"whole pixels", {8, 16}, {12, 8, 128, 12}, {24, 16, 256, 24}},
      {"quarters and eighths round to nearest", {7, 15}, {1, 1, 3, 3}, {2, 2, 5, 6}},
      {"a half rounds up", {6, 12}, {1, 1, 3, 3}, {2, 2, 5, 5}},
      {"the About box's OK button", {6, 13}, {50, 80, 24, 14}, {75, 130, 36, 23}},
      {"zero", {7, 15}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ToPixels(c.Rect, c.Units), c.Pixels) << c.Name;
  }
}

// The font metrics the dialog's placement is based on.
TDialogUnits UnitsOf(const QDialog& dialog) { return DialogUnitsOf(dialog.font()); }

// Builds each template into a fresh dialog and compares the resulting widgets with the table,
// control by control. Expected pixels come from the same HorizontalPixels, VerticalPixels and
// ToPixels that the ToPixels test pins with fixed numbers, so this test holds whatever metrics the
// font has on the machine.
TEST(BuildDialog, ControlsFollowTheirTemplates) {
  for (const TDialogTemplate* dialogTemplate : kDialogTemplates) {
    SCOPED_TRACE(std::string(dialogTemplate->Name));
    QDialog dialog;
    // The font has to be set before BuildDialog, because the units that place the controls are
    // measured from the dialog's font. Setting it afterwards would make UnitsOf disagree with the
    // geometry already given out.
    dialog.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    BuildDialog(dialog, *dialogTemplate);
    const TDialogUnits units = UnitsOf(dialog);
    ASSERT_GT(units.CharWidth, 0);

    EXPECT_EQ(dialog.windowTitle().toStdString(), dialogTemplate->Caption);
    // As wide as the template, or as the caption needs where that is wider.
    const QSize size(
        std::max(HorizontalPixels(dialogTemplate->Rect.Width, units), CaptionWidth(dialog.windowTitle(), dialog)),
        VerticalPixels(dialogTemplate->Rect.Height, units));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), size);
    EXPECT_EQ(dialog.maximumSize(), size);

    // Direct children come back in the order they were created, which lets widget i be matched
    // with control i of the template. Searching deeper would also bring in widgets that Qt makes
    // inside a control and would shift the indexes.
    const QList<QWidget*> widgets = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // This has to be an ASSERT: the loop below indexes widgets by the template's count and would
    // run past the end if the counts differed.
    ASSERT_EQ(static_cast<std::size_t>(widgets.size()), dialogTemplate->Controls.size());
    for (std::size_t i = 0; i < dialogTemplate->Controls.size(); ++i) {
      const TControlTemplate& control = dialogTemplate->Controls[i];
      QWidget* widget = widgets[static_cast<qsizetype>(i)];
      SCOPED_TRACE(std::string(control.Text) + " id " + std::to_string(control.Id));
      EXPECT_EQ(ControlIdOf(widget), control.Id);
      const QRect place = ToPixels(control.Rect, units);
      if (control.Kind == TControlKind::Label) {
        // A label may run on to the right, never elsewhere.
        EXPECT_EQ(widget->pos(), place.topLeft());
        EXPECT_EQ(widget->height(), place.height());
        EXPECT_GE(widget->width(), place.width());
      } else {
        EXPECT_EQ(widget->geometry(), place);
      }
      switch (control.Kind) {
        case TControlKind::Label: {
          auto* label = qobject_cast<QLabel*>(widget);
          ASSERT_NE(label, nullptr);
          EXPECT_EQ(label->text().toStdString(), control.Text);
          // A label cannot take the focus itself, so its mnemonic needs a buddy. That is the
          // control directly after it in the template, which means a label with a mnemonic must
          // not be the last control.
          if (Mnemonic(control.Text) != '\0') {
            EXPECT_EQ(label->buddy(), widgets[static_cast<qsizetype>(i) + 1]);
          }
          break;
        }
        case TControlKind::Edit: {
          auto* edit = qobject_cast<QLineEdit*>(widget);
          ASSERT_NE(edit, nullptr);
          // A MaxLength of 0 in the template means no limit of its own, so the field must keep the
          // limit a newly made QLineEdit has.
          EXPECT_EQ(edit->maxLength(), control.MaxLength > 0 ? control.MaxLength : QLineEdit().maxLength());
          break;
        }
        case TControlKind::PushButton:
        case TControlKind::DefaultPushButton: {
          auto* button = qobject_cast<QPushButton*>(widget);
          ASSERT_NE(button, nullptr);
          EXPECT_EQ(button->text().toStdString(), control.Text);
          EXPECT_EQ(button->isDefault(), control.Kind == TControlKind::DefaultPushButton);
          // With autoDefault on, Enter presses a push button that has the focus, even in a dialog
          // without a default button.
          EXPECT_TRUE(button->autoDefault());
          break;
        }
        case TControlKind::CheckBox:
        case TControlKind::RadioButton: {
          auto* button = qobject_cast<QAbstractButton*>(widget);
          ASSERT_NE(button, nullptr);
          EXPECT_EQ(button->text().toStdString(), control.Text);
          EXPECT_TRUE(button->isCheckable());
          break;
        }
      }
    }
  }
}

TEST(BuildDialog, TabOrderIsTemplateOrder) {
  QDialog dialog;
  BuildDialog(dialog, kPreferTemplate);
  // The controls that Tab stops at, from the first field once round.
  std::vector<int> order;
  QWidget* first = FindControl<QLineEdit>(&dialog, kIdPrefEditor);
  QWidget* widget = first;
  // The focus chain is a ring that also holds widgets Tab skips, such as labels, so those are
  // passed over by their focus policy. The walk ends on returning to the first field; the bound of
  // 30, well above the 16 controls expected, ends it if the tab stops go round without meeting
  // that field again.
  do {
    if ((widget->focusPolicy() & Qt::TabFocus) != 0) order.push_back(ControlIdOf(widget));
    widget = widget->nextInFocusChain();
  } while (widget != first && order.size() < 30);
  const std::vector<int> expected = {kIdPrefEditor,
                                     kIdPrefViewer,
                                     kIdPrefStartupDir,
                                     kIdPrefBrowseStartupDir,
                                     kIdPrefWorkDir,
                                     kIdPrefBrowseWorkDir,
                                     kIdPrefReplyDir,
                                     kIdPrefBrowseReplyDir,
                                     kIdPrefSignature,
                                     kIdPrefBrowseSignature,
                                     kIdPrefCompressCommand,
                                     kIdPrefName,
                                     kIdPrefAddress,
                                     kIdPrefOrganization,
                                     kIdOk,
                                     kIdCancel};
  EXPECT_EQ(order, expected);
}

TEST(BuildDialog, OkAcceptsAndCancelRejects) {
  struct TCase {
    const TDialogTemplate* Template;
    int Button;
    int Result;
  };
  const std::vector<TCase> cases = {
      {&kPreferTemplate, kIdOk, QDialog::Accepted},     {&kPreferTemplate, kIdCancel, QDialog::Rejected},
      {&kMsgControlTemplate, kIdOk, QDialog::Accepted}, {&kMsgControlTemplate, kIdCancel, QDialog::Rejected},
      {&kAboutTemplate, kIdOk, QDialog::Accepted},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Template->Name) + " button " + std::to_string(c.Button));
    QDialog dialog;
    BuildDialog(dialog, *c.Template);
    // A new dialog's result is 0, the same value as QDialog::Rejected. Starting from -1 makes the
    // Cancel rows fail if the click does nothing.
    dialog.setResult(-1);
    FindControl<QPushButton>(&dialog, c.Button)->click();
    EXPECT_EQ(dialog.result(), c.Result);
  }
  // Buttons with other ids leave the dialog open for the dialog's own handlers.
  QDialog dialog;
  BuildDialog(dialog, kMsgControlTemplate);
  // The dialog must be shown first, or isVisible would be false whether or not the click closed
  // it.
  dialog.show();
  FindControl<QPushButton>(&dialog, kIdMsgEditMessage)->click();
  EXPECT_TRUE(dialog.isVisible());
}

TEST(BuildDialog, KeyboardFinishesAndMnemonicsMoveTheFocus) {
  QDialog dialog;
  BuildDialog(dialog, kMailInfoTemplate);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  // Shortcuts and focus changes work in the active window, and activation arrives later from the
  // window system, so the key presses have to wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* to = FindControl<QLineEdit>(&dialog, kIdMailTo);
  auto* subject = FindControl<QLineEdit>(&dialog, kIdInfoSubject);

  // S and T are letters of the labels; the focus lands on the edit fields because those are the
  // labels' buddies.
  QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), subject);
  QTest::keyClick(&dialog, Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), to);

  // No button is the default one, yet Enter in a field presses OK.
  QTest::keyClicks(to, QStringLiteral("joe@example.org"));
  QTest::keyClick(to, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(BuildDialog, TheMessageDialogIsWideEnoughForItsCaption) {
  QDialog dialog;
  BuildDialog(dialog, kMsgControlTemplate);
  QFont bold = dialog.font();
  bold.setBold(true);
  // Strictly wider than the template, which shows that the caption and not the template set the
  // width here. The next check measures the caption in bold and asks for 80 pixels beyond it.
  EXPECT_GT(dialog.width(), HorizontalPixels(kMsgControlTemplate.Rect.Width, DialogUnitsOf(dialog.font())))
      << "the template alone cuts \"Message\"";
  EXPECT_GE(dialog.width(), QFontMetrics(bold).horizontalAdvance(QStringLiteral("Message")) + 80);
}

TEST(PlaceOver, TemplatePositionsFromTheOwnersClientAreaKeptOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The window manager's frame, as a shown window has it.
  QWidget framed;
  framed.show();
  // The frame's extra width and height depend on the window manager, and are 0 where there is
  // none, so they are measured from a shown window instead of being written as constants.
  const QSize frame = framed.frameGeometry().size() - framed.geometry().size();
  struct TCase {
    const char* Name;
    QPoint OwnerAt;
    QPoint Offset;
    QPoint Expected;
  };
  // A place is the owner's position plus the offset, as in (100, 80) + (30, 40) = (130, 120), and
  // is then pulled back onto the screen. QRect::right() is the last pixel inside, hence the + 1:
  // on a screen from 0 to 999, a dialog 200 wide without a frame ends up at x = 800.
  const std::vector<TCase> cases = {
      {"inside", {100, 80}, {30, 40}, {130, 120}},
      {"off the right and bottom edges",
       {screen.right() - 50, screen.bottom() - 40},
       {30, 30},
       {screen.right() + 1 - 200 - frame.width(), screen.bottom() + 1 - 100 - frame.height()}},
      {"off the top-left", {screen.left(), screen.top()}, {-500, -500}, screen.topLeft()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    QWidget owner;
    owner.setGeometry(QRect(c.OwnerAt, QSize(300, 200)));
    owner.show();
    QDialog dialog(&owner);
    dialog.setFixedSize(200, 100);
    PlaceOver(dialog, &owner, c.Offset);
    EXPECT_EQ(dialog.pos(), c.Expected);
    dialog.show();
    EXPECT_EQ(dialog.pos(), c.Expected) << "showing keeps the place";
  }
}

// A lookup succeeds when both the id and the widget type match; a wrong type, an id from another
// dialog, kIdNone and a null parent give nullptr. A widget without an id, such as the dialog
// itself, reports kIdNone.
TEST(FindControl, ByIdAndType) {
  QDialog dialog;
  BuildDialog(dialog, kNewsInfoTemplate);
  EXPECT_NE(FindControl<QLineEdit>(&dialog, kIdNewsGroups), nullptr);
  EXPECT_EQ(FindControl<QLabel>(&dialog, kIdInfoFirstLabel)->text(), QStringLiteral("&Groups:"));
  EXPECT_EQ(FindControl<QLineEdit>(&dialog, kIdOk), nullptr);  // a button, not an edit control
  EXPECT_NE(FindControl<QWidget>(&dialog, kIdOk), nullptr);
  EXPECT_EQ(FindControl<QWidget>(&dialog, kIdMailTo), nullptr);
  EXPECT_EQ(FindControl<QWidget>(&dialog, kIdNone), nullptr);
  EXPECT_EQ(FindControl<QWidget>(nullptr, kIdOk), nullptr);
  EXPECT_EQ(ControlIdOf(&dialog), kIdNone);
}

TEST(BuildDialog, EveryLabelsTextFitsItsPlace) {
  for (const TDialogTemplate* dialogTemplate : kDialogTemplates) {
    QDialog dialog;
    BuildDialog(dialog, *dialogTemplate);
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
      SCOPED_TRACE(std::string(dialogTemplate->Name) + ": " + label->text().toStdString());
      // The mnemonic's ampersand is not drawn, so it is taken out before measuring: "&Groups:"
      // needs the room of "Groups:".
      const QString shown = QString(label->text()).remove(u'&');
      EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
    }
  }
}

}  // namespace
}  // namespace tolvane
