// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/folder_save.h"

#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace tolvane {

// Runs SaveArticles on a pool thread and marks the saved articles back on this object's thread;
// the watcher is connected before it gets its future, and the worker reads the members in place,
// so they must stay unchanged while it runs.
TFolderSave::TFolderSave(TGroup& area, std::string folderPath, std::vector<std::size_t> positions, QObject* parent)
    : QObject(parent), Area_(area), Use_(area), FolderPath_(std::move(folderPath)), Positions_(std::move(positions)) {
  connect(&Watcher_, &QFutureWatcherBase::finished, this, [this] {
    const TSaveOutcome outcome = Outcome();
    Area_.MarkSaved(
        std::vector<std::size_t>(Positions_.begin(), Positions_.begin() + static_cast<std::ptrdiff_t>(outcome.Saved)));
    emit Finished();
  });
  Watcher_.setFuture(QtConcurrent::run([this] {
    return Area_.SaveArticles(
        FolderPath_, Positions_,
        [this](std::size_t saved, std::size_t /*selected*/) { Saved_.store(saved, std::memory_order_relaxed); },
        &Cancel_);
  }));
}

TFolderSave::~TFolderSave() {
  // The worker uses this object's members, so it must end before they go.
  Cancel_.Cancel();
  Watcher_.waitForFinished();
}

TSaveOutcome TFolderSave::Outcome() const { return Watcher_.isFinished() ? Watcher_.result() : TSaveOutcome{}; }

}  // namespace tolvane
