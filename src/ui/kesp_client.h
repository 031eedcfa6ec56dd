// SPDX-License-Identifier: GPL-3.0-or-later
// The client area of the main frame: it holds every packet, group and
// article window, carries the program's own menu commands, and saves
// articles to a folder for both reading windows.
#pragma once

#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/recent_packets.h"
#include "common/problem.h"
#include "store/article_search.h"
#include "store/group.h"
#include "ui/app_context.h"
#include "ui/command_target.h"
#include "ui/window_host.h"
#include "ui/work_progress.h"

namespace tolvane {

struct TAreasFile;
class TGroup;
class TChildWindow;
class TGroupWindow;
class TPacketWindow;
class TAreaLoader;
class TAreaMarker;
class TPacketUnpacker;

class TKESPClient : public QMdiArea, public TCommandTarget, public TWindowHost {
  Q_OBJECT

 public:
  TKESPClient(TAppContext& context, QWidget* parent);
  // Reads and marks the areas whose marking waits for their reading: what
  // was asked is marked even at the end of a run.
  ~TKESPClient() override;

  [[nodiscard]] TAppContext& Context() const override { return Context_; }

  // Shows a new child window: maximized when the active child window is
  // maximized, otherwise at the client's default size and place.
  void AddChild(TChildWindow* window) override;

  // Shows the packet's notice beside its packet window, when it has one.
  void ShowNotice(const TAreasFile& packet, TChildWindow& packetWindow);

  // Brings the area's open group window to the front, or opens one over
  // the area once it is read: a large message file is read off the GUI
  // thread, with a progress dialog whose Cancel opens nothing.
  void ShowArea(TGroup& area) override;
  bool OpenArticleById(const std::string& id) override;
  // The loader reading the area now, or a new one started over it; it
  // goes once Finished has been told. With `counting`, a new one counts the
  // area's unread articles on its worker too.
  TAreaLoader& IndexArea(TGroup& area, TReadState* counting = nullptr);
  // The loader reading the area now, or null.
  [[nodiscard]] TAreaLoader* LoaderOf(const TGroup& area) const;
  // Indexes every area of the packet not indexed yet, each on a worker, so
  // its counts and unread numbers fill in while the windows stay usable;
  // a problem is told only when the area is opened. Stop Reading in the
  // status bar, or closing the packet window, cancels what no window waits
  // for.
  void IndexPacketInBackground(TAreasFile& packet);
  // Cancels the background reading that no window waits for.
  void StopBackgroundReading();
  // Whether any area is being read.
  [[nodiscard]] bool Reading() const { return !Loaders_.empty(); }
  // Whether a zipped packet is being unpacked; its packet window opens
  // (or its problem is told) once it is done.
  [[nodiscard]] bool Unpacking() const { return !Unpackers_.empty(); }
  // Whether articles are being saved to a folder.
  [[nodiscard]] bool Saving() const { return Saving_ > 0; }
  // How long reading an area may run before its progress dialog shows.
  void SetProgressDelay(std::chrono::milliseconds delay) { ProgressDelay_ = delay; }
  // The area's open group window, or null once it is closed or gone.
  [[nodiscard]] TGroupWindow* GroupWindowOf(const TGroup& area) const;

  [[nodiscard]] bool ChooseSaveFolder(std::string& path) override;
  // Save in a group or article window: asks for a folder, then saves the
  // articles off the GUI thread, with a progress dialog whose Cancel stops
  // between entries; a failure is told once it is over.
  void SaveArticles(TGroup& area, const std::vector<std::size_t>& positions) override;
  // The Find dialog, and the last text found, shared by every window.
  [[nodiscard]] bool FindText(bool again, std::string& text) override;
  void ReadMarksChanged() override;
  void AreaCounted(const TGroup& area, TUnreadCount counted) override;
  void MarkAreaRead(TGroup& area) override;
  // Whether Mark Area Read is marking any area, or waits for one to be read.
  [[nodiscard]] bool MarkingRead() const { return !Markers_.empty() || !MarkWhenRead_.empty(); }
  void ReadOnInNextArea(TGroup& area, bool read) override;
  void ShowStatus(const std::string& text) override;
  // The messages waiting in the batches, at the status bar's right.
  void ShowWaitingCount();
  [[nodiscard]] bool Indexing(const TGroup& area) const override { return LoaderOf(area) != nullptr; }
  // File > Recent Packets: the packets and folders opened last, newest
  // first, each with its unread count when it was last known.
  [[nodiscard]] const std::vector<TRecentPacket>& RecentPackets();
  // Keeps the list in the state file (at the end of a run, say).
  void SaveRecentPackets();
  // Read On to Unread: the option's mark moved and saved at once.
  void ToggleReadOnToUnread();

  [[nodiscard]] bool HandlesCommand(int command) const override;
  void DoCommand(int command) override;

  // Opens what `path` names by its kind (a packet's areas file or folder, a
  // zipped packet, a mailbox folder), as the command line asks; a path that
  // cannot be opened is told.
  void OpenPath(const std::string& path);
  // Opens a packet window over the areas file; its problems are told.
  void OpenAreasFile(const std::string& path);
  // Unpacks the zipped packet into a new folder of its own and opens its
  // areas file; a refusal is told and nothing is opened.
  void OpenZippedPacket(const std::string& archive);

  // The menu commands this window handles.
  void CmOpenAreas();
  void CmOpenFolder();
  void CmOutgoingMessages();
  // Search All Areas: asks what to look for, searches every area of every
  // open packet and folder off the GUI thread (with progress and Cancel)
  // and opens a window of what it found.
  void CmSearchAllAreas();
  void CmPreferences();
  void CmSaveSettings();
  void CmHelpContents();
  void CmHelpUsing();
  void CmAbout();
  // All Headers and Wrap Long Lines: the choice is turned, kept in the
  // settings at once, and every article window shows it.
  void CmViewChoice(int command);
  // The check marks of All Headers and Wrap Long Lines as the settings hold
  // them.
  void ShowViewChoices();
  // Lines minimized child windows up along the bottom edge, left to right.
  void ArrangeIcons();
  // Lays the child windows over each other, each a step down and right of
  // the one below it, the active one on top; each keeps its size, but is
  // never smaller than a new child window.
  void Cascade();

 private:
  // Runs an open or save dialog; an error is reported as the old dialogs
  // reported theirs. Empty when no file was chosen.
  [[nodiscard]] std::string ChooseFile(const struct TFileRequest& request);
  // A group window over the area just read; a problem reading it is told.
  // `counted`: the loader that read it saw and counted its articles.
  void OpenGroupWindow(TGroup& area, const TResult& loaded, std::optional<TUnreadCount> counted = std::nullopt);
  // Puts `path` first in the recent packets and keeps the list.
  void RememberRecent(const std::string& path);
  // The recent packets' unread counts from the open packet windows whose
  // areas are all counted, and the open folders' counted again.
  void CountRecentUnread();
  // The recent packets' unread counts from the open packet windows.
  void CountRecentUnreadOfPackets();
  // The status bar's word on the background reading, and its Stop button.
  void ShowBackgroundReading();
  // The status line's word on Mark Area Read, while it runs.
  void ShowMarking();
  // Starts marking the area, which is indexed, on a worker.
  void StartMarking(TGroup& area);
  // Holds the area's index while its packet window is open: the window's
  // count comes from it, and opening the area shows it at once.
  void HoldForPacketWindow(TGroup& area);
  // Takes the background reading on: small areas here, a few milliseconds
  // at a time between events; large ones on workers, as many at once as
  // there are processors.
  void PumpBackgroundReading();
  // Cancels the background reading of `packet`'s areas (all with null)
  // that no window waits for.
  void StopBackgroundReading(const TAreasFile* packet);
  // The areas Search All Areas looks in: those of each open packet window
  // and each open folder, in the order their windows opened; none twice.
  [[nodiscard]] std::vector<TGroup*> OpenAreas() const;
  // The size a new child window starts at: two thirds of the client.
  [[nodiscard]] QSize NewChildSize() const;

  TAppContext& Context_;
  // Each area's open group window; an entry goes when its window closes,
  // and the guarded pointer turns null should the window go without
  // closing. Area records never move, so their address names them.
  std::unordered_map<const TGroup*, QPointer<TGroupWindow>> GroupWindows_;
  // Each packet's open packet window, kept as the group windows are.
  std::unordered_map<const TAreasFile*, QPointer<TPacketWindow>> PacketWindows_;
  // The areas being read, each by its loader.
  std::unordered_map<const TGroup*, QPointer<TAreaLoader>> Loaders_;
  // The areas IndexPacketInBackground still has to read, and the loaders
  // it started, while they run.
  std::deque<TGroup*> BackgroundQueue_;
  std::vector<QPointer<TAreaLoader>> Background_;
  // The indexes read in the background, held while their packet window is
  // open: its counts come from them, and opening such an area shows it at once.
  std::unordered_map<const TAreasFile*, std::unordered_map<const TGroup*, std::unique_ptr<TAreaUse>>> PacketUses_;
  bool PumpScheduled_ = false;
  // What reading an area in the background met, told when it is opened.
  std::unordered_map<const TGroup*, TResult> BackgroundProblems_;
  QPointer<QPushButton> StopReading_;
  QPointer<QLabel> WaitingCount_;  // at the status bar's right
  QString ReadingMessage_;         // the status bar's word on the background reading, while it shows
  QString MarkingMessage_;         // the status bar's word on Mark Area Read, while it shows
  std::vector<TRecentPacket> Recent_;
  bool RecentLoaded_ = false;
  // The areas whose group window opens once their loader is done.
  std::unordered_set<const TGroup*> WindowsToOpen_;
  // Mark Area Read running, by area, and the areas it waits to be read.
  std::unordered_map<const TGroup*, QPointer<TAreaMarker>> Markers_;
  std::unordered_set<const TGroup*> MarkWhenRead_;
  QTimer MarkingShown_;  // the status line's word on the marking, while it runs
  // The zipped packets being unpacked, children of the client (which waits
  // for them as it goes).
  std::vector<TPacketUnpacker*> Unpackers_;
  // Saves to folders running now.
  int Saving_ = 0;
  std::chrono::milliseconds ProgressDelay_ = TWorkProgress::kDelay;
  // What the last Find looked for, in any window.
  std::string FindText_;
  // What the last Search All Areas looked for, and where; whether it runs.
  TSearchQuery SearchQuery_;
  bool Searching_ = false;
};

}  // namespace tolvane
