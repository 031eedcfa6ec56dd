// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kesp_app.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/frame_state.h"
#include "app/run_directories.h"
#include "platform/help_viewer.h"
#include "platform/prompter.h"
#include "reply/outgoing_messages.h"
#include "reply/reply_packet.h"
#include "reply/sent_folders.h"
#include "store/open/attachment_opening.h"
#include "store/read/read_state.h"
#include "ui/command_ids.h"
#include "ui/hand_over.h"
#include "ui/kesp_client.h"
#include "ui/main_frame.h"
#include "ui/qt_strings.h"
#include "ui/translations.h"
#include "ui/work_progress.h"

namespace tolvane {

TKESPApp::TKESPApp(TPrompter& prompter, TLauncher& launcher, TDesktop& desktop, THelpViewer& help)
    : Context_{Config, Batches, Records, prompter, launcher, desktop, help} {}

TKESPApp::~TKESPApp() {
  // The windows go first, then the marks, whose writer finishes its work.
  Frame_.reset();
  ReadMarks_.reset();
}

TStartUp TKESPApp::StartUp(const std::string& programPath, const TXdgEnvironment& environment) {
  Frame_ = std::make_unique<TMainFrame>(Context_, [this] { return ConfirmExit(); });
  SetIniPath(Config, programPath, environment);
  SetUserDirectories(Config, environment);
  Config.OpenDir = ProcessOpenFolderPath();
  if (const TResult loaded = LoadSettings(Config); loaded.Failed()) {
    const bool refused = loaded.Problem().Kind == TProblemKind::Refused;
    const QString text =
        refused
            ? QCoreApplication::translate("TKESPApp", "A setting was refused; the program starts with its default.\n%1")
            : QCoreApplication::translate("TKESPApp",
                                          "The settings could not be read; the program starts without them.\n%1");
    Context_.Prompter.Show({ToStdString(text.arg(ProblemText(loaded.Problem()))),
                            ToStdString(QCoreApplication::translate("TKESPApp", "Settings")), TIcon::Warning,
                            TButtons::Ok});
  }
  Batches.SetBatchPaths(Config);
  const TResult entered = EnterRunDirectories(Config);
  if (entered.Failed()) {
    Context_.Prompter.Show(
        {ToStdString(QCoreApplication::translate(
                         "TKESPApp",
                         "A directory named in the settings could not be used; the program goes on without "
                         "it.\n%1")
                         .arg(ProblemText(entered.Problem()))),
         ToStdString(QCoreApplication::translate("TKESPApp", "Settings")), TIcon::Warning, TButtons::Ok});
  }
  // The lock alone decides which program is the first for this working
  // directory; a second one writes nothing and hands its command line over.
  HandOverSocket_ = HandOverSocketPath(Config.WorkDir, environment.XdgRuntimeDir);
  if (const TResult locked = Lock_.Take(Config.WorkDir); locked.Failed()) {
    if (locked.Problem().Kind == TProblemKind::Busy) return TStartUp::AlreadyRunning;
    // A working directory that could not be made was told just now.
    if (entered.Ok()) {
      Context_.Prompter.Show(
          {ToStdString(QCoreApplication::translate("TKESPApp",
                                                   "The working directory could not be locked; a second Tolvane "
                                                   "started with it would not be noticed.\n%1")
                           .arg(ProblemText(locked.Problem()))),
           ToStdString(QCoreApplication::translate("TKESPApp", "Settings")), TIcon::Warning, TButtons::Ok});
    }
  } else {
    HandOverServer_ = std::make_unique<THandOverServer>([this](const std::string& path) { OpenHandedOver(path); });
    // Without it a later program says that this one runs, and ends.
    (void)HandOverServer_->Listen(HandOverSocket_);
  }
  if (const std::string packed = PackedOnceNotice(Batches, Config.WorkDir); !packed.empty()) {
    Context_.Prompter.Show({packed, ToStdString(QCoreApplication::translate("TKESPApp", "Outgoing Messages")),
                            TIcon::Warning, TButtons::Ok});
  }
  StartReadMarks();
  if (QAction* readOn = Frame_->Action(kCmReadOnToUnread)) readOn->setChecked(ReadsOnToUnread(Config));
  Frame_->Client().ShowViewChoices();
  Frame_->Client().ShowWaitingCount();
  RestoreFramePlace();
  Frame_->show();
  return TStartUp::Started;
}

void TKESPApp::OpenHandedOver(const std::string& path) {
  if (Frame_->isMinimized()) Frame_->showNormal();
  Frame_->raise();
  Frame_->activateWindow();
  if (!path.empty()) Frame_->Client().OpenPath(path);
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
          Context_.Prompter.Show({ToStdString(QCoreApplication::translate(
                                                  "TKESPApp",
                                                  "Read marks cannot be kept.\n%1\n\nReading goes on; articles are "
                                                  "remembered as read until the program ends.")
                                                  .arg(ProblemText(problem))),
                                  ToStdString(QCoreApplication::translate("TKESPApp", "Read Marks")), TIcon::Warning,
                                  TButtons::Ok});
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
QString SetAsideNote(const TReplyPacketReport& report) {
  QString note;
  if (!report.KeptArchive.empty()) {
    note += "\n\n" + QCoreApplication::translate("TKESPApp", "The earlier reply packet was kept as %1.")
                         .arg(PathToQString(report.KeptArchive));
  }
  for (const TProblemText& mended : report.Mended) note += "\n\n" + Translated(mended);
  if (!report.SentFolder.empty()) {
    note += "\n\n" + QCoreApplication::translate("TKESPApp",
                                                 "The packed messages were moved to %1, so the next run starts with "
                                                 "empty batches (File > Outgoing Messages can send them again).")
                         .arg(PathToQString(report.SentFolder));
  }
  if (report.NotMoved) {
    note += "\n\n" + QCoreApplication::translate("TKESPApp",
                                                 "The packed messages could not be moved aside and are still in the "
                                                 "batches:\n%1\nThe next start will remind you that they were packed "
                                                 "once; delete them in File > Outgoing Messages once the packet has "
                                                 "gone out.")
                         .arg(ProblemText(*report.NotMoved));
  }
  if (report.NotPruned) note += "\n\n" + ProblemText(*report.NotPruned);
  return note;
}

}  // namespace

TResult TKESPApp::PackReplies(TReplyPacketReport& report) {
  const QScopedValueRollback packing(PackingReplies_, true);
  TCancelFlag cancel;
  QFutureWatcher<TResult> watcher;
  QEventLoop loop;
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(QtConcurrent::run(
      [&] { return BuildReplyPacket(Batches, Config, Context_.Launcher, CompressBound, report, &cancel); }));
  // A packer is usually done within a moment, which passes without the
  // user's input (held back, not lost: nothing may write a batch while it
  // is packed) and without a dialog that would only flash; after it, the
  // modal progress dialog holds input off instead and offers Cancel.
  QTimer::singleShot(TWorkProgress::kDelay, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!watcher.isFinished()) {
    const TWorkProgress progress(
        Frame_.get(), QCoreApplication::translate("TKESPApp", "Create Reply Packet"),
        QCoreApplication::translate("TKESPApp", "Waiting for the compress command to make the reply packet..."),
        [] {
          return std::pair<std::uint64_t, std::uint64_t>{0, 0};
        },
        [&cancel] { cancel.Cancel(); }, std::chrono::milliseconds(0));
    loop.exec();
  }
  return watcher.result();
}

bool TKESPApp::ConfirmExit() {
  // Asked again (the frame's close box) while the packet is made: it stays.
  if (PackingReplies_) return false;
  // Asked whenever a batch holds a message, whichever run wrote it.
  if (BatchesHoldMessages(Batches)) {
    const std::string caption = ToStdString(QCoreApplication::translate("TKESPApp", "Create Reply Packet"));
    const TAnswer answer = Context_.Prompter.Show(
        {ToStdString(QCoreApplication::translate("TKESPApp", "Do you want to save replies to reply packet?")), caption,
         TIcon::Question, TButtons::YesNoCancel});
    if (answer == TAnswer::Cancel) return false;
    if (answer == TAnswer::Yes) {
      TReplyPacketReport report;
      const TResult built = PackReplies(report);
      if (built.Failed()) {
        // Said only when it is so: a command may have moved them (zip -m).
        const bool kept = BatchesHoldMessages(Batches);
        const QString where =
            kept ? QCoreApplication::translate("TKESPApp", "Your replies are kept in the batches.")
                 : QCoreApplication::translate("TKESPApp",
                                               "The batches %1 and %2 no longer hold your replies (the command may "
                                               "have moved them). Look for them before you leave.")
                       .arg(PathToQString(Batches.NewsBatch), PathToQString(Batches.MailBatch));
        const bool cancelled = built.Problem().Kind == TProblemKind::Cancelled;
        const QString text =
            cancelled ? QCoreApplication::translate("TKESPApp",
                                                    "The reply packet was not made:\n%1%2\n\n%3 To leave without a "
                                                    "reply packet, choose Exit and answer No.")
                      : QCoreApplication::translate("TKESPApp",
                                                    "The reply packet could not be built:\n%1%2\n\n%3 Mend the cause "
                                                    "(the settings are in Preferences) and choose Exit again, or "
                                                    "answer No to leave without a reply packet.");
        Context_.Prompter.Show({ToStdString(text.arg(ProblemText(built.Problem()), SetAsideNote(report), where)),
                                caption, cancelled ? TIcon::Warning : TIcon::Error, TButtons::Ok});
        return false;
      }
      Context_.Prompter.Show({ToStdString(QCoreApplication::translate("TKESPApp", "The reply packet is %1.%2")
                                              .arg(PathToQString(report.Archive), SetAsideNote(report))),
                              caption, report.NotMoved ? TIcon::Warning : TIcon::Information, TButtons::Ok});
    }
  }
  Context_.Help.Close(std::string(kHelpFileName));
  // Whatever the answer, the display file goes: it only ever holds a copy.
  std::error_code ignored;
  std::filesystem::remove(DisplayFilePath(Config), ignored);
  // Attachments opened are copies too; the programs showing them have
  // read them by now or hold them open.
  EmptyOpenFolder(Config.OpenDir);
  SaveFramePlace();
  Frame_->Client().SaveRecentPackets();
  return true;
}

void TKESPApp::RestoreFramePlace() {
  SavedGeometry_ = LoadFrameGeometry(FrameStatePath(Config));
  // A damaged value is not used: the frame opens where it would without one.
  if (!SavedGeometry_.empty() &&
      Frame_->restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(SavedGeometry_)))) {
    return;
  }
  // A first start: two thirds of the screen's room, in the middle of it, in
  // the screen's own (scaled) pixels.
  if (const QScreen* screen = Frame_->screen()) {
    const QRect room = screen->availableGeometry();
    const QSize size = room.size() * 2 / 3;
    Frame_->resize(size);
    Frame_->move(room.center() - QPoint(size.width() / 2, size.height() / 2));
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
