// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kesp_app.h"

#include <filesystem>
#include <system_error>

#include "app/frame_state.h"
#include "app/run_directories.h"
#include "platform/help_viewer.h"
#include "platform/prompter.h"
#include "reply/outgoing_messages.h"
#include "reply/reply_packet.h"
#include "reply/sent_folders.h"
#include "store/read/read_state.h"
#include "ui/command_ids.h"
#include "ui/kesp_client.h"
#include "ui/main_frame.h"
#include "ui/wait_cursor.h"

namespace tolvane {

TKESPApp::TKESPApp(TPrompter& prompter, TLauncher& launcher, THelpViewer& help)
    : Context_{Config, Batches, Records, prompter, launcher, help} {}

TKESPApp::~TKESPApp() {
  // The windows go first, then the marks, whose writer finishes its work.
  Frame_.reset();
  ReadMarks_.reset();
}

void TKESPApp::StartUp(const std::string& programPath, const TXdgEnvironment& environment) {
  Frame_ = std::make_unique<TMainFrame>(Context_, [this] { return ConfirmExit(); });
  SetIniPath(Config, programPath, environment);
  SetUserDirectories(Config, environment);
  if (const TResult loaded = LoadSettings(Config); loaded.Failed()) {
    const bool refused = loaded.Problem().Kind == TProblemKind::Refused;
    Context_.Prompter.Show(
        {std::string(refused ? "A setting was refused; the program starts with its default.\n"
                             : "The settings could not be read; the program starts without them.\n") +
             loaded.Problem().Describe(),
         "Settings", TIcon::Warning, TButtons::Ok});
  }
  Batches.SetBatchPaths(Config);
  if (const TResult entered = EnterRunDirectories(Config); entered.Failed()) {
    Context_.Prompter.Show({"A directory named in the settings could not be used; the program goes on without it.\n" +
                                entered.Problem().Describe(),
                            "Settings", TIcon::Warning, TButtons::Ok});
  }
  if (const std::string packed = PackedOnceNotice(Batches, Config.WorkDir); !packed.empty()) {
    Context_.Prompter.Show({packed, "Outgoing Messages", TIcon::Warning, TButtons::Ok});
  }
  StartReadMarks();
  if (QAction* readOn = Frame_->Action(kCmReadOnToUnread)) readOn->setChecked(ReadsOnToUnread(Config));
  Frame_->Client().ShowViewChoices();
  RestoreFramePlace();
  Frame_->show();
}

void TKESPApp::StartReadMarks() {
  MarksListener_ = std::make_unique<QObject>();
  QObject* listener = MarksListener_.get();
  TReadStateOptions options;
  options.Path = ReadStatePath(Config.StateDir);
  options.KeepDays = KeepReadMarkDays(Config);
  // Both are heard on the writer's thread, and handed to the GUI thread.
  options.Told = [this, listener](const TProblem& problem) {
    QMetaObject::invokeMethod(
        listener,
        [this, problem] {
          Context_.Prompter.Show({"Read marks cannot be kept.\n" + problem.Describe() +
                                      "\n\nReading goes on; articles are remembered as read until the program ends.",
                                  "Read Marks", TIcon::Warning, TButtons::Ok});
        },
        Qt::QueuedConnection);
  };
  options.Loaded = [this, listener] {
    QMetaObject::invokeMethod(
        listener,
        [this] {
          if (Frame_) Frame_->Client().ReadMarksChanged();
        },
        Qt::QueuedConnection);
  };
  ReadMarks_ = std::make_unique<TReadState>(std::move(options));
  Context_.ReadMarks = ReadMarks_.get();
}

namespace {

// What building the packet moved aside, for the exit flow's messages:
// where an earlier reply packet went, cut messages taken off a batch, and
// where the packed batches went (or why they stayed).
std::string SetAsideNote(const TReplyPacketReport& report) {
  std::string note;
  if (!report.KeptArchive.empty()) note += "\n\nThe earlier reply packet was kept as " + report.KeptArchive + ".";
  for (const std::string& mended : report.Mended) note += "\n\n" + mended;
  if (!report.SentFolder.empty()) {
    note += "\n\nThe packed messages were moved to " + report.SentFolder +
            ", so the next run starts with empty batches (File > Outgoing Messages can send them again).";
  }
  if (report.NotMoved) {
    note += "\n\nThe packed messages could not be moved aside and are still in the batches:\n" +
            report.NotMoved->Describe() +
            "\nThe next start will remind you that they were packed once; delete them in File > Outgoing "
            "Messages once the packet has gone out.";
  }
  if (report.NotPruned) note += "\n\n" + report.NotPruned->Describe();
  return note;
}

}  // namespace

bool TKESPApp::ConfirmExit() {
  // Asked whenever a batch holds a message, whichever run wrote it.
  if (BatchesHoldMessages(Batches)) {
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
        // Said only when it is so: a command may have moved them (zip -m).
        const bool kept = BatchesHoldMessages(Batches);
        Context_.Prompter.Show({"The reply packet could not be built:\n" + built.Problem().Describe() +
                                    SetAsideNote(report) +
                                    (kept ? "\n\nYour replies are kept in the batches."
                                          : "\n\nThe batches " + Batches.NewsBatch + " and " + Batches.MailBatch +
                                                " no longer hold your replies (the command may have moved them)." +
                                                " Look for them before you leave.") +
                                    " Mend the cause (the settings are "
                                    "in Preferences) and choose Exit again, or answer No to leave without "
                                    "a reply packet.",
                                "Create Reply Packet", TIcon::Error, TButtons::Ok});
        return false;
      }
      Context_.Prompter.Show({"The reply packet is " + report.Archive + "." + SetAsideNote(report),
                              "Create Reply Packet", report.NotMoved ? TIcon::Warning : TIcon::Information,
                              TButtons::Ok});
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
