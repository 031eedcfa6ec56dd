// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/packet_unpacker.h"

#include <QtConcurrent/QtConcurrentRun>

namespace tolvane {

// The worker starts here and works on this object's own members. Finished is connected before the
// future is set, so that even a very quick end is signalled.
TPacketUnpacker::TPacketUnpacker(std::string archive, std::string packetsDir, QObject* parent)
    : QObject(parent), Archive_(std::move(archive)), PacketsDir_(std::move(packetsDir)) {
  Watch_.Cancel = &Cancel_;
  Watch_.Progress = [this](std::uint64_t read, std::uint64_t size) {
    Size_.store(size, std::memory_order_relaxed);
    BytesRead_.store(read, std::memory_order_relaxed);
  };
  connect(&Watcher_, &QFutureWatcherBase::finished, this, &TPacketUnpacker::Finished);
  Watcher_.setFuture(
      QtConcurrent::run([this] { return UnpackPacket(Archive_, PacketsDir_, Unpacked_, TUnpackLimits{}, Watch_); }));
}

// The worker uses members through `this`, so it must have ended before they are destroyed;
// cancelling first keeps the wait short.
TPacketUnpacker::~TPacketUnpacker() {
  Cancel_.Cancel();
  Watcher_.waitForFinished();
}

void TPacketUnpacker::Cancel() { Cancel_.Cancel(); }

// Asking the future earlier would block the caller, so an empty result stands in until then.
TResult TPacketUnpacker::Result() const { return Watcher_.isFinished() ? Watcher_.result() : TResult{}; }

bool TPacketUnpacker::Cancelled() const {
  const TResult result = Result();
  return result.Failed() && result.Problem().Kind == TProblemKind::Cancelled;
}

}  // namespace tolvane
