// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kesp_app.h"

#include <filesystem>
#include <system_error>

#include "app/frame_state.h"
#include "app/run_directories.h"
#include "platform/help_viewer.h"
#include "platform/prompter.h"
#include "reply/reply_packet.h"
#include "ui/main_frame.h"
#include "ui/wait_cursor.h"

namespace tolvane {

TKESPApp::TKESPApp(TPrompter& prompter, TLauncher& launcher, THelpViewer& help)
    : Context_{Config, Batches, Records, prompter, launcher, help} {}

TKESPApp::~TKESPApp() = default;

void TKESPApp::StartUp(const std::string& programPath, const TXdgEnvironment& environment) {
  Frame_ = std::make_unique<TMainFrame>(Context_, [this] { return ConfirmExit(); });
  SetIniPath(Config, programPath, environment);
  SetUserDirectories(Config, environment);
  if (const TResult loaded = LoadSettings(Config); loaded.Failed()) {
    Context_.Prompter.Show(
        {"The settings could not be read; the program starts without them.\n" + loaded.Problem().Describe(), "Settings",
         TIcon::Warning, TButtons::Ok});
  }
  Batches.SetBatchPaths(Config);
  if (const TResult entered = EnterRunDirectories(Config); entered.Failed()) {
    Context_.Prompter.Show({"A directory named in the settings could not be used; the program goes on without it.\n" +
                                entered.Problem().Describe(),
                            "Settings", TIcon::Warning, TButtons::Ok});
  }
  RestoreFramePlace();
  Frame_->show();
}

namespace {

// What building the packet moved aside, for the exit flow's messages:
// where an earlier reply packet went, and cut messages taken off a batch.
std::string SetAsideNote(const TReplyPacketReport& report) {
  std::string note;
  if (!report.KeptArchive.empty()) note += "\n\nThe earlier reply packet was kept as " + report.KeptArchive + ".";
  for (const std::string& mended : report.Mended) note += "\n\n" + mended;
  return note;
}

}  // namespace

bool TKESPApp::ConfirmExit() {
  if (Batches.NewsCount != 0 || Batches.MailCount != 0) {
    const TAnswer answer = Context_.Prompter.Show({"Do you want to save replies to reply packet?",
                                                   "Create Reply Packet", TIcon::Question, TButtons::YesNoCancel});
    if (answer == TAnswer::Cancel) return false;
    if (answer == TAnswer::Yes) {
      TReplyPacketReport report;
      TResult built;
      {
        const TWaitCursor waiting;  // the compress command is waited for
        built = BuildReplyPacket(Batches, Config, Context_.Launcher, CompressBound, report);
      }
      if (built.Failed()) {
        Context_.Prompter.Show({"The reply packet could not be built:\n" + built.Problem().Describe() +
                                    SetAsideNote(report) +
                                    "\n\nYour replies are kept in the batches. Mend the cause (the settings are "
                                    "in Preferences) and choose Exit again, or answer No to leave without "
                                    "a reply packet.",
                                "Create Reply Packet", TIcon::Error, TButtons::Ok});
        return false;
      }
      if (const std::string note = SetAsideNote(report); !note.empty()) {
        Context_.Prompter.Show({"The reply packet is " + report.Archive + "." + note, "Create Reply Packet",
                                TIcon::Information, TButtons::Ok});
      }
    }
  }
  Context_.Help.Close(std::string(kHelpFileName));
  // Whatever the answer, the display file goes: it only ever holds a copy.
  std::error_code ignored;
  std::filesystem::remove(DisplayFilePath(Config), ignored);
  SaveFramePlace();
  return true;
}

void TKESPApp::RestoreFramePlace() {
  SavedGeometry_ = LoadFrameGeometry(FrameStatePath(Config));
  // A damaged value is not used: the frame opens where it would without one.
  if (!SavedGeometry_.empty()) {
    (void)Frame_->restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(SavedGeometry_)));
  }
}

void TKESPApp::SaveFramePlace() {
  const std::string geometry = Frame_->saveGeometry().toBase64().toStdString();
  if (geometry == SavedGeometry_) return;
  // Not worth keeping the program open for: the next start places the
  // frame as a first one does.
  if (SaveFrameGeometry(FrameStatePath(Config), geometry).Ok()) SavedGeometry_ = geometry;
}

}  // namespace tolvane
