// SPDX-License-Identifier: GPL-3.0-or-later
// The prompter seam: message boxes and the open and save file dialogs. The
// desktop program supplies the Qt one; tests script the answers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The caption of a message box that names none: the application's name.
inline constexpr std::string_view kApplicationName = "Tolvane";

// A message box's icon, its set of buttons, and the button pressed.
enum class TIcon { None, Question, Warning, Error, Information };
enum class TButtons { Ok, YesNo, YesNoCancel };
enum class TAnswer { Ok, Yes, No, Cancel };

// One message box: its text, caption (empty: the application's name), icon
// and buttons. The first button is the default one.
struct TMessageBox {
  std::string Text;
  std::string Caption;
  TIcon Icon = TIcon::None;
  TButtons Buttons = TButtons::Ok;
};

// The caption a box is shown with.
[[nodiscard]] inline std::string ShownCaption(const TMessageBox& box) {
  return box.Caption.empty() ? std::string(kApplicationName) : box.Caption;
}

// One entry of a file dialog's filter list: "Areas File (AREAS)" with the
// pattern "AREAS*.*". Patterns are matched as MatchesFilter says.
struct TFileFilter {
  std::string Label;
  std::string Pattern;
};

// What a file dialog is asked for. Open dialogs accept only a file that
// exists; the save dialog also takes the name of a file not made yet. An
// empty title is the dialog's own; the first filter is selected; the
// dialog starts in the current directory.
struct TFileRequest {
  bool Save = false;
  std::string Title;
  std::vector<TFileFilter> Filters;
  std::string InitialName;
  std::string DefaultExtension;  // added to a name without one; "" or "*" adds nothing
  bool Directory = false;        // a folder is chosen, not a file (Filters and the extension unused)
  std::string Folder = {};       // where the dialog starts; "" for the current directory
};

// What a file dialog gave: the chosen path, or nothing with the dialog's
// error code (0 when the user cancelled).
struct TFileChoice {
  bool Chosen = false;
  std::string Path;
  long ErrorCode = 0;
};

// What a dialog that picks some of a list and a folder is asked for (the
// attachments of an article to save, say): its title, the items one line
// each (all of them picked at first) and the folder it starts with; with
// OfferOpen, an Open button beside OK that opens the picked items instead.
struct TPickRequest {
  std::string Title;
  std::vector<std::string> Items;
  std::string Folder;
  bool OfferOpen = false;
};

// What that dialog gave: the picked items by their index in the request,
// ascending, and the folder; Chosen false when the user cancelled.
struct TPickChoice {
  bool Chosen = false;
  std::vector<std::size_t> Items;
  std::string Folder;
  bool Open = false;  // Open was pressed: the items are to be opened, not saved
};

// Asks the user: modal message boxes and file dialogs.
class TPrompter {
 public:
  virtual ~TPrompter() = default;

  // Shows the box modally and returns the button pressed. Closing a box
  // without a button (Escape, the close box) gives Ok on an OK box and
  // Cancel on a question: a Yes/No question that starts something is backed
  // out of, not answered No.
  virtual TAnswer Show(const TMessageBox& box) = 0;

  // Runs an open or save file dialog modally.
  virtual TFileChoice ChooseFile(const TFileRequest& request) = 0;

  // Runs the dialog that picks items and a folder modally.
  virtual TPickChoice PickItemsAndFolder(const TPickRequest& request) = 0;
};

}  // namespace tolvane
