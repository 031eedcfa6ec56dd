// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/area_loader.h"

#include <QtConcurrent/QtConcurrentRun>

#include "common/file_io.h"

namespace tolvane {

// Indexes one area on a worker thread and hands the outcome back through a future. The constructor
// starts the worker, which reports progress through two atomics and writes Unread_ before its
// future finishes. Unread and Result look at what it left only after that.
bool TAreaLoader::WorthAThread(const TGroup& area) {
  if (area.Loaded() || area.Refusal()) return false;
  return tolvane::FileSize(area.FileName).value_or(0) >= kWorthAThread;
}

TAreaLoader::TAreaLoader(TGroup& area, TReadState* counting, QObject* parent)
    : QObject(parent), Area_(area), Use_(area), Counting_(counting) {
  // Connected before the future is set, so that even a very short run is heard of.
  connect(&Watcher_, &QFutureWatcherBase::finished, this, &TAreaLoader::Finished);
  Watcher_.setFuture(QtConcurrent::run([this] {
    TResult read = Area_.OpenArticles(
        [this](std::uint64_t bytesRead, std::uint64_t fileSize) {
          // Relaxed is enough: these are progress figures, and no other data is read on their
          // strength.
          FileSize_.store(fileSize, std::memory_order_relaxed);
          BytesRead_.store(bytesRead, std::memory_order_relaxed);
        },
        &Cancel_);
    if (Counting_ != nullptr && Area_.Loaded() && !Cancel_.Cancelled()) Unread_ = SeeArea(Area_, *Counting_);
    return read;
  }));
}

TAreaLoader::~TAreaLoader() {
  // The worker uses this object's members, so it has to end before they go; cancelling first keeps
  // the wait short.
  Cancel_.Cancel();
  Watcher_.waitForFinished();
}

void TAreaLoader::Cancel() { Cancel_.Cancel(); }

void TAreaLoader::Wait() { Watcher_.waitForFinished(); }

std::optional<TUnreadCount> TAreaLoader::Unread() const { return Watcher_.isFinished() ? Unread_ : std::nullopt; }

// Asking an unfinished future for its result would block this thread.
TResult TAreaLoader::Result() const { return Watcher_.isFinished() ? Watcher_.result() : TResult{}; }

bool TAreaLoader::Cancelled() const {
  const TResult result = Result();
  return result.Failed() && result.Problem().Kind == TProblemKind::Cancelled;
}

}  // namespace tolvane
