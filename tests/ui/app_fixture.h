// SPDX-License-Identifier: GPL-3.0-or-later
// A whole program for GUI tests: the application object over scripted
// seams, started with an INI file in a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "fake_help_viewer.h"
#include "recording_desktop.h"
#include "recording_launcher.h"
#include "reply/message_headers.h"
#include "scripted_prompter.h"
#include "store/read/read_state.h"
#include "temp_dir.h"
#include "ui/dialog_builder.h"
#include "ui/kesp_app.h"
#include "ui/kesp_client.h"
#include "ui/main_frame.h"

namespace tolvane::test {

// A control of a window as it should stand: its id, its text when it is a
// button, and its place.
struct TControlPlace {
  int Id;
  const char* Text;  // nullptr: not a button
  QRect Place;
};

// Checks that every control in `controls` is there, in its place, with its
// text.
inline void ExpectControls(QWidget* window, std::initializer_list<TControlPlace> controls) {
  for (const TControlPlace& control : controls) {
    SCOPED_TRACE(control.Id);
    QWidget* widget = FindControl<QWidget>(window, control.Id);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), control.Place);
    if (control.Text != nullptr) {
      EXPECT_EQ(qobject_cast<QPushButton*>(widget)->text(), control.Text);
    }
  }
}

// Checks that a dialog built from `dialogTemplate` stands at the template's
// position from the top-left of its owner's client area.
inline void ExpectAtTemplatePlace(const QWidget* dialog, const QWidget* owner, const TDialogTemplate& dialogTemplate) {
  const QPoint offset = ToPixels(dialogTemplate.Rect, DialogUnitsOf(dialog->font())).topLeft();
  EXPECT_EQ(dialog->pos(), owner->mapToGlobal(QPoint(0, 0)) + offset) << dialogTemplate.Name;
}

// The lines Done adds to every message a TAppFixture's program finishes:
// its clock stands at 2027-01-04 07:49:01 UTC, and it has no address for a
// Message-ID unless a test sets one.
inline const std::string kDoneLines = "Date: Mon, 04 Jan 2027 07:49:01 +0000\nUser-Agent: " + UserAgent() + "\n";

class TAppFixture : public ::testing::Test {
 protected:
  // Starts the program with `ini` as its INI file ("" for none); the
  // working directory is "work" in the temporary directory.
  void Start(const std::string& ini = "[Preferences]\nWorkDir=" + std::string("@WORK@") + "\n") {
    std::string text = ini;
    const std::string work = Dir.File("work");
    for (auto at = text.find("@WORK@"); at != std::string::npos; at = text.find("@WORK@")) {
      text.replace(at, 6, work);
    }
    if (!text.empty()) WriteFile(Dir.File("tolvane.ini"), text);
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    App = std::make_unique<TKESPApp>(Prompter, *AppLauncher, Desktop, Help);
    App->Batches.Stamp = [] { return TMessageStamp{1799048941, 0x0123456789abcdefULL}; };
    // Without an INI file beside the program, settings come from a
    // configuration directory of the test's own.
    App->StartUp(Dir.File("tolvane"), TXdgEnvironment{Dir.File("config"), Dir.Path()});
    // The read marks' file is opened before the test goes on, so no test
    // meets it half made (under a file-size limit of its own, say).
    App->Context().ReadMarks->WaitLoaded();
    QApplication::processEvents();
  }

  void TearDown() override {
    // Windows first, then the records: as at the end of a run.
    App.reset();
  }

  // Closes a child window as its close box does, and lets it go.
  static void CloseChild(QWidget* window) {
    window->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Runs the event loop until `done` holds (a minute at most); whether it does.
  static bool WaitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) QTest::qWait(5);
    return done();
  }

  // Lets the areas being read off the GUI thread finish, and their windows
  // open.
  void WaitForReading() const {
    EXPECT_TRUE(WaitUntil([this] { return !Client().Reading(); })) << "an area is still being read";
  }

  // Lets a zipped packet being unpacked on its worker finish, and its
  // window open (or its problem be told).
  void WaitForUnpacking() const {
    EXPECT_TRUE(WaitUntil([this] { return !Client().Unpacking(); })) << "a packet is still being unpacked";
  }

  // Lets Mark Area Read, running off the GUI thread, finish.
  void WaitForMarking() const {
    EXPECT_TRUE(WaitUntil([this] { return !Client().MarkingRead(); })) << "an area is still being marked read";
  }

  // Lets the saves to folders running off the GUI thread finish.
  void WaitForSaving() const {
    EXPECT_TRUE(WaitUntil([this] { return !Client().Saving(); })) << "articles are still being saved";
  }

  [[nodiscard]] TMainFrame& Frame() const { return App->Frame(); }
  [[nodiscard]] TKESPClient& Client() const { return App->Frame().Client(); }
  [[nodiscard]] QList<QMdiSubWindow*> Children() const { return Client().subWindowList(); }
  // The content of the child window in front as a T, or null. Asked of
  // the current child rather than the active one: the frame itself may be
  // made active late (or, with no window manager, not again) once a dialog
  // over it closes, and the active child is null while it is not.
  template <class T>
  [[nodiscard]] T* Active() const {
    QMdiSubWindow* active = Client().currentSubWindow();
    return active != nullptr ? qobject_cast<T*>(active->widget()) : nullptr;
  }

  TTempDir Dir;
  TScriptedPrompter Prompter;
  TRecordingLauncher Launcher;
  // The launcher the program is given: the recording one unless a fixture
  // points this at another (a real one) before Start().
  TLauncher* AppLauncher = &Launcher;
  TRecordingDesktop Desktop;
  TFakeHelpViewer Help;
  std::unique_ptr<TKESPApp> App;
};

}  // namespace tolvane::test
