// SPDX-License-Identifier: GPL-3.0-or-later
// A prompter for tests: answers message boxes and file dialogs from queues
// the test fills beforehand, and records every box and request shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace tolvane::test {

// Answers boxes and dialogs from queues and records what was shown.
class TScriptedPrompter : public TPrompter {
 public:
  TScriptedPrompter() = default;
  // Fails the test if queued answers or choices were never asked for.
  ~TScriptedPrompter() override;
  TScriptedPrompter(const TScriptedPrompter&) = delete;
  TScriptedPrompter& operator=(const TScriptedPrompter&) = delete;

  // The answer to the next message box.
  void QueueAnswer(TAnswer answer) { Answers_.push_back(answer); }
  // The next file dialog chooses `path`.
  void QueueFile(std::string path) { Choices_.push_back({true, std::move(path), 0}); }
  // The next file dialog ends without a file, with `errorCode` (0: cancelled).
  void QueueNoFile(long errorCode = 0) { Choices_.push_back({false, {}, errorCode}); }

  // The next pick dialog picks `items` (indexes into its list) and `folder`.
  void QueuePick(std::vector<std::size_t> items, std::string folder) {
    Picks_.push_back({true, std::move(items), std::move(folder)});
  }
  // The next pick dialog picks `items` and presses Open.
  void QueueOpenPick(std::vector<std::size_t> items) { Picks_.push_back({true, std::move(items), {}, true}); }
  // The next pick dialog is cancelled.
  void QueueNoPick() { Picks_.push_back({}); }

  // Pops the next answer; with none queued the test fails and the box is
  // answered Ok or Cancel, as closing it would.
  TAnswer Show(const TMessageBox& box) override;
  // Pops the next choice; with none queued the test fails and the dialog
  // ends as cancelled.
  TFileChoice ChooseFile(const TFileRequest& request) override;
  // Pops the next pick; with none queued the test fails and the dialog
  // ends as cancelled.
  TPickChoice PickItemsAndFolder(const TPickRequest& request) override;

  std::vector<TMessageBox> Shown;      // every box, in order, as given
  std::vector<TFileRequest> Requests;  // every file dialog, in order
  std::vector<TPickRequest> Picks;     // every pick dialog, in order

 private:
  std::deque<TAnswer> Answers_;
  std::deque<TFileChoice> Choices_;
  std::deque<TPickChoice> Picks_;
};

}  // namespace tolvane::test
