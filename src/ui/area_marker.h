// SPDX-License-Identifier: GPL-3.0-or-later
// Mark Area Read off the GUI thread: every article of an indexed area is
// marked read on a worker, which reads the articles' Message-IDs in one
// pass through the message file; the windows stay usable meanwhile, and
// the lists take the marks once it is done.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <cstddef>

#include "common/problem.h"
#include "store/group.h"

namespace tolvane {

class TReadState;

class TAreaMarker : public QObject {
  Q_OBJECT

 public:
  // Starts marking every article of `area`, which is indexed, at once; the
  // area's index is held until this goes.
  TAreaMarker(TGroup& area, TReadState& marks, QObject* parent = nullptr);
  // Waits for the worker: what was asked is marked, even at the end of a run.
  ~TAreaMarker() override;
  TAreaMarker(const TAreaMarker&) = delete;
  TAreaMarker& operator=(const TAreaMarker&) = delete;

  [[nodiscard]] TGroup& Area() const { return Area_; }
  // The articles seen to so far, of all.
  [[nodiscard]] std::size_t Done() const { return Done_.load(std::memory_order_relaxed); }
  [[nodiscard]] std::size_t Total() const { return Total_; }
  // What marking met, once Finished: the first article that could not be
  // read (the others are marked all the same).
  [[nodiscard]] TResult Result() const;

 signals:
  // The marking is over, on this object's thread.
  void Finished();

 private:
  TGroup& Area_;
  TAreaUse Use_;
  std::size_t Total_;
  std::atomic<std::size_t> Done_{0};
  QFutureWatcher<TResult> Watcher_;
};

}  // namespace tolvane
