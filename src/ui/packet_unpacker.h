// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacking a zipped packet off the GUI thread: one unpacker unpacks one
// archive on a worker thread, tells how far it has read, can be cancelled
// (the partial folder then goes), and says when it is done.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <string>

#include "common/cancel.h"
#include "common/problem.h"
#include "packet/zipped_packet.h"

namespace tolvane {

class TPacketUnpacker : public QObject {
  Q_OBJECT

 public:
  // Starts unpacking `archive` into a new folder under `packetsDir` at once.
  TPacketUnpacker(std::string archive, std::string packetsDir, QObject* parent = nullptr);
  // Cancels the unpacking and waits for its thread, so nothing is left half made.
  ~TPacketUnpacker() override;
  TPacketUnpacker(const TPacketUnpacker&) = delete;
  TPacketUnpacker& operator=(const TPacketUnpacker&) = delete;

  void Cancel();

  [[nodiscard]] const std::string& Archive() const { return Archive_; }
  [[nodiscard]] bool Running() const { return !Watcher_.isFinished(); }
  // Bytes of the archive read, of its size (0 until the first word).
  [[nodiscard]] std::uint64_t BytesRead() const { return BytesRead_.load(std::memory_order_relaxed); }
  [[nodiscard]] std::uint64_t Size() const { return Size_.load(std::memory_order_relaxed); }
  // Once Finished: what unpacking gave, and where the packet went.
  [[nodiscard]] TResult Result() const;
  [[nodiscard]] const TUnpackedPacket& Unpacked() const { return Unpacked_; }
  [[nodiscard]] bool Cancelled() const;

 signals:
  // The unpacking is over (done, refused, failed or cancelled).
  void Finished();

 private:
  std::string Archive_;
  std::string PacketsDir_;
  TCancelFlag Cancel_;
  TUnpackWatch Watch_;
  TUnpackedPacket Unpacked_;  // written by the worker, read after Finished
  std::atomic<std::uint64_t> BytesRead_{0};
  std::atomic<std::uint64_t> Size_{0};
  QFutureWatcher<TResult> Watcher_;
};

}  // namespace tolvane
