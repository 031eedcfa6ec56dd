// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/kesp_client.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/frame_state.h"
#include "app/last_folders.h"
#include "app/settings.h"
#include "common/paths.h"
#include "packet/area_records.h"
#include "packet/areas_report.h"
#include "packet/packet_notice.h"
#include "packet/packet_path.h"
#include "packet/zipped_packet.h"
#include "platform/help_viewer.h"
#include "platform/prompter.h"
#include "reply/outgoing_messages.h"
#include "store/article_search.h"
#include "store/group.h"
#include "store/read/area_marks.h"
#include "store/text/links.h"
#include "ui/area_loader.h"
#include "ui/area_marker.h"
#include "ui/article_window.h"
#include "ui/child_window.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/folder_save.h"
#include "ui/group_window.h"
#include "ui/menu_builder.h"
#include "ui/modal_dialog.h"
#include "ui/notice_window.h"
#include "ui/options_dialog.h"
#include "ui/outgoing_window.h"
#include "ui/packet_unpacker.h"
#include "ui/packet_window.h"
#include "ui/qt_strings.h"
#include "ui/resources.h"
#include "ui/search_results_window.h"
#include "ui/translations.h"
#include "ui/wait_cursor.h"
#include "ui/work_progress.h"

namespace tolvane {
namespace {

// The smallest size a new child window starts at.
constexpr QSize kMinimumChild(480, 320);
// How far apart new child windows start, and after how many they start over.
constexpr int kCascadeOffset = 24;
// AddChild counts in these steps: eight windows start at offsets 0, 24 and so on up to 168 pixels,
// and the ninth is back in the corner. Cascade does not use this limit; it starts over by the room
// left.
constexpr int kCascadeSteps = 8;

// Shared by the dialogs that open a folder and that save to one, so both offer the same files. The
// first entry is the mailbox pattern.
const std::vector<TFileFilter> kFolderFilters = {{"Mailbox Folder Files (*.MBX)", "*.MBX"}, {"All Files (*.*)", "*.*"}};

}  // namespace

TKESPClient::TKESPClient(TAppContext& context, QWidget* parent) : QMdiArea(parent), Context_(context) {
  // Child windows that lie partly outside the client can be scrolled to.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Closing a window goes back to the one the user came from (an article
  // window to its group window), not to the one made before it.
  setActivationOrder(QMdiArea::ActivationHistoryOrder);
  // Code that has just the context reaches the status bar through this callback. It holds a plain
  // pointer to this client, so it may be called only while the client exists.
  Context_.ShowStatus = [this](const std::string& text) { ShowStatus(text); };
  connect(&MarkingShown_, &QTimer::timeout, this, &TKESPClient::ShowMarking);
  // Another running copy may have marked articles meanwhile: its marks are
  // taken in when a window opens or comes forward, or the program does.
  const auto refreshMarks = [this] {
    // The marks are looked up in the context at each call rather than captured, so marks that are
    // set after this constructor has run are still found, and a null pointer simply skips the
    // refresh.
    if (Context_.ReadMarks != nullptr) Context_.ReadMarks->Refresh();
  };
  connect(this, &QMdiArea::subWindowActivated, this, [refreshMarks](QMdiSubWindow* frame) {
    // Qt also sends this signal with null, when no child window is active any more; nothing came
    // forward then, so there is nothing to refresh for.
    if (frame != nullptr) refreshMarks();
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [refreshMarks](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) refreshMarks();
  });
}

// An area still in MarkWhenRead_ was asked to be marked read, but the end of its reading has not
// been handled. That request is carried out here: wait for the loader, then mark in this thread
// through the namespace's function, not the member of the same name, which would start a marker
// and show messages. The read marks must therefore outlive the client.
TKESPClient::~TKESPClient() {
  TReadState* marks = Context_.ReadMarks;
  if (marks == nullptr) return;
  for (const TGroup* area : MarkWhenRead_) {
    if (TAreaLoader* loader = LoaderOf(*area)) loader->Wait();
    if (!area->Loaded() || area->Refusal()) continue;  // cancelled, or not to be read
    // No one is left to tell of an article that could not be read.
    [[maybe_unused]] const TResult marked = tolvane::MarkAreaRead(*area, *marks);
  }
}

// The order matters. The active window's maximized state is taken before the new frame is added.
// The frame gets its normal size and place before it is shown, so a maximized one has something
// sensible to be restored to. SetupWindow runs before the window is visible, and activation comes
// last.
void TKESPClient::AddChild(TChildWindow* window) {
  const QMdiSubWindow* active = activeSubWindow();
  const bool maximized = active != nullptr && active->isMaximized();
  QMdiSubWindow* frame = addSubWindow(window);
  frame->setWindowTitle(window->windowTitle());
  connect(window, &QWidget::windowTitleChanged, frame, &QWidget::setWindowTitle);
  // The windows place their controls themselves and have no size of their
  // own. Each new one a step down and right of the last, as in a cascade.
  frame->resize(NewChildSize());
  // The list already holds the new frame, hence the minus one: the first window gets step 0, the
  // third step 2 and so 48,48, and the ninth (9 - 1) % 8 = 0, the corner again.
  const int step = (static_cast<int>(subWindowList().size()) - 1) % kCascadeSteps;
  frame->move(step * kCascadeOffset, step * kCascadeOffset);
  // Ctrl+W is the frame's Close item; on its frame's own menu as well it
  // would be ambiguous and close nothing.
  if (QMenu* menu = frame->systemMenu()) {
    for (QAction* action : menu->actions()) {
      QList<QKeySequence> keys = action->shortcuts();
      keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W));
      action->setShortcuts(keys);
    }
  }
  window->SetupWindow();
  if (maximized) {
    frame->showMaximized();
  } else {
    frame->show();
  }
  setActiveSubWindow(frame);
}

// Two thirds of the visible client, but not below the minimum: a 1200x900 client gives 800x600,
// while a 600x400 one would give 400x266 and so gets 480x320. The result can be larger than a
// small client, which the scroll bars then allow for.
QSize TKESPClient::NewChildSize() const {
  const QSize area = viewport()->size();
  return {std::max(kMinimumChild.width(), area.width() * 2 / 3),
          std::max(kMinimumChild.height(), area.height() * 2 / 3)};
}

void TKESPClient::Cascade() {
  // The child windows have no size hint, so the toolkit's own cascade
  // would shrink them to their title bars.
  const QSize least = NewChildSize();
  const QSize room = viewport()->size();
  int step = 0;
  // Stacking order runs from the bottom window to the top one, so raising each in turn leaves the
  // windows stacked as they were, with the front one last and furthest along the cascade.
  for (QMdiSubWindow* frame : subWindowList(QMdiArea::StackingOrder)) {
    if (frame->isMinimized() || frame->isHidden()) continue;
    if (frame->isMaximized()) frame->showNormal();
    // Windows that are larger than the starting size keep their size; smaller ones grow to it. In
    // a 1200x900 client with 800x600 windows, step 12 still fits (288 + 600 = 888), step 13 does
    // not (312 + 600 = 912), so the fourteenth window goes back to the corner.
    const QSize size = frame->size().expandedTo(least);
    QPoint at(step * kCascadeOffset, step * kCascadeOffset);
    // Start over at the top-left before a window would run off the client.
    if (step > 0 && (at.x() + size.width() > room.width() || at.y() + size.height() > room.height())) {
      step = 0;
      at = QPoint(0, 0);
    }
    frame->setGeometry(QRect(at, size));
    frame->raise();
    ++step;
  }
}

// Takes one of three ways: an open window comes forward; a small file is read here and its window
// opens before this returns; a large one is read by a loader and its window opens when that
// finishes. A caller can't count on a window being there on return and has to ask GroupWindowOf.
void TKESPClient::ShowArea(TGroup& area) {
  if (TGroupWindow* open = GroupWindowOf(area); open != nullptr && open->SubWindow() != nullptr) {
    setActiveSubWindow(open->SubWindow());
    open->setFocus();
    return;
  }
  TAreaLoader* loader = LoaderOf(area);
  // A loader may already be at work here for the background reading or for marking. The area
  // belongs to that worker until it ends, so the index is neither checked nor opened in this
  // thread; the window just waits for the same loader.
  if (loader == nullptr) {
    // Opened again after its windows closed, an area whose message file
    // changed is indexed again.
    area.ForgetIndexIfChanged();
    if (!TAreaLoader::WorthAThread(area)) {
      TResult loaded = area.OpenArticles();
      // Read in the background, the area tells its problem now.
      if (const auto met = BackgroundProblems_.find(&area); met != BackgroundProblems_.end()) {
        // The background reading kept its failure without showing it. If opening now succeeds with
        // the area loaded, the kept problem takes the place of the good result so that
        // OpenGroupWindow reports it; a new failure is reported as it is. Erasing the entry means
        // it is told once.
        if (loaded.Ok() && area.Loaded()) loaded = met->second;
        BackgroundProblems_.erase(met);
      }
      OpenGroupWindow(area, loaded);
      return;
    }
    // Its articles are seen and counted on the worker too.
    loader = &IndexArea(area, Context_.ReadMarks);
  }
  // Being read already for a window: that window opens when it is read.
  if (!WindowsToOpen_.insert(&area).second) return;
  // The progress window polls the loader through plain pointers. It is deleted in the Finished
  // handler below, while the loader is merely marked for later deletion, so it does not poll a
  // loader that is gone.
  auto* progress = new TWorkProgress(
      this, ToQString(area.Name), tr("Reading %1...").arg(ToQString(area.Name)),
      [loader] {
        return std::pair{loader->BytesRead(), loader->FileSize()};
      },
      [loader] { loader->Cancel(); }, ProgressDelay_);
  connect(loader, &TAreaLoader::Finished, progress, [this, loader, progress] {
    delete progress;
    // IndexArea's own handler was connected earlier and has already run, so LoaderOf gives null
    // for this area by now and the new window may use it. The loader object itself still exists,
    // which the calls below need.
    WindowsToOpen_.erase(&loader->Area());
    // A cancelled area stays unread and opens no window.
    if (!loader->Cancelled()) OpenGroupWindow(loader->Area(), loader->Result(), loader->Unread());
  });
}

// Keeps to one loader per area: if one is running it is returned, and `counting` is then ignored,
// as that loader was started with its own. The reference stays good until the loader's Finished
// has been handled, so callers connect to it at once and do not keep it.
TAreaLoader& TKESPClient::IndexArea(TGroup& area, TReadState* counting) {
  if (TAreaLoader* running = LoaderOf(area)) return *running;
  auto* loader = new TAreaLoader(area, counting, this);
  Loaders_[&area] = loader;
  // Connected first, so whoever listens after hears of the end while the
  // loader (and its hold on the index) is still there.
  connect(loader, &TAreaLoader::Finished, this, [this, loader] {
    // The entry goes only if it still names this loader, so a late signal can't remove the entry
    // of another loader for the same area.
    if (const auto found = Loaders_.find(&loader->Area()); found != Loaders_.end() && found->second == loader) {
      Loaders_.erase(found);
    }
    loader->deleteLater();
  });
  return *loader;
}

// Null means that no worker is reading the area. The other methods take this as their leave to
// open, mark or search it in this thread, so an entry must not be dropped before its loader has
// ended.
TAreaLoader* TKESPClient::LoaderOf(const TGroup& area) const {
  const auto found = Loaders_.find(&area);
  return found != Loaders_.end() ? found->second.data() : nullptr;
}

// The window is entered in GroupWindows_ before AddChild shows and activates it, so anything that
// runs meanwhile finds it there. `counted` is empty when the area was read in this thread. A
// failed load still gets its window, and the problem is told after that window is up.
void TKESPClient::OpenGroupWindow(TGroup& area, const TResult& loaded, std::optional<TUnreadCount> counted) {
  auto* window = new TGroupWindow(*this, area, counted);
  GroupWindows_[&area] = window;
  // A closed window gives up its place at once, so opening the area again
  // makes a new window even before the closed one is gone.
  connect(window, &TChildWindow::Closed, this, [this, window, key = &area] {
    // By the time an old window reports its closing, a newer one may stand under the same area.
    // The comparison keeps the newer one's entry.
    if (const auto found = GroupWindows_.find(key); found != GroupWindows_.end() && found->second == window) {
      GroupWindows_.erase(found);
    }
  });
  AddChild(window);
  if (loaded.Failed()) TGroupWindow::ReportLoadProblem(Context_.Prompter, area, loaded);
}

TGroupWindow* TKESPClient::GroupWindowOf(const TGroup& area) const {
  const auto found = GroupWindows_.find(&area);
  return found != GroupWindows_.end() ? found->second.data() : nullptr;
}

// Gives the chosen path, or an empty string both when the user cancels and when the dialog fails.
// The failure has been shown by then, so callers need only test for empty and return quietly.
std::string TKESPClient::ChooseFile(const TFileRequest& request) {
  const TFileChoice choice = Context_.Prompter.ChooseFile(request);
  if (choice.Chosen) return choice.Path;
  if (choice.ErrorCode != 0) {
    Context_.Prompter.Show(
        {"GetOpenFileName returned Error #" + std::to_string(choice.ErrorCode), "WARNING", TIcon::Error, TButtons::Ok});
  }
  return {};
}

// On false `path` has been overwritten with an empty string. The folder's directory is remembered
// as soon as it is chosen, whether or not the save then succeeds, and under a use of its own, so
// saving and opening start in separate places. Failing to remember it is ignored.
bool TKESPClient::ChooseSaveFolder(std::string& path) {
  TFileRequest request{true, ToStdString(tr("Save To Folder")), kFolderFilters, "", "MBX"};
  const std::string state = FrameStatePath(Context_.Config);
  request.Folder = StartFolder(state, kSaveFolderUse);
  path = ChooseFile(request);
  if (path.empty()) return false;
  (void)RememberFolder(state, kSaveFolderUse, DirectoryPart(path));
  return true;
}

void TKESPClient::SaveArticles(TGroup& area, const std::vector<std::size_t>& positions) {
  std::string folder;
  if (!ChooseSaveFolder(folder)) return;
  if (positions.empty()) return;
  // The folder's lock and the entries are seen to on a worker thread.
  auto* save = new TFolderSave(area, folder, positions, this);
  // Goes up for each save started and down in its Finished handler, which runs for cancelled and
  // failed saves too, so the two must stay paired. Several saves can be under way at once.
  ++Saving_;
  auto* progress = new TWorkProgress(
      this, ToQString(area.Name), tr("Saving to %1...").arg(PathToQString(folder)),
      [save] {
        return std::pair<std::uint64_t, std::uint64_t>{save->Saved(), save->Selected()};
      },
      [save] { save->Cancel(); }, ProgressDelay_);
  connect(save, &TFolderSave::Finished, this, [this, save, progress] {
    delete progress;
    --Saving_;
    // deleteLater does not delete at once, so the outcome, path and area can still be read from
    // the save below. A plain delete here would also destroy the object while it is sending the
    // signal.
    save->deleteLater();
    const TSaveOutcome outcome = save->Outcome();
    // Three endings: a failure gets a message box, a completed save a status line with its count,
    // and a cancelled save that did not fail says nothing, as the user asked for it.
    if (outcome.Result.Failed()) {
      Context_.Prompter.Show(
          {ToStdString(tr("The article could not be saved to %1.\n%2")
                           .arg(PathToQString(save->FolderPath()), ProblemText(outcome.Result.Problem()))),
           save->Area().Name, TIcon::Error, TButtons::Ok});
    } else if (!outcome.Cancelled) {
      const QString name = PathToQString(FileNamePart(save->FolderPath()));
      ShowStatus(ToStdString(outcome.Saved == 1 ? tr("1 article saved to %1").arg(name)
                                                : tr("%1 articles saved to %2").arg(outcome.Saved).arg(name)));
    }
  });
}

// With `again` the last text is used without asking, unless there is none yet; then the dialog
// comes up as for a first search. When the user cancels or leaves the field empty, false is
// returned and both `text` and the remembered text stay as they were.
bool TKESPClient::FindText(bool again, std::string& text) {
  if (!again || FindText_.empty()) {
    TModalDialog<QDialog> dialog(this);
    BuildDialog(*dialog, kFindTemplate);
    auto* field = FindControl<QLineEdit>(dialog.Get(), kIdFindText);
    field->setText(ToQString(FindText_));
    field->selectAll();
    if (dialog.Exec() != QDialog::Accepted || field->text().isEmpty()) return false;
    FindText_ = ToStdString(field->text());
  }
  text = FindText_;
  return true;
}

// The queue holds pointers to the packet's own area records, so those must stay where they are
// while queued; StopBackgroundReading takes them out when the packet's window closes. Areas
// already read or refused are left out. One that a loader is reading is queued all the same and
// dropped when its turn comes.
void TKESPClient::IndexPacketInBackground(TAreasFile& packet) {
  for (TGroup& area : packet.Areas) {
    if (!area.Loaded() && !area.Refusal()) BackgroundQueue_.push_back(&area);
  }
  PumpBackgroundReading();
}

// Reads the queue from the front: large files go to loaders, at most one per processor thread, and
// small ones are read here. It is called again by a zero timer, by each background loader as it
// ends and after a search, so it must be able to start at any state of the queue.
void TKESPClient::PumpBackgroundReading() {
  PumpScheduled_ = false;
  // A search reads the areas on workers meanwhile; reading goes on after it.
  if (Searching_) return;
  // Small files take a millisecond or two each: read here, a slice at a
  // time, so the windows answer between slices.
  constexpr auto kSlice = std::chrono::milliseconds(10);
  const auto start = std::chrono::steady_clock::now();
  // idealThreadCount is an int; the lower bound of 1 makes sure that at least one loader may run
  // and that the value converts cleanly to an unsigned count.
  const std::size_t workers = std::max(1, QThread::idealThreadCount());
  while (!BackgroundQueue_.empty()) {
    TGroup& area = *BackgroundQueue_.front();
    if (area.Loaded() || area.Refusal() || LoaderOf(area) != nullptr) {
      BackgroundQueue_.pop_front();
      continue;
    }
    if (TAreaLoader::WorthAThread(area)) {
      // The area stays at the front of the queue and holds up those behind it, small ones
      // included. With four workers busy, a fifth large file waits here until one of the four
      // finishes and pumps again.
      if (Background_.size() >= workers) break;  // the next starts as one ends
      BackgroundQueue_.pop_front();
      TAreaLoader& loader = IndexArea(area, Context_.ReadMarks);
      Background_.push_back(&loader);
      connect(&loader, &TAreaLoader::Finished, this, [this, loader = &loader] {
        TGroup& read = loader->Area();
        // Also sweeps out pointers whose loader has been destroyed. Every entry left counts as a
        // busy worker, so a stale one would keep a place taken.
        std::erase_if(Background_, [loader](const QPointer<TAreaLoader>& one) { return one == loader || !one; });
        // A cancelled area is neither held nor counted and leaves no problem behind; it is read
        // when the user opens it. The pump below runs in either case, since a worker has become
        // free.
        if (!loader->Cancelled()) {
          // Held before the loader lets it go, while the packet window is open.
          HoldForPacketWindow(read);
          if (loader->Result().Failed()) BackgroundProblems_[&read] = loader->Result();
          // Counted on the worker: only the area's own line changes.
          if (const std::optional<TUnreadCount> unread = loader->Unread()) AreaCounted(read, *unread);
        }
        PumpBackgroundReading();
      });
      continue;
    }
    BackgroundQueue_.pop_front();
    if (const TResult loaded = area.OpenArticles(); loaded.Failed()) BackgroundProblems_[&area] = loaded;
    HoldForPacketWindow(area);
    if (TReadState* marks = Context_.ReadMarks; marks != nullptr && area.Loaded()) {
      AreaCounted(area, SeeArea(area, *marks));
    }
    // The clock is looked at after an area has been read, so every slice that reads a small file
    // gets through at least one. A slice can run past 10 ms by as long as its last file takes.
    if (std::chrono::steady_clock::now() - start >= kSlice) break;
  }
  // A timer is needed only if work is left and a worker is free, that is when the slice ran out.
  // If all workers are busy, the next loader to finish calls the pump, and a zero timer would just
  // spin. PumpScheduled_ keeps a second timer from being set.
  const bool smallOnesLeft = !BackgroundQueue_.empty() && Background_.size() < workers;
  if (smallOnesLeft && !PumpScheduled_) {
    PumpScheduled_ = true;
    QTimer::singleShot(0, this, &TKESPClient::PumpBackgroundReading);
  }
  ShowBackgroundReading();
}

// Keeps an area's index in use for as long as its packet window is open, with one hold per area
// however often this is called. A folder, which has no packet, an area that is not loaded and a
// packet without a window get none. Closing the packet window drops all its holds together.
void TKESPClient::HoldForPacketWindow(TGroup& area) {
  if (TAreasFile* packet = Context_.Records.PacketOf(area);
      packet != nullptr && PacketWindows_.contains(packet) && area.Loaded()) {
    std::unique_ptr<TAreaUse>& held = PacketUses_[packet][&area];
    if (!held) held = std::make_unique<TAreaUse>(area);
  }
}

void TKESPClient::StopBackgroundReading() { StopBackgroundReading(nullptr); }

// Null stands for every packet. Queued areas are dropped at once, but a cancelled loader stays in
// Background_ until its Finished is handled, so it is still counted in the status line for that
// while.
void TKESPClient::StopBackgroundReading(const TAreasFile* packet) {
  const auto ofPacket = [&](const TGroup& area) {
    return packet == nullptr || Context_.Records.PacketOf(area) == packet;
  };
  std::erase_if(BackgroundQueue_, [&](const TGroup* area) { return ofPacket(*area); });
  for (const QPointer<TAreaLoader>& loader : Background_) {
    const TGroup* area = loader ? &loader->Area() : nullptr;
    // The background reading shares its loaders with ShowArea and MarkAreaRead. One that a window
    // or a mark request is waiting for is left to run, or that request would end with nothing
    // done.
    if (area != nullptr && ofPacket(*area) && !WindowsToOpen_.contains(area) && !MarkWhenRead_.contains(area)) {
      loader->Cancel();
    }
  }
  ShowBackgroundReading();
}

void TKESPClient::ShowBackgroundReading() {
  auto* frame = qobject_cast<QMainWindow*>(window());
  if (frame == nullptr) return;
  if (Background_.empty() && BackgroundQueue_.empty()) {
    if (StopReading_) StopReading_->hide();
    // The status bar is shared, so the text is cleared only if it is still this method's own; a
    // newer message from elsewhere stays. That is why the last text shown is kept in
    // ReadingMessage_.
    if (frame->statusBar()->currentMessage() == ReadingMessage_) frame->statusBar()->clearMessage();
    return;
  }
  if (!StopReading_) {
    StopReading_ = new QPushButton(tr("Stop Reading"), frame->statusBar());
    StopReading_->setAccessibleName(tr("Stop reading the packet's areas"));
    connect(StopReading_, &QPushButton::clicked, this, [this] { StopBackgroundReading(); });
    frame->statusBar()->addPermanentWidget(StopReading_);
  }
  StopReading_->show();
  // Counts areas being read as well as those queued: with 4 loaders running and 10 areas waiting
  // it says 14 to go.
  ReadingMessage_ = tr("Reading the packet's areas: %1 to go")
                        .arg(static_cast<qulonglong>(Background_.size() + BackgroundQueue_.size()));
  frame->statusBar()->showMessage(ReadingMessage_);
}

// The windows come first, because the recent list takes its totals for packets from the packet
// windows and would otherwise get the old ones.
void TKESPClient::ReadMarksChanged() {
  for (QMdiSubWindow* frame : subWindowList()) {
    if (auto* group = qobject_cast<TGroupWindow*>(frame->widget())) group->ReadMarksChanged();
    if (auto* packet = qobject_cast<TPacketWindow*>(frame->widget())) packet->UpdateCounts();
  }
  CountRecentUnread();
}

// An area has to be read before it can be marked. One already loaded goes straight to
// StartMarking, a small file is read here first, and a large one is put in MarkWhenRead_ until its
// loader ends. A second request is ignored while the first is waiting or running, so there is at
// most one marker for an area.
void TKESPClient::MarkAreaRead(TGroup& area) {
  if (Context_.ReadMarks == nullptr || Markers_.contains(&area) || MarkWhenRead_.contains(&area)) return;
  TAreaLoader* loader = LoaderOf(area);
  if (loader == nullptr && !area.Loaded()) {
    if (TAreaLoader::WorthAThread(area)) {
      loader = &IndexArea(area, Context_.ReadMarks);
    } else {
      // A small file: read here in a millisecond or two.
      if (const TResult opened = area.OpenArticles(); opened.Failed()) {
        Context_.Prompter.Show({ToStdString(ProblemText(opened.Problem())), area.Name, TIcon::Error, TButtons::Ok});
        // Opening can report a problem and still leave the area loaded. The user is told, and the
        // articles that are there are marked; only an area that did not load ends here. The
        // handler for large files below does the same.
        if (!area.Loaded()) return;
      }
      HoldForPacketWindow(area);
    }
  }
  if (loader == nullptr) {
    StartMarking(area);
    return;
  }
  // Marked once it is read (a window may wait for it too).
  MarkWhenRead_.insert(&area);
  connect(loader, &TAreaLoader::Finished, this, [this, loader] {
    TGroup& read = loader->Area();
    MarkWhenRead_.erase(&read);
    if (!loader->Cancelled() && loader->Result().Failed()) {
      Context_.Prompter.Show(
          {ToStdString(ProblemText(loader->Result().Problem())), read.Name, TIcon::Error, TButtons::Ok});
    }
    // IndexArea's handler has run by now, so the area is free for the marker. A cancelled reading
    // drops the request without a message.
    if (!loader->Cancelled() && read.Loaded()) {
      HoldForPacketWindow(read);
      StartMarking(read);
    }
    ShowMarking();
  });
  ShowMarking();
}

// The caller must have made sure that the read marks exist, that the area is loaded and that no
// marker is running for it: the marks are dereferenced unchecked, and a second marker would
// replace the first one's entry.
void TKESPClient::StartMarking(TGroup& area) {
  auto* marker = new TAreaMarker(area, *Context_.ReadMarks, this);
  Markers_[&area] = marker;
  connect(marker, &TAreaMarker::Finished, this, [this, marker] {
    // Taken out before ShowMarking is called, so that the end of the last marker stops the timer
    // and clears the status line.
    Markers_.erase(&marker->Area());
    marker->deleteLater();
    ShowMarking();
    if (const TResult marked = marker->Result(); marked.Failed()) {
      Context_.Prompter.Show(
          {ToStdString(ProblemText(marked.Problem())), marker->Area().Name, TIcon::Error, TButtons::Ok});
    }
    // Done after a failure too, so the counts on show follow what the marks now hold and not what
    // was asked for.
    ReadMarksChanged();
  });
  ShowMarking();
}

// Runs on each change and every 250 ms from MarkingShown_, which it starts and stops itself: the
// first piece of work starts the timer, and the call that finds nothing running or waiting stops
// it. As with the reading line, only its own text is cleared.
void TKESPClient::ShowMarking() {
  auto* frame = qobject_cast<QMainWindow*>(window());
  if (Markers_.empty() && MarkWhenRead_.empty()) {
    MarkingShown_.stop();
    if (frame != nullptr && !MarkingMessage_.isEmpty() && frame->statusBar()->currentMessage() == MarkingMessage_) {
      frame->statusBar()->clearMessage();
    }
    MarkingMessage_.clear();
    return;
  }
  if (!MarkingShown_.isActive()) MarkingShown_.start(std::chrono::milliseconds(250));
  QStringList said;
  for (const auto& [area, marker] : Markers_) {
    if (!marker) continue;
    said << tr("Marking %1 read: %2 of %3 articles")
                .arg(ToQString(area->Name))
                .arg(static_cast<qulonglong>(marker->Done()))
                .arg(static_cast<qulonglong>(marker->Total()));
  }
  for (const TGroup* area : MarkWhenRead_) said << tr("Marking %1 read once it is read").arg(ToQString(area->Name));
  // Sorted so that the parts keep their places from one refresh to the next and do not depend on
  // the order in which the containers give the areas.
  said.sort();
  MarkingMessage_ = said.join(u"; ");
  if (frame != nullptr) frame->statusBar()->showMessage(MarkingMessage_);
}

// The list is read from the state file at the first request. RecentLoaded_, not an empty list,
// tells whether that was done, since a list can be loaded and still be empty.
const std::vector<TRecentPacket>& TKESPClient::RecentPackets() {
  if (!RecentLoaded_) {
    Recent_ = LoadRecentPackets(FrameStatePath(Context_.Config));
    RecentLoaded_ = true;
  }
  return Recent_;
}

void TKESPClient::RememberRecent(const std::string& path) {
  (void)RecentPackets();
  // The list must have been loaded before the path is added, which the call above sees to;
  // otherwise saving would put a list with just this one path over the kept one.
  RememberRecentPacket(Recent_, path);
  SaveRecentPackets();
}

void TKESPClient::SaveRecentPackets() {
  // If nobody has asked for the list, Recent_ is empty because it was not loaded. Writing it then
  // would wipe the list in the file.
  if (!RecentLoaded_) return;
  // Not worth a box: the list is a convenience, rebuilt as packets open.
  (void)tolvane::SaveRecentPackets(FrameStatePath(Context_.Config), Recent_);
}

// A count made on a worker carries the marks' change number at that time. If it was made at change
// 41 and the marks are at 42 now, it is stale and the area is counted again here. An area of a
// packet updates its line in the packet window; a folder is matched to the recent list by its file
// name.
void TKESPClient::AreaCounted(const TGroup& area, TUnreadCount counted) {
  TReadState* marks = Context_.ReadMarks;
  if (marks == nullptr) return;
  // Marks that changed since the count was made: counted again.
  const std::size_t unread = counted.AsOf == marks->Changes() ? counted.Unread : UnreadCount(area, *marks);
  if (const TAreasFile* packet = Context_.Records.PacketOf(area)) {
    if (const auto found = PacketWindows_.find(packet); found != PacketWindows_.end() && found->second) {
      found->second->ShowUnread(area, unread);
    }
    CountRecentUnreadOfPackets();
    return;
  }
  if (!RecentLoaded_) return;
  for (TRecentPacket& recent : Recent_) {
    if (recent.Path == area.FileName) recent.Unread = static_cast<std::int64_t>(unread);
  }
}

void TKESPClient::CountRecentUnreadOfPackets() {
  if (!RecentLoaded_) return;
  for (TRecentPacket& recent : Recent_) {
    for (const auto& [packet, window] : PacketWindows_) {
      if (!window || packet->Path != recent.Path) continue;
      // No value means the window can't give a total; the number in the list is then left as it
      // was instead of being set to zero.
      if (const std::optional<std::size_t> unread = window->UnreadTotal()) {
        recent.Unread = static_cast<std::int64_t>(*unread);
      }
    }
  }
}

void TKESPClient::CountRecentUnread() {
  TReadState* marks = Context_.ReadMarks;
  if (marks == nullptr || !RecentLoaded_) return;
  CountRecentUnreadOfPackets();
  // Indexing is asked first and stops the test there, so an area that a worker is still reading is
  // not looked into. Folders that fail this test keep the count they had.
  const auto counted = [&](const TGroup& area) { return !Indexing(area) && area.Loaded() && !area.Refusal(); };
  for (TRecentPacket& recent : Recent_) {
    for (const auto& [area, window] : GroupWindows_) {
      if (window && Context_.Records.PacketOf(*area) == nullptr && area->FileName == recent.Path && counted(*area)) {
        recent.Unread = static_cast<std::int64_t>(UnreadCount(*area, *marks));
      }
    }
  }
}

void TKESPClient::ShowStatus(const std::string& text) {
  // The message goes away after 10000 ms, ten seconds.
  if (auto* frame = qobject_cast<QMainWindow*>(window())) frame->statusBar()->showMessage(ToQString(text), 10000);
  ShowWaitingCount();
}

void TKESPClient::ShowWaitingCount() {
  auto* frame = qobject_cast<QMainWindow*>(window());
  if (frame == nullptr) return;
  if (WaitingCount_ == nullptr) {
    WaitingCount_ = new QLabel(frame->statusBar());
    WaitingCount_->setProperty(kControlIdProperty, kIdWaitingCount);
    frame->statusBar()->addPermanentWidget(WaitingCount_);
  }
  std::vector<TProblem> problems;
  // Lists the waiting messages anew on every call, so the label follows changes made elsewhere at
  // the next status message. Problems met while listing are collected because the call wants
  // somewhere to put them, but they are not shown here.
  const std::size_t waiting = ListOutgoing(Context_.Batches, problems).size();
  WaitingCount_->setText(waiting == 1 ? tr("1 message waiting") : tr("%1 messages waiting").arg(waiting));
}

// Looks forward from the given area and does not wrap round: in a packet of five areas, coming
// from the second, it tries the third to the fifth. With `read` the article is opened as well as
// its line selected. Without marks or outside a packet there is no next area, and just the status
// line says so.
void TKESPClient::ReadOnInNextArea(TGroup& area, bool read) {
  TReadState* marks = Context_.ReadMarks;
  TAreasFile* packet = Context_.Records.PacketOf(area);
  if (marks == nullptr || packet == nullptr) {
    ShowStatus(ToStdString(tr("No unread articles left in %1.").arg(ToQString(area.Name))));
    return;
  }
  // The area's place is found by address, so it has to be the packet's own record and not a copy.
  // If it were not found, the loop below would start past the end and do nothing.
  auto& areas = packet->Areas;
  std::size_t at = 0;
  while (at < areas.size() && &areas[at] != &area) ++at;
  for (std::size_t next = at + 1; next < areas.size(); ++next) {
    TGroup& candidate = areas[next];
    if (Indexing(candidate) || candidate.Refusal()) continue;
    if (!candidate.Loaded()) {
      // Read in this thread whatever its size, because whether it has an unread article must be
      // known before the search can go on; hence the wait cursor. An area that fails to open is
      // passed over silently.
      const TWaitCursor wait;
      if (candidate.OpenArticles().Failed()) continue;
    }
    const std::optional<std::size_t> first = NextUnread(candidate, *marks, std::nullopt);
    if (!first) continue;
    ShowArea(candidate);
    // Its window's first unread line, in the order the window lists them.
    TGroupWindow* group = GroupWindowOf(candidate);
    // The window may list articles in another order than the area, so its own first unread line is
    // preferred. The area's first unread serves when there is no window or it gives none.
    const std::size_t start = group != nullptr ? group->FirstUnread().value_or(*first) : *first;
    if (group != nullptr) group->SelectLine(start);
    if (read) AddChild(new TArticleWindow(*this, candidate, {start}));
    ShowStatus(ToStdString(
        tr("No unread articles left in %1; on to %2.").arg(ToQString(area.Name), ToQString(candidate.Name))));
    ReadMarksChanged();
    return;
  }
  ShowStatus(ToStdString(tr("No unread articles left in %1 or the areas after it.").arg(ToQString(area.Name))));
}

void TKESPClient::ToggleReadOnToUnread() {
  Settings& config = Context_.Config;
  const bool on = !ReadsOnToUnread(config);
  config.ReadOnToUnread = on ? "1" : "0";
  if (QAction* item = FindAction(window(), kCmReadOnToUnread)) item->setChecked(on);
  // The setting and the menu's check mark have changed already. A failed save is reported and they
  // stay as chosen for this run.
  if (const TResult saved = SaveReadOnToUnread(config); saved.Failed()) {
    Context_.Prompter.Show({ToStdString(tr("The setting could not be saved.\n%1").arg(ProblemText(saved.Problem()))),
                            ToStdString(tr("Read On to Unread")), TIcon::Error, TButtons::Ok});
  }
}

// Looks only in areas that are loaded and not being read; it does not read any for the purpose.
// The first area with the id wins, in the order OpenAreas gives. False leaves it to the caller to
// say that nothing was found.
bool TKESPClient::OpenArticleById(const std::string& id) {
  for (TGroup* area : OpenAreas()) {
    if (!area->Loaded() || Indexing(*area)) continue;
    if (const std::optional<std::size_t> position = FindArticleById(area->Articles, id)) {
      AddChild(new TArticleWindow(*this, *area, {*position}));
      return true;
    }
  }
  return false;
}

// Each area appears once, even when its group window and its packet's window are both open: the
// set remembers which were taken and the vector keeps the order of the windows.
std::vector<TGroup*> TKESPClient::OpenAreas() const {
  std::vector<TGroup*> areas;
  std::unordered_set<const TGroup*> seen;
  const auto add = [&](TGroup& area) {
    // An area being read on a worker is not to be touched until it is read.
    if (LoaderOf(area) == nullptr && seen.insert(&area).second) areas.push_back(&area);
  };
  for (QMdiSubWindow* frame : subWindowList()) {
    if (auto* packet = qobject_cast<TPacketWindow*>(frame->widget())) {
      for (TGroup& area : packet->Packet().Areas) add(area);
    } else if (auto* group = qobject_cast<TGroupWindow*>(frame->widget())) {
      // A folder's, and an area's whose packet window is closed.
      add(group->Area());
    }
  }
  return areas;
}

void TKESPClient::CmSearchAllAreas() {
  QDialog dialog(this);
  BuildDialog(dialog, kSearchTemplate);
  auto* field = FindControl<QLineEdit>(&dialog, kIdSearchText);
  field->setText(ToQString(SearchQuery_.Text));
  field->selectAll();
  const std::pair<int, TSearchIn> places[] = {{kIdSearchArticles, TSearchIn::Article},
                                              {kIdSearchSubjects, TSearchIn::Subject},
                                              {kIdSearchAuthors, TSearchIn::Author}};
  for (const auto& [id, in] : places) FindControl<QRadioButton>(&dialog, id)->setChecked(SearchQuery_.In == in);
  auto* matchCase = FindControl<QCheckBox>(&dialog, kIdSearchMatchCase);
  matchCase->setChecked(SearchQuery_.MatchCase);
  if (dialog.exec() != QDialog::Accepted || field->text().isEmpty()) return;
  // Kept once the dialog is accepted, so the next search starts with these values even if this one
  // finds no area to search or is cancelled.
  SearchQuery_.Text = ToStdString(field->text());
  for (const auto& [id, in] : places) {
    if (FindControl<QRadioButton>(&dialog, id)->isChecked()) SearchQuery_.In = in;
  }
  SearchQuery_.MatchCase = matchCase->isChecked();

  const std::vector<TGroup*> areas = OpenAreas();
  if (areas.empty()) {
    Context_.Prompter.Show(
        {"No packet or folder is open to search.", "Search All Areas", TIcon::Information, TButtons::Ok});
    return;
  }
  // The search runs on workers while a modal progress dialog keeps every
  // window off the areas it reads; their indexes are held until the
  // results window holds those it shows.
  std::vector<std::unique_ptr<TAreaUse>> held;
  for (TGroup* area : areas) held.push_back(std::make_unique<TAreaUse>(*area));
  TSearchProgress progress;
  // Holds back PumpBackgroundReading, which would otherwise open areas from a timer or a finished
  // loader while the workers are searching. It has to be cleared before the pump is called below,
  // as the pump returns at once while it is set.
  Searching_ = true;
  QFutureWatcher<std::vector<TAreaHits>> watcher;
  QEventLoop wait;
  // Connected before the future is set, so a search that ends very quickly can't finish unheard
  // and leave the loop waiting.
  connect(&watcher, &QFutureWatcherBase::finished, &wait, &QEventLoop::quit);
  const TSearchQuery query = SearchQuery_;
  // The areas and the progress are captured by reference, which holds because this method does not
  // go on until the search is finished. The query is copied.
  watcher.setFuture(QtConcurrent::run([&areas, query, &progress] { return SearchAreas(areas, query, &progress); }));
  {
    TWorkProgress shown(
        this, tr("Search All Areas"), tr("Searching for \"%1\"...").arg(field->text()),
        [&progress] {
          return std::pair{progress.Done(), progress.Total()};
        },
        [&progress] { progress.Cancel(); }, std::chrono::milliseconds(0));
    // Cancel asks the workers to stop but does not end this loop; only the finished signal does.
    // What was found up to then is still shown, with the cancellation noted in the title.
    if (!watcher.isFinished()) wait.exec();
  }
  const std::vector<TAreaHits> found = watcher.result();
  Searching_ = false;
  PumpBackgroundReading();
  std::vector<TSearchHit> hits;
  QString problems;
  for (std::size_t a = 0; a < areas.size(); ++a) {
    // Results stand in the same order as the areas, so found[a] belongs to areas[a]. An area can
    // have both hits and a problem, and both are used.
    for (const std::size_t position : found[a].Positions) hits.push_back({areas[a], position});
    if (found[a].Problem) problems += "\n" + ProblemText(*found[a].Problem);
  }
  if (!problems.isEmpty()) {
    Context_.Prompter.Show({ToStdString(tr("Some areas could not be searched:") + problems),
                            ToStdString(tr("Search All Areas")), TIcon::Warning, TButtons::Ok});
  }
  // tr fills in %n before arg puts in the user's text, so a search for the characters %n shows up
  // in the title unchanged.
  QString title = tr("Search -- \"%1\", %n found", nullptr, static_cast<int>(hits.size())).arg(field->text());
  if (progress.Cancelled()) title += tr(" (cancelled)");
  AddChild(new TSearchResultsWindow(*this, title, std::move(hits)));
}

void TKESPClient::CmOpenAreas() {
  const std::string path = ChooseFile(TFileRequest{false,
                                                   "",
                                                   {{"Areas File (AREAS)", "AREAS*.*"},
                                                    {"Zipped Packets (*.zip *.tar.gz *.tgz)", "*.zip;*.tar.gz;*.tgz"},
                                                    {"All Files (*.*)", "*.*"}},
                                                   // No name filled in: "areas." is a file
                                                   // that no packet holds.
                                                   "",
                                                   "*"});
  if (path.empty()) return;
  if (IsZippedPacketName(path)) {
    OpenZippedPacket(path);
  } else {
    OpenAreasFile(path);
  }
}

// An open packet is recognised by the address of its record, so this depends on ReadPacket giving
// the same record for the same path. The record must also stay in place while a window, the queue
// or a loader refers to it.
void TKESPClient::OpenAreasFile(const std::string& path) {
  TAreasFile& packet = Context_.Records.ReadPacket(path);
  // A packet open in a window comes forward rather than opening twice.
  if (const auto found = PacketWindows_.find(&packet); found != PacketWindows_.end() && found->second) {
    if (QMdiSubWindow* frame = found->second->SubWindow()) {
      setActiveSubWindow(frame);
      found->second->setFocus();
      return;
    }
  }
  if (!packet.Problems.empty()) {
    // Some problems leave a usable packet: those are shown as a warning and the window opens
    // anyway. A packet that could not be opened is an error, and no window is made.
    const bool opened = !CouldNotOpen(packet);
    Context_.Prompter.Show({ToStdString(Translated(DescribeAreasProblems(packet))), ToStdString(tr("Areas File")),
                            opened ? TIcon::Warning : TIcon::Error, TButtons::Ok});
    if (!opened) return;
  }
  auto* window = new TPacketWindow(*this, packet);
  PacketWindows_[&packet] = window;
  connect(window, &TChildWindow::Closed, this, [this, window, key = &packet] {
    // The packet leaves PacketWindows_ before its reading is stopped and its holds are dropped, so
    // a loader that finishes later finds no window and does not take a new hold that nobody would
    // release.
    if (const auto found = PacketWindows_.find(key); found != PacketWindows_.end() && found->second == window) {
      PacketWindows_.erase(found);
    }
    // Its areas need no counts now, but those a window waits for.
    StopBackgroundReading(key);
    PacketUses_.erase(key);
  });
  AddChild(window);
  ShowNotice(packet, *window);
  RememberRecent(packet.Path);
  // Comes last because small areas are read within this very call, and both holding them and
  // showing their counts need the window to be in PacketWindows_ already.
  IndexPacketInBackground(packet);
}

// Returns while the unpacking is still going on; the packet opens from the Finished handler. A
// cancelled unpacking ends without a word, a failed one with a message, and a good one goes
// through OpenAreasFile like a packet picked by hand.
void TKESPClient::OpenZippedPacket(const std::string& archive) {
  // Unpacked on a worker: a large or hostile archive never freezes the
  // window, and Cancel in the progress dialog stops it, leaving nothing.
  auto* unpacker = new TPacketUnpacker(archive, PacketsDirectory(Context_.Config), this);
  Unpackers_.push_back(unpacker);
  auto* progress = new TWorkProgress(
      this, tr("Zipped Packet"), tr("Unpacking %1...").arg(PathToQString(FileNamePart(archive))),
      [unpacker] {
        return std::pair{unpacker->BytesRead(), unpacker->Size()};
      },
      [unpacker] { unpacker->Cancel(); }, ProgressDelay_);
  connect(unpacker, &TPacketUnpacker::Finished, this, [this, unpacker, progress] {
    delete progress;
    std::erase(Unpackers_, unpacker);
    unpacker->deleteLater();
    const TResult result = unpacker->Result();
    if (unpacker->Cancelled()) return;
    if (result.Failed()) {
      Context_.Prompter.Show(
          {ToStdString(ProblemText(result.Problem())), ToStdString(tr("Zipped Packet")), TIcon::Error, TButtons::Ok});
      return;
    }
    OpenAreasFile(unpacker->Unpacked().AreasFile);
  });
}

void TKESPClient::OpenPath(const std::string& path) {
  TPathToOpen target;
  if (const TResult resolved = ResolvePathToOpen(path, target); resolved.Failed()) {
    Context_.Prompter.Show(
        {ToStdString(ProblemText(resolved.Problem())), ToStdString(tr("Open")), TIcon::Error, TButtons::Ok});
    return;
  }
  switch (target.Kind) {
    case TPathKind::AreasFile:
      OpenAreasFile(target.Path);
      break;
    case TPathKind::ZippedPacket:
      OpenZippedPacket(target.Path);
      break;
    case TPathKind::Folder:
      // ShowArea may return before the folder is read, so the path is remembered whether or not
      // reading it succeeds. The other two kinds are not remembered here, as OpenAreasFile does
      // that once the packet has its window.
      ShowArea(Context_.Records.MakeFolder(target.Path));
      RememberRecent(target.Path);
      break;
  }
}

void TKESPClient::ShowNotice(const TAreasFile& packet, TChildWindow& packetWindow) {
  const TResultOf<std::string> path = FindPacketNotice(packet.Path);
  // An empty path without a failure means the packet has no notice, which is normal and is not
  // mentioned.
  if (path.Ok() && path.Value().empty()) return;
  // A failure to find the notice is passed on as the text's problem, so the one test below covers
  // both finding and reading.
  const TResultOf<std::string> text = path.Ok() ? ReadPacketNotice(path.Value()) : path.Problem();
  if (text.Failed()) {
    Context_.Prompter.Show(
        {ToStdString(ProblemText(text.Problem())), ToStdString(tr("Packet Notice")), TIcon::Warning, TButtons::Ok});
    return;
  }
  auto* notice = new TNoticeWindow(*this, tr("Packet Notice"), ToQString(text.Value()));
  notice->setToolTip(PathToQString(path.Value()));
  AddChild(notice);
  // Beside the packet window where the client has room, and the packet
  // window stays the one the keys go to.
  QMdiSubWindow* frame = notice->SubWindow();
  QMdiSubWindow* packetFrame = packetWindow.SubWindow();
  if (frame != nullptr && packetFrame != nullptr && !packetFrame->isMaximized()) {
    // QRect::right is the last column inside the rectangle, hence the plus one. A packet window
    // 800 wide at the left edge of a 1200 wide client leaves 400, and the notice fills it; in a
    // 1000 wide client 200 are left, less than the 240 asked for, and the notice keeps its cascade
    // place.
    const int right = packetFrame->geometry().right() + 1;
    const int room = viewport()->width() - right;
    if (room >= kMinimumChild.width() / 2) frame->setGeometry(right, packetFrame->y(), room, packetFrame->height());
  }
  // AddChild made the notice the active window, so the packet window is activated again here,
  // whether or not the notice could be moved beside it.
  if (packetFrame != nullptr) setActiveSubWindow(packetFrame);
}

void TKESPClient::CmOpenFolder() {
  TFileRequest request{false, "", kFolderFilters, "", "*"};
  const std::string state = FrameStatePath(Context_.Config);
  request.Folder = StartFolder(state, kOpenFolderUse);
  const std::string path = ChooseFile(request);
  if (path.empty()) return;
  (void)RememberFolder(state, kOpenFolderUse, DirectoryPart(path));
  ShowArea(Context_.Records.MakeFolder(path));
  RememberRecent(path);
}

void TKESPClient::CmOutgoingMessages() {
  // One such window: an open one is brought forward and read again.
  for (QMdiSubWindow* frame : subWindowList()) {
    if (auto* open = qobject_cast<TOutgoingWindow*>(frame->widget())) {
      open->Refresh();
      setActiveSubWindow(frame);
      return;
    }
  }
  auto* window = new TOutgoingWindow(*this);
  AddChild(window);
  // Wide enough for its columns (the size and the Date last) where the
  // client has the room.
  if (QMdiSubWindow* frame = window->SubWindow(); frame != nullptr && !frame->isMaximized()) {
    // Grows towards 860x420 but not past the client's edge, and does not shrink. In a client 700
    // wide with the frame at 24 and 480 wide, 676 are free, so it becomes 676 wide.
    frame->resize(std::max(frame->width(), std::min(viewport()->width() - frame->x(), 860)),
                  std::max(frame->height(), std::min(viewport()->height() - frame->y(), 420)));
  }
}

void TKESPClient::CmPreferences() {
  TModalDialog<TOptionsDialog> dialog(Context_.Config, Context_.Prompter, this);
  dialog.Exec();
}

void TKESPClient::CmSaveSettings() {
  if (const TResult saved = SaveSettings(Context_.Config); saved.Failed()) {
    Context_.Prompter.Show({ToStdString(tr("The settings could not be saved.\n%1").arg(ProblemText(saved.Problem()))),
                            ToStdString(tr("Save Settings")), TIcon::Error, TButtons::Ok});
    return;
  }
  ShowStatus(ToStdString(tr("Settings saved")));
}

void TKESPClient::ShowViewChoices() {
  const Settings& config = Context_.Config;
  if (QAction* item = FindAction(window(), kCmAllHeaders)) item->setChecked(ShowsAllHeaders(config));
  if (QAction* item = FindAction(window(), kCmWrapLongLines)) item->setChecked(WrapsLongLines(config));
}

// Flips the choice as it is in force, then updates the menu and the open article windows before
// saving. A failed save therefore leaves the new choice working until the program ends.
void TKESPClient::CmViewChoice(int command) {
  Settings& config = Context_.Config;
  if (command == kCmAllHeaders) SetViewChoice(config.AllHeaders, !ShowsAllHeaders(config));
  if (command == kCmWrapLongLines) SetViewChoice(config.WrapLongLines, !WrapsLongLines(config));
  ShowViewChoices();
  // The active window last: the display file then holds its article.
  QList<QMdiSubWindow*> frames = subWindowList(QMdiArea::ActivationHistoryOrder);
  for (QMdiSubWindow* frame : frames) {
    if (auto* article = qobject_cast<TArticleWindow*>(frame->widget())) article->ShowViewChoices();
  }
  if (const TResult saved = SaveViewChoices(config); saved.Failed()) {
    Context_.Prompter.Show({ToStdString(tr("The choice is used now, but could not be kept for the next start.\n%1")
                                            .arg(ProblemText(saved.Problem()))),
                            ToStdString(tr("Settings")), TIcon::Warning, TButtons::Ok});
  }
}

void TKESPClient::CmHelpContents() { Context_.Help.ShowContents(std::string(kHelpFileName)); }

void TKESPClient::CmHelpUsing() { Context_.Help.ShowHelpOnHelp(std::string(kHelpFileName)); }

void TKESPClient::CmAbout() {
  TModalDialog<QDialog> about(this);
  BuildDialog(*about, kAboutTemplate);
  connect(FindControl<QPushButton>(about.Get(), kIdOk), &QPushButton::clicked, about.Get(), &QDialog::accept);
  about.Exec();
}

// Sets the minimized windows side by side along the bottom edge, from left to right in the order
// they were made: three of 200 pixels stand at 0, 200 and 400. There is no second row; those
// beyond the right edge are reached by scrolling.
void TKESPClient::ArrangeIcons() {
  int x = 0;
  for (QMdiSubWindow* frame : subWindowList(QMdiArea::CreationOrder)) {
    if (!frame->isMinimized()) continue;
    const QSize size = frame->size();
    frame->move(x, viewport()->height() - size.height());
    x += size.width();
  }
}

// Tells whether a command can be used now, so it must be kept in step with DoCommand: a new
// command needs an entry in both. The window commands need some child window, and closing one
// needs an active child, which can be missing even when windows exist.
bool TKESPClient::HandlesCommand(int command) const {
  switch (command) {
    case kCmOpenAreas:
    case kCmOpenFolder:
    case kCmOutgoingMessages:
    case kCmSearchAllAreas:
    case kCmPreferences:
    case kCmSaveSettings:
    case kCmHelpContents:
    case kCmHelpUsing:
    case kCmAbout:
    case kCmReadOnToUnread:
    case kCmAllHeaders:
    case kCmWrapLongLines:
      return true;
    case kCmCascade:
    case kCmTile:
    case kCmArrangeIcons:
    case kCmCloseAll:
    case kCmNextChild:
      return !subWindowList().isEmpty();
    case kCmCloseChild:
      return activeSubWindow() != nullptr;
    default:
      return false;
  }
}

// Runs the command without asking HandlesCommand first, so each case has to cope with being called
// when there is nothing to act on. Commands that are not listed are ignored.
void TKESPClient::DoCommand(int command) {
  switch (command) {
    case kCmOpenAreas:
      CmOpenAreas();
      break;
    case kCmOpenFolder:
      CmOpenFolder();
      break;
    case kCmOutgoingMessages:
      CmOutgoingMessages();
      break;
    case kCmSearchAllAreas:
      CmSearchAllAreas();
      break;
    case kCmPreferences:
      CmPreferences();
      break;
    case kCmSaveSettings:
      CmSaveSettings();
      break;
    case kCmHelpContents:
      CmHelpContents();
      break;
    case kCmHelpUsing:
      CmHelpUsing();
      break;
    case kCmAbout:
      CmAbout();
      break;
    case kCmReadOnToUnread:
      ToggleReadOnToUnread();
      break;
    case kCmAllHeaders:
    case kCmWrapLongLines:
      CmViewChoice(command);
      break;
    case kCmCascade:
      Cascade();
      break;
    case kCmNextChild:
      activateNextSubWindow();
      break;
    case kCmCloseChild:
      if (QMdiSubWindow* active = activeSubWindow()) active->close();
      break;
    case kCmTile:
      tileSubWindows();
      break;
    case kCmArrangeIcons:
      ArrangeIcons();
      break;
    case kCmCloseAll:
      closeAllSubWindows();
      break;
    default:
      break;
  }
}

}  // namespace tolvane
