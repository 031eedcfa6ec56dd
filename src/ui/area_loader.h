// SPDX-License-Identifier: GPL-3.0-or-later
// Indexing an area off the GUI thread: one loader indexes one area's
// message file on a worker thread, can be cancelled, tells how far it has
// come, and says when it is done. The group window opens over an area a
// loader has read; background work (counting a packet's areas) uses the
// same piece.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <optional>

#include "common/cancel.h"
#include "common/problem.h"
#include "store/group.h"
#include "store/read/area_marks.h"

namespace tolvane {

class TAreaLoader : public QObject {
  Q_OBJECT

 public:
  // Message files smaller than this take no thread: they are indexed in a
  // millisecond or two, faster than a worker could be handed them.
  static constexpr std::uint64_t kWorthAThread = 1 << 20;

  // Whether opening the area indexes its message file on a worker: it is
  // not indexed yet, not refused, and large enough.
  [[nodiscard]] static bool WorthAThread(const TGroup& area);

  // Starts indexing `area` at once. Until Finished, nothing on this thread
  // may look at the area's index, nor start another loader over it. The
  // loader holds the area's index (a TAreaUse) while it lives. With
  // `counting`, the worker sees the area's articles in the marks once it
  // is read, and counts its unread ones (Unread), so the GUI thread need
  // not pass over a large index.
  explicit TAreaLoader(TGroup& area, TReadState* counting = nullptr, QObject* parent = nullptr);
  // Cancels the indexing and waits for its thread, so the area is never
  // left half written.
  ~TAreaLoader() override;
  TAreaLoader(const TAreaLoader&) = delete;
  TAreaLoader& operator=(const TAreaLoader&) = delete;

  // Asks the indexing to stop; Finished follows soon, with a problem of
  // kind Cancelled, and the area is left not loaded.
  void Cancel();
  // Waits for the indexing to end, done or not, without cancelling it.
  void Wait();

  [[nodiscard]] TGroup& Area() const { return Area_; }
  [[nodiscard]] bool Running() const { return !Watcher_.isFinished(); }
  // How far the reading has come: bytes read, of the file's size (both 0
  // until the first word from the worker).
  [[nodiscard]] std::uint64_t BytesRead() const { return BytesRead_.load(std::memory_order_relaxed); }
  [[nodiscard]] std::uint64_t FileSize() const { return FileSize_.load(std::memory_order_relaxed); }
  // What indexing gave, once Finished.
  [[nodiscard]] TResult Result() const;
  // The area's unread articles, once Finished, when it was read and counted.
  [[nodiscard]] std::optional<TUnreadCount> Unread() const;
  [[nodiscard]] bool Cancelled() const;

 signals:
  // The indexing is over (done, failed or cancelled), on this object's thread.
  void Finished();

 private:
  TGroup& Area_;
  TAreaUse Use_;
  TReadState* Counting_;
  std::optional<TUnreadCount> Unread_;  // written by the worker, read after Finished
  TCancelFlag Cancel_;
  std::atomic<std::uint64_t> BytesRead_{0};
  std::atomic<std::uint64_t> FileSize_{0};
  QFutureWatcher<TResult> Watcher_;
};

}  // namespace tolvane
