// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted prompter's queues.
#include "scripted_prompter.h"

#include <gtest/gtest.h>

namespace tolvane::test {

// Plays the user's part from three separate queues, one for each kind of dialog. Each call is
// recorded first and then takes the front entry of its queue, so order matters within a kind but
// not between kinds. An empty queue fails the test yet still returns an answer, so the code under
// test can go on. Entries left over at destruction fail the test too.
TScriptedPrompter::~TScriptedPrompter() {
  if (!Answers_.empty()) ADD_FAILURE() << Answers_.size() << " queued message box answer(s) never asked for";
  if (!Choices_.empty()) ADD_FAILURE() << Choices_.size() << " queued file choice(s) never asked for";
  if (!Picks_.empty()) ADD_FAILURE() << Picks_.size() << " queued pick(s) never asked for";
}

TAnswer TScriptedPrompter::Show(const TMessageBox& box) {
  Shown.push_back(box);
  if (Answers_.empty()) {
    ADD_FAILURE() << "message box shown with no answer queued: caption \"" << box.Caption << "\", text \"" << box.Text
                  << "\"";
    // A box with only an Ok button cannot be answered with Cancel, so the fallback depends on the
    // buttons.
    return box.Buttons == TButtons::Ok ? TAnswer::Ok : TAnswer::Cancel;
  }
  const TAnswer answer = Answers_.front();
  Answers_.pop_front();
  return answer;
}

TFileChoice TScriptedPrompter::ChooseFile(const TFileRequest& request) {
  Requests.push_back(request);
  if (Choices_.empty()) {
    ADD_FAILURE() << "file dialog \"" << request.Title << "\" shown with no choice queued";
    return {};
  }
  TFileChoice choice = Choices_.front();
  Choices_.pop_front();
  return choice;
}

TPickChoice TScriptedPrompter::PickItemsAndFolder(const TPickRequest& request) {
  Picks.push_back(request);
  if (Picks_.empty()) {
    ADD_FAILURE() << "pick dialog \"" << request.Title << "\" shown with no pick queued";
    return {};
  }
  TPickChoice choice = Picks_.front();
  Picks_.pop_front();
  return choice;
}

}  // namespace tolvane::test
