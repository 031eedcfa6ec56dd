// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the program works with, owned by the application
// object and handed to the windows by reference: the run-wide records and
// the seams to the desktop.
#pragma once

namespace tolvane {

struct Settings;
struct TBatchInfo;
class TAreaRecords;
class TPrompter;
class TLauncher;
class THelpViewer;
class TReadState;

struct TAppContext {
  Settings& Config;
  TBatchInfo& Batches;
  TAreaRecords& Records;
  TPrompter& Prompter;
  TLauncher& Launcher;
  THelpViewer& Help;
  // The read marks of the run; null before start-up.
  TReadState* ReadMarks = nullptr;
};

}  // namespace tolvane
