// SPDX-License-Identifier: GPL-3.0-or-later
// The resource tables and the menu bar built from them: popups, items,
// separators and command ids in order; mnemonics and ids that do not clash;
// dialog templates whose controls fit and can be found.
#include "ui/resources.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QMenuBar>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "ui/menu_builder.h"

namespace tolvane {
namespace {

// "Popup|Item|id" per item, "Popup|-" per separator, as the built menu bar has them.
std::vector<std::string> Describe(const std::vector<QMenu*>& popups) {
  // A separator adds "Popup|-" and its text is never read. Other items keep the ampersand and the
  // tab of their text, so "E&xit\tCtrl+Q" in "&File" gives "&File|E&xit\tCtrl+Q|24310", and a
  // changed mnemonic or key shows up as a difference.
  std::vector<std::string> lines;
  for (const QMenu* popup : popups) {
    const std::string title = popup->title().toStdString();
    for (const QAction* action : popup->actions()) {
      lines.push_back(action->isSeparator()
                          ? title + "|-"
                          : title + "|" + action->text().toStdString() + "|" + std::to_string(CommandIdOf(action)));
    }
  }
  return lines;
}

TEST(MainMenu, BuiltFromTheTableInOrder) {
  QMenuBar bar;
  const std::vector<QMenu*> popups = BuildMenuBar(bar);
  const std::vector<std::string> expected = {
      "&File|&Open Areas File...\tCtrl+O|24332",
      "&File|Open &Folder...|205",
      "&File|Save &Attachments...|209",
      "&File|Outgoing &Messages\tCtrl+M|240",
      "&File|Open A&ttachment...|273",
      "&File|&View in Viewer|270",
      "&File|&Close\tCtrl+W|24339",
      "&File|-",
      "&File|E&xit\tCtrl+Q|24310",
      "&Edit|&Copy\tCtrl+C|24323",
      "&Edit|-",
      "&Edit|&Find...\tCtrl+F|24351",
      "&Edit|Find &Next\tF3|24353",
      "&Edit|-",
      "&Edit|Search &All Areas...\tCtrl+Shift+F|287",
      "&Edit|-",
      "&Edit|Fixed Font|206",
      "&Edit|All &Headers\tCtrl+H|271",
      "&Edit|&Wrap Long Lines|272",
      "&View|&Threads\tCtrl+T|280",
      "&View|-",
      "&View|Sort by &Subject\tCtrl+1|281",
      "&View|Sort by &Date\tCtrl+2|282",
      "&View|Sort by &Author\tCtrl+3|283",
      "&View|Sort by &Lines\tCtrl+4|284",
      "&View|-",
      "&View|S&how All\tCtrl+5|285",
      "&View|Show &Unread Only\tCtrl+6|286",
      "&Article|Mark &Read\tCtrl+K|260",
      "&Article|Mark &Unread\tCtrl+Shift+K|261",
      "&Article|Mark &Area Read\tCtrl+Shift+A|262",
      "&Article|-",
      "&Article|&Next Unread\tCtrl+U|263",
      "&Options|&Preferences...|202",
      "&Options|Read On to &Unread|264",
      "&Options|-",
      "&Options|&Save Settings|203",
      "&Window|&Cascade|24361",
      "&Window|&Tile|24362",
      "&Window|Arrange &Icons|24364",
      "&Window|C&lose All|24365",
      "&Window|-",
      "&Window|&Next Window\tCtrl+Tab|24366",
      "&Help|&Contents\tF1|207",
      "&Help|&How to Use Help|208",
      "&Help|-",
      "&Help|&About...|201",
  };
  // Comparing whole vectors checks order, count, text and ids in one step, but a popup without
  // actions adds no line to Describe.
  EXPECT_EQ(Describe(popups), expected);
  // The count and the loop below look at the bar itself, so an empty popup, or one that is
  // returned but not in the bar at its place, is caught here.
  ASSERT_EQ(bar.actions().size(), 7);
  for (qsizetype i = 0; i < bar.actions().size(); ++i) {
    EXPECT_EQ(bar.actions()[i]->menu(), popups[static_cast<std::size_t>(i)]);
  }
}

// Walks the table rather than the built bar, so a table item that never reached the bar fails the
// lookup by command id.
TEST(MainMenu, ActionsFoundByCommandAndStartPlain) {
  QMenuBar bar;
  BuildMenuBar(bar);
  for (const TMenuPopup& popup : kKespMenu) {
    for (const TMenuItem& item : popup.Items) {
      if (item.IsSeparator()) continue;
      SCOPED_TRACE(std::string(item.Text));
      const QAction* action = FindAction(&bar, item.Command);
      // Fatal because the checks below dereference the action; the first missing command ends the
      // whole test.
      ASSERT_NE(action, nullptr);
      EXPECT_EQ(action->text().toStdString(), item.Text);
      EXPECT_TRUE(action->isEnabled());
      EXPECT_FALSE(action->isChecked());
      // The key shown is the item's shortcut; "Ctrl+C" is only shown, the
      // focused text control handles the key itself.
      const auto tab = item.Text.find('\t');
      // For "E&xit\tCtrl+Q" the tab is at 5, so the key is "Ctrl+Q". "Fixed Font" has no tab,
      // which gives an empty string and so an action that must have no shortcut.
      const QString key = tab == std::string_view::npos ? QString() : QString::fromUtf8(item.Text.substr(tab + 1));
      EXPECT_EQ(action->shortcut(), item.KeyShownOnly ? QKeySequence() : QKeySequence(key));
    }
  }
  // The loop above takes KeyShownOnly from the table and would still pass if Copy lost the flag;
  // this line pins it for Copy.
  EXPECT_TRUE(FindAction(&bar, kCmEditCopy)->shortcut().isEmpty());
  EXPECT_EQ(FindAction(&bar, 9999), nullptr);
  // Zero is what CommandIdOf gives for no action, so it must not match a separator or a popup's
  // own entry in the bar.
  EXPECT_EQ(FindAction(&bar, 0), nullptr);
  EXPECT_EQ(CommandIdOf(nullptr), 0);
  EXPECT_EQ(FindMenuItem(kCmFixedFont)->Text, "Fixed Font");
  EXPECT_EQ(FindMenuItem(9999), nullptr);
}

// An insert whose second is false has met a duplicate. Popup mnemonics, command ids and shortcuts
// must be unique across the whole bar, item mnemonics only within their popup.
TEST(MainMenu, MnemonicsCommandsAndKeysDoNotClash) {
  std::set<char> popupKeys;
  std::set<int> commands;
  // Keys the windows give to something else: Copy in the text control,
  // PRep in the article window, and the controls' own editing keys.
  std::set<std::string> keys = {"Ctrl+C", "Ctrl+R", "Ctrl+A", "Ctrl+Shift+Tab"};
  for (const TMenuPopup& popup : kKespMenu) {
    SCOPED_TRACE(std::string(popup.Text));
    // Upper case makes 'x' and 'X' count as the same key. A popup without a mnemonic gives '\0',
    // so two such popups would clash as well.
    EXPECT_TRUE(popupKeys.insert(static_cast<char>(std::toupper(Mnemonic(popup.Text)))).second);
    // Starts empty for each popup: "&Copy" under Edit and "&Cascade" under Window may both use C.
    std::set<char> itemKeys;
    for (const TMenuItem& item : popup.Items) {
      // Separators repeat within a popup, so they stay out of the uniqueness checks.
      if (item.IsSeparator()) continue;
      EXPECT_TRUE(commands.insert(item.Command).second) << item.Text;
      // Keys that are only shown are left out; Copy's "Ctrl+C" would otherwise clash with the
      // entry already in the set.
      if (const auto tab = item.Text.find('\t'); tab != std::string_view::npos && !item.KeyShownOnly) {
        EXPECT_TRUE(keys.insert(std::string(item.Text.substr(tab + 1))).second) << item.Text;
      }
      const char key = Mnemonic(item.Text);
      if (key != '\0') {
        EXPECT_TRUE(itemKeys.insert(static_cast<char>(std::toupper(key))).second) << item.Text;
      }
    }
  }
}

// The letter comes back in the case it was written. In "R&&D &Notes" the doubled ampersand is a
// literal one, so the result is 'N' and not 'D'; an ampersand at the end marks nothing.
TEST(Mnemonic, Cases) {
  struct TCase {
    const char* Text;
    char Key;
  };
  const std::vector<TCase> cases = {
      {"&File", 'F'}, {"E&xit", 'x'}, {"Fixed Font", '\0'}, {"R&&D &Notes", 'N'}, {"Trailing&", '\0'}, {"", '\0'},
  };
  for (const TCase& c : cases) EXPECT_EQ(Mnemonic(c.Text), c.Key) << c.Text;
}

TEST(DialogTemplates, KnownByNameWithTheirCaptionsAndSizes) {
  struct TCase {
    const char* Name;
    const char* Caption;
    TDialogRect Rect;
    std::size_t Controls;
  };
  const std::vector<TCase> cases = {
      {"About", "About Tolvane", {0, 0, 125, 97}, 6},
      {"PREFER", "Preferences", {14, 26, 388, 172}, 26},
      {"MSGCONTROL", "Message", {92, 37, 84, 92}, 4},
      {"MAILINFO", "Send Mail", {18, 18, 188, 55}, 6},
      {"NEWSINFO", "Create News Message", {15, 87, 183, 53}, 6},
      {"FIND", "Find", {30, 24, 200, 44}, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      const TDialogTemplate* dialog = FindDialogTemplate(c.Name);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->Caption, c.Caption);
      EXPECT_EQ(dialog->Rect, c.Rect);
      EXPECT_EQ(dialog->Controls.size(), c.Controls);
    }();
  }
  EXPECT_EQ(FindDialogTemplate("KESPMenu"), nullptr);
  // Reads the control by position, so putting another one before the version line in the table
  // breaks this check.
  EXPECT_EQ(kAboutControls[1].Text, "Version " TOLVANE_VERSION);
}

TEST(DialogTemplates, ControlsFitAndIdsAreUnique) {
  for (const TDialogTemplate* dialog : kDialogTemplates) {
    SCOPED_TRACE(std::string(dialog->Name));
    // Ids need to be unique only within one dialog; another dialog may use the same number.
    std::set<int> ids;
    for (std::size_t i = 0; i < dialog->Controls.size(); ++i) {
      const TControlTemplate& control = dialog->Controls[i];
      SCOPED_TRACE(std::string(control.Text) + " id " + std::to_string(control.Id));
      // Controls with kIdNone may occur several times in a dialog.
      if (control.Id != kIdNone) {
        EXPECT_TRUE(ids.insert(control.Id).second);
      }
      EXPECT_GE(control.Rect.X, 0);
      EXPECT_GE(control.Rect.Y, 0);
      // Control positions count from the dialog's own corner, so the limit is its width without
      // its X: in "PREFER", at X 14 and 388 wide, a control may end at 388, not at 402.
      EXPECT_LE(control.Rect.X + control.Rect.Width, dialog->Rect.Width);
      EXPECT_LE(control.Rect.Y + control.Rect.Height, dialog->Rect.Height);
      // A label's mnemonic moves the focus to the control after it.
      if (control.Kind == TControlKind::Label && Mnemonic(control.Text) != '\0') {
        // Fatal, since the next line reads the following control; a label with a mnemonic in last
        // place fails here instead of indexing past the end.
        ASSERT_LT(i + 1, dialog->Controls.size());
        EXPECT_NE(dialog->Controls[i + 1].Kind, TControlKind::Label);
      }
    }
  }
}

}  // namespace
}  // namespace tolvane
