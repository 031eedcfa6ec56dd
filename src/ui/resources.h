// SPDX-License-Identifier: GPL-3.0-or-later
// The program's resources as data: the main menu "KESPMenu" and the dialog
// templates "About", "PREFER", "MSGCONTROL", "MAILINFO", "NEWSINFO", "FIND"
// and "SEARCH".
// Positions and sizes are in dialog units; menu_builder.h and
// dialog_builder.h turn these tables into widgets.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ui/command_ids.h"

#ifndef TOLVANE_VERSION
#error "TOLVANE_VERSION must be defined by the build"
#endif

namespace tolvane {

// One item of a menu popup; an item without text is a separator. The text
// carries its mnemonic after "&" and its key after a tab, in the portable
// form ("Ctrl+O"); the key is the item's shortcut, unless it only shows a
// key that a control handles itself ("Ctrl+C" for Copy in the text).
struct TMenuItem {
  std::string_view Text;
  int Command = 0;
  bool KeyShownOnly = false;

  [[nodiscard]] constexpr bool IsSeparator() const { return Text.empty(); }
};

// One popup of the menu bar, with its items in order.
struct TMenuPopup {
  std::string_view Text;
  std::span<const TMenuItem> Items;
};

// The mnemonic letter of a menu or control text: the character after the
// first single "&" ("&&" is a literal ampersand), or NUL when it has none.
[[nodiscard]] constexpr char Mnemonic(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return text[i + 1];
    ++i;
  }
  return '\0';
}

// A rectangle in dialog units.
struct TDialogRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  constexpr bool operator==(const TDialogRect&) const = default;
};

// The kinds of control a dialog template makes.
enum class TControlKind {
  Label,              // static text; a mnemonic in it moves the focus to the next control
  Edit,               // single-line edit control, bordered, a tab stop
  PushButton,         // push button, a tab stop
  DefaultPushButton,  // push button pressed by Enter wherever the focus is
  CheckBox,           // check box with its text, a tab stop
  RadioButton,        // one choice of the radio buttons that follow one another, a tab stop
};

// One control of a dialog template. MaxLength 0 means no limit.
struct TControlTemplate {
  int Id = kIdNone;
  TControlKind Kind = TControlKind::Label;
  std::string_view Text;
  TDialogRect Rect;
  int MaxLength = 0;
};

// A dialog template: its name, caption, place and size, and its controls
// in tab order.
struct TDialogTemplate {
  std::string_view Name;
  std::string_view Caption;
  TDialogRect Rect;
  std::span<const TControlTemplate> Controls;
};

// ---- Menu "KESPMenu" -------------------------------------------------------

// The keys beside the items are the desktop's standard ones; none takes a
// key that a window gives to something else (Alt with a letter is the
// buttons', Ctrl+R the article window's PRep).
inline constexpr std::array<TMenuItem, 9> kFileMenu = {{
    {"&Open Areas File...\tCtrl+O", kCmOpenAreas},
    {"Open &Folder...", kCmOpenFolder},
    {"Save &Attachments...", kCmSaveAttachments},
    {"Outgoing &Messages\tCtrl+M", kCmOutgoingMessages},
    {"Open A&ttachment...", kCmOpenAttachment},
    {"&View in Viewer", kCmViewInViewer},
    {"&Close\tCtrl+W", kCmCloseChild},
    {},
    {"E&xit\tCtrl+Q", kCmExit},
}};

inline constexpr std::array<TMenuItem, 10> kEditMenu = {{
    {"&Copy\tCtrl+C", kCmEditCopy, /*KeyShownOnly=*/true},
    {},
    {"&Find...\tCtrl+F", kCmEditFind},
    {"Find &Next\tF3", kCmEditFindNext},
    {},
    {"Search &All Areas...\tCtrl+Shift+F", kCmSearchAllAreas},
    {},
    {"Fixed Font", kCmFixedFont},
    {"All &Headers\tCtrl+H", kCmAllHeaders},
    {"&Wrap Long Lines", kCmWrapLongLines},
}};

// How the active group window lists its articles; the choice is kept as
// the default of new windows. Plain letters and the arrows belong to the
// list, so the keys take Ctrl.
inline constexpr std::array<TMenuItem, 9> kViewMenu = {{
    {"&Threads\tCtrl+T", kCmViewThreads},
    {},
    {"Sort by &Subject\tCtrl+1", kCmSortSubject},
    {"Sort by &Date\tCtrl+2", kCmSortDate},
    {"Sort by &Author\tCtrl+3", kCmSortAuthor},
    {"Sort by &Lines\tCtrl+4", kCmSortLines},
    {},
    {"S&how All\tCtrl+5", kCmShowAll},
    {"Show &Unread Only\tCtrl+6", kCmShowUnreadOnly},
}};

// Read marks, for the group and article windows (Mark Area Read for the
// packet window's area too). Plain letters belong to the lists' type-ahead,
// so the keys take Ctrl.
inline constexpr std::array<TMenuItem, 5> kArticleMenu = {{
    {"Mark &Read\tCtrl+K", kCmMarkRead},
    {"Mark &Unread\tCtrl+Shift+K", kCmMarkUnread},
    {"Mark &Area Read\tCtrl+Shift+A", kCmMarkAreaRead},
    {},
    {"&Next Unread\tCtrl+U", kCmNextUnread},
}};

inline constexpr std::array<TMenuItem, 4> kOptionsMenu = {{
    {"&Preferences...", kCmPreferences},
    {"Read On to &Unread", kCmReadOnToUnread},
    {},
    {"&Save Settings", kCmSaveSettings},
}};

// The open child windows are listed below these items at run time.
inline constexpr std::array<TMenuItem, 6> kWindowMenu = {{
    {"&Cascade", kCmCascade},
    {"&Tile", kCmTile},
    {"Arrange &Icons", kCmArrangeIcons},
    {"C&lose All", kCmCloseAll},
    {},
    {"&Next Window\tCtrl+Tab", kCmNextChild},
}};

inline constexpr std::array<TMenuItem, 4> kHelpMenu = {{
    {"&Contents\tF1", kCmHelpContents},
    {"&How to Use Help", kCmHelpUsing},
    {},
    {"&About...", kCmAbout},
}};

inline constexpr std::array<TMenuPopup, 7> kKespMenu = {{
    {"&File", kFileMenu},
    {"&Edit", kEditMenu},
    {"&View", kViewMenu},
    {"&Article", kArticleMenu},
    {"&Options", kOptionsMenu},
    {"&Window", kWindowMenu},
    {"&Help", kHelpMenu},
}};

// ---- Dialog "About" --------------------------------------------------------

inline constexpr std::array<TControlTemplate, 6> kAboutControls = {{
    {kIdNone, TControlKind::Label, "Tolvane", {8, 8, 112, 8}},
    {kIdNone, TControlKind::Label, "Version " TOLVANE_VERSION, {8, 20, 68, 8}},
    {kIdNone, TControlKind::Label, "Free software under the GNU General", {8, 36, 112, 8}},
    {kIdNone, TControlKind::Label, "Public License, version 3 or later.", {8, 46, 112, 8}},
    {kIdNone, TControlKind::Label, "It comes with ABSOLUTELY NO WARRANTY.", {8, 56, 112, 8}},
    {kIdOk, TControlKind::DefaultPushButton, "&OK", {50, 80, 24, 14}},
}};

inline constexpr TDialogTemplate kAboutTemplate = {"About", "About Tolvane", {0, 0, 125, 97}, kAboutControls};

// ---- Dialog "PREFER" -------------------------------------------------------

// The fields take paths and command lines of any length: settings are held
// whole, so a field never cuts what the INI file holds.
// Name, Address and Organization are who the messages come from.
inline constexpr std::array<TControlTemplate, 26> kPreferControls = {{
    {kIdNone, TControlKind::Label, "Editor:", {12, 12, 24, 8}},
    {kIdPrefEditor, TControlKind::Edit, {}, {88, 8, 200, 12}},
    {kIdNone, TControlKind::Label, "Viewer:", {12, 28, 28, 8}},
    {kIdPrefViewer, TControlKind::Edit, {}, {88, 24, 200, 12}},
    {kIdNone, TControlKind::Label, "Startup Directory:", {12, 44, 60, 8}},
    {kIdPrefStartupDir, TControlKind::Edit, {}, {88, 40, 200, 12}},
    {kIdPrefBrowseStartupDir, TControlKind::PushButton, "Browse...", {292, 39, 40, 13}},
    {kIdNone, TControlKind::Label, "Working directory:", {12, 60, 60, 8}},
    {kIdPrefWorkDir, TControlKind::Edit, {}, {88, 56, 200, 12}},
    {kIdPrefBrowseWorkDir, TControlKind::PushButton, "Browse...", {292, 55, 40, 13}},
    {kIdNone, TControlKind::Label, "Reply Directory:", {12, 76, 56, 8}},
    {kIdPrefReplyDir, TControlKind::Edit, {}, {88, 72, 200, 12}},
    {kIdPrefBrowseReplyDir, TControlKind::PushButton, "Browse...", {292, 71, 40, 13}},
    {kIdNone, TControlKind::Label, "Signature File:", {12, 92, 48, 8}},
    {kIdPrefSignature, TControlKind::Edit, {}, {88, 88, 200, 12}},
    {kIdPrefBrowseSignature, TControlKind::PushButton, "Browse...", {292, 87, 40, 13}},
    {kIdNone, TControlKind::Label, "Compress Command:", {12, 108, 72, 8}},
    {kIdPrefCompressCommand, TControlKind::Edit, {}, {88, 104, 200, 12}},
    {kIdNone, TControlKind::Label, "Name:", {12, 124, 60, 8}},
    {kIdPrefName, TControlKind::Edit, {}, {88, 120, 200, 12}},
    {kIdNone, TControlKind::Label, "Address:", {12, 140, 60, 8}},
    {kIdPrefAddress, TControlKind::Edit, {}, {88, 136, 200, 12}},
    {kIdNone, TControlKind::Label, "Organization:", {12, 156, 60, 8}},
    {kIdPrefOrganization, TControlKind::Edit, {}, {88, 152, 200, 12}},
    {kIdOk, TControlKind::DefaultPushButton, "&OK", {340, 8, 40, 14}},
    {kIdCancel, TControlKind::PushButton, "&Cancel", {340, 28, 40, 14}},
}};

inline constexpr TDialogTemplate kPreferTemplate = {"PREFER", "Preferences", {14, 26, 388, 172}, kPreferControls};

// ---- Dialogs of a reply: "MSGCONTROL", "MAILINFO", "NEWSINFO" -------------

// What the user types for a recipient, newsgroups or subject.
inline constexpr int kReplyFieldLimit = 255;

inline constexpr std::array<TControlTemplate, 4> kMsgControlControls = {{
    {kIdMsgEditMessage, TControlKind::PushButton, "&Edit Message", {12, 8, 60, 14}},
    {kIdMsgEditHeaders, TControlKind::PushButton, "Edit &Headers", {13, 28, 60, 14}},
    {kIdOk, TControlKind::PushButton, "&Done", {12, 48, 60, 14}},
    {kIdCancel, TControlKind::PushButton, "&Cancel", {12, 68, 60, 14}},
}};

inline constexpr TDialogTemplate kMsgControlTemplate = {"MSGCONTROL", "Message", {92, 37, 84, 92}, kMsgControlControls};

// OK goes on with the composition; Cancel (and Escape) ends it before
// anything is written.
inline constexpr std::array<TControlTemplate, 6> kMailInfoControls = {{
    {kIdInfoFirstLabel, TControlKind::Label, "&To:", {24, 4, 12, 8}},
    {kIdMailTo, TControlKind::Edit, {}, {39, 2, 136, 12}, kReplyFieldLimit},
    {kIdInfoSubjectLabel, TControlKind::Label, "&Subject:", {8, 18, 28, 8}},
    {kIdInfoSubject, TControlKind::Edit, {}, {39, 16, 136, 12}, kReplyFieldLimit},
    {kIdOk, TControlKind::PushButton, "&OK", {62, 36, 28, 14}},
    {kIdCancel, TControlKind::PushButton, "&Cancel", {98, 36, 28, 14}},
}};

inline constexpr TDialogTemplate kMailInfoTemplate = {"MAILINFO", "Send Mail", {18, 18, 188, 55}, kMailInfoControls};

inline constexpr std::array<TControlTemplate, 6> kNewsInfoControls = {{
    {kIdInfoFirstLabel, TControlKind::Label, "&Groups:", {4, 6, 28, 8}},
    {kIdNewsGroups, TControlKind::Edit, {}, {35, 4, 136, 12}, kReplyFieldLimit},
    {kIdInfoSubjectLabel, TControlKind::Label, "&Subject:", {4, 20, 28, 8}},
    {kIdInfoSubject, TControlKind::Edit, {}, {35, 18, 136, 12}, kReplyFieldLimit},
    {kIdOk, TControlKind::PushButton, "&OK", {59, 36, 28, 14}},
    {kIdCancel, TControlKind::PushButton, "&Cancel", {95, 36, 28, 14}},
}};

inline constexpr TDialogTemplate kNewsInfoTemplate = {
    "NEWSINFO", "Create News Message", {15, 87, 183, 53}, kNewsInfoControls};

// ---- Dialog "FIND" ---------------------------------------------------------

inline constexpr std::array<TControlTemplate, 4> kFindControls = {{
    {kIdNone, TControlKind::Label, "Fi&nd what:", {6, 8, 40, 8}},
    {kIdFindText, TControlKind::Edit, {}, {48, 6, 146, 12}},
    {kIdOk, TControlKind::DefaultPushButton, "&Find Next", {88, 24, 50, 14}},
    {kIdCancel, TControlKind::PushButton, "&Cancel", {144, 24, 50, 14}},
}};

inline constexpr TDialogTemplate kFindTemplate = {"FIND", "Find", {30, 24, 200, 44}, kFindControls};

// ---- Dialog "SEARCH" -------------------------------------------------------

inline constexpr std::array<TControlTemplate, 8> kSearchControls = {{
    {kIdNone, TControlKind::Label, "Fi&nd what:", {6, 8, 40, 8}},
    {kIdSearchText, TControlKind::Edit, {}, {48, 6, 146, 12}},
    {kIdSearchArticles, TControlKind::RadioButton, "&Whole articles", {48, 24, 70, 10}},
    {kIdSearchSubjects, TControlKind::RadioButton, "S&ubjects", {48, 36, 70, 10}},
    {kIdSearchAuthors, TControlKind::RadioButton, "Au&thors", {48, 48, 70, 10}},
    {kIdSearchMatchCase, TControlKind::CheckBox, "&Match case", {124, 24, 70, 10}},
    {kIdOk, TControlKind::DefaultPushButton, "&Search", {88, 66, 50, 14}},
    {kIdCancel, TControlKind::PushButton, "&Cancel", {144, 66, 50, 14}},
}};

inline constexpr TDialogTemplate kSearchTemplate = {"SEARCH", "Search All Areas", {30, 24, 200, 86}, kSearchControls};

// Every dialog template, for lookup by name.
inline constexpr std::array<const TDialogTemplate*, 7> kDialogTemplates = {
    &kAboutTemplate,    &kPreferTemplate, &kMsgControlTemplate, &kMailInfoTemplate,
    &kNewsInfoTemplate, &kFindTemplate,   &kSearchTemplate};

// The template named `name`, or null.
[[nodiscard]] const TDialogTemplate* FindDialogTemplate(std::string_view name);

// The menu item of `command` in `menu`, or null.
[[nodiscard]] const TMenuItem* FindMenuItem(int command, std::span<const TMenuPopup> menu = kKespMenu);

}  // namespace tolvane
