// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/area_marker.h"

#include <QtConcurrent/QtConcurrentRun>

#include "store/read/area_marks.h"

namespace tolvane {

// Marks an indexed area read on a worker thread, which counts its progress in Done_ against the
// total taken beforehand. The destructor waits, since the worker uses this object's members.
TAreaMarker::TAreaMarker(TGroup& area, TReadState& marks, QObject* parent)
    : QObject(parent), Area_(area), Use_(area), Total_(area.Articles.Count()) {
  connect(&Watcher_, &QFutureWatcherBase::finished, this, &TAreaMarker::Finished);
  Watcher_.setFuture(QtConcurrent::run([this, &marks] { return MarkAreaRead(Area_, marks, &Done_); }));
}

TAreaMarker::~TAreaMarker() { Watcher_.waitForFinished(); }

TResult TAreaMarker::Result() const { return Watcher_.isFinished() ? Watcher_.result() : TResult{}; }

}  // namespace tolvane
