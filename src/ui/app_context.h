// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the program works with, owned by the application
// object and handed to the windows by reference: the run-wide records and
// the seams to the desktop.
#pragma once

#include <functional>
#include <string>

namespace tolvane {

struct Settings;
struct TBatchInfo;
class TAreaRecords;
class TPrompter;
class TLauncher;
class TDesktop;
class THelpViewer;
class TReadState;

struct TAppContext {
  Settings& Config;
  TBatchInfo& Batches;
  TAreaRecords& Records;
  TPrompter& Prompter;
  TLauncher& Launcher;
  TDesktop& Desktop;
  THelpViewer& Help;
  // The read marks of the run; null before start-up.
  TReadState* ReadMarks = nullptr;
  // Says what a command did in the frame's status bar, for a few seconds,
  // and counts the messages waiting in the batches again; set by the
  // client, nothing before it is made.
  std::function<void(const std::string&)> ShowStatus = [](const std::string&) {};
  // Whether the run has said that an address for From can be set.
  bool ToldOfAddress = false;
};

}  // namespace tolvane
