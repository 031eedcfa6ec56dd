// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the run-wide records, the seams, the main frame,
// start-up and the question asked before the program closes.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <QAction>
#include <QObject>

#include "app/settings.h"
#include "app/work_dir_lock.h"
#include "packet/area_records.h"
#include "reply/batch.h"
#include "reply/reply_packet.h"
#include "ui/app_context.h"

namespace tolvane {

class THandOverServer;
class TMainFrame;
class TReadState;

// How a start ended: the frame is up, or another program runs with the
// same working directory (the frame is not shown, and nothing was written:
// the caller hands the command line over and ends).
enum class TStartUp { Started, AlreadyRunning };

class TKESPApp {
 public:
  TKESPApp(TPrompter& prompter, TLauncher& launcher, TDesktop& desktop, THelpViewer& help);
  ~TKESPApp();
  TKESPApp(const TKESPApp&) = delete;
  TKESPApp& operator=(const TKESPApp&) = delete;

  // Makes the frame, loads the settings from the INI file beside
  // `programPath` (or, without one, from the user's configuration
  // directory that `environment` names; the data directory for the default
  // working and reply directories comes from there too), sets the batch
  // paths, changes to the start-up directory, makes the working and reply
  // directories, takes the working directory's lock and listens for later
  // programs' command lines, and shows the frame.
  TStartUp StartUp(const std::string& programPath, const TXdgEnvironment& environment = ProcessXdgEnvironment());

  // Where the program that holds the working directory's lock listens.
  [[nodiscard]] const std::string& HandOverSocket() const { return HandOverSocket_; }
  // What a later program handed over: the frame comes to the front and
  // opens `path` (nothing more for "").
  void OpenHandedOver(const std::string& path);

  // Asked whenever the frame is about to close: after replies were
  // finished, whether to build the reply packet first (Yes), close without
  // it (No) or stay (Cancel). Yes waits for the compress command (at most
  // CompressBound) with the window alive, behind a progress dialog whose
  // Cancel stops the wait. A packet that cannot be built, a command still
  // running at the bound and a cancelled wait are reported and keep the
  // program open, so the cause can be mended; the command is left running
  // and the batches stay as they are, so nothing is lost and Exit makes the
  // packet anew. An earlier packet kept aside is told. When the program closes, the display file is removed and the
  // frame's place is kept for the next start.
  [[nodiscard]] bool ConfirmExit();

  [[nodiscard]] TMainFrame& Frame() const { return *Frame_; }
  [[nodiscard]] TAppContext& Context() { return Context_; }

  Settings Config;
  TBatchInfo Batches;
  // How long the exit flow waits for the compress command; tests shorten it.
  std::chrono::milliseconds CompressBound = kCompressBound;
  // Declared before the frame: every record outlives every window.
  TAreaRecords Records;

 private:
  // The frame's place, size and maximized state from the state file, and
  // back into it when they changed.
  void RestoreFramePlace();
  void SaveFramePlace();

  // Opens the read marks; what they tell comes to the GUI thread.
  void StartReadMarks();

  // BuildReplyPacket on a worker while this thread goes on handling events.
  TResult PackReplies(TReplyPacketReport& report);

  TAppContext Context_;
  std::string SavedGeometry_;
  TWorkDirLock Lock_;
  std::string HandOverSocket_;
  std::unique_ptr<THandOverServer> HandOverServer_;
  // Hears the read marks' writer on the GUI thread; it outlives the marks.
  std::unique_ptr<QObject> MarksListener_;
  // Outlives every window, which may mark articles until it closes.
  std::unique_ptr<TReadState> ReadMarks_;
  std::unique_ptr<TMainFrame> Frame_;
  bool PackingReplies_ = false;
};

}  // namespace tolvane
