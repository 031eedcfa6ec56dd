// SPDX-License-Identifier: GPL-3.0-or-later
// The read marks of every packet and folder, kept across runs: a set of
// 64-bit digests in memory that lookups answer from, and a writer thread
// that keeps the database (read_database.h) in step, in batched
// transactions, each on disk within a second of its mark. A cross-posted
// article is one key, so read in one area it is read in all.
//
// Nothing here waits for the database on the caller's thread but Flush and
// WaitLoaded. A database that cannot be opened or written, or is damaged,
// is told once (Told); a damaged file is moved aside (never deleted) and a
// new one made; otherwise the marks go on in memory for the rest of the run.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "common/problem.h"
#include "store/read/read_database.h"
#include "store/read/read_keys.h"

namespace tolvane {

// How many days a mark is kept after its article was last seen.
inline constexpr int kDefaultKeepReadDays = 180;

struct TReadStateOptions {
  std::string Path;  // the database file; "" keeps the marks in memory only
  // Marks last seen longer ago are dropped when the file is opened; 0 keeps
  // every mark.
  int KeepDays = kDefaultKeepReadDays;
  // The clock, in seconds since 1970 (tests set their own).
  std::function<std::int64_t()> Now;
  // How long the writer gathers marks before it writes them.
  std::chrono::milliseconds Gather{200};
  // Hears the one problem the state ever tells, on the writer's thread.
  std::function<void(const TProblem&)> Told;
  // Hears, on the writer's thread, that the marks of the file are loaded:
  // at the start, and again when Refresh took in another program's marks.
  std::function<void()> Loaded;
  const TDatabaseFaults* Faults = nullptr;
};

// The read state's file, "read.sqlite" in the state directory; "" without one.
[[nodiscard]] std::string ReadStatePath(const std::string& stateDir);

class TReadState {
 public:
  // Starts the writer, which opens and loads the file.
  explicit TReadState(TReadStateOptions options);
  // Writes what is asked and stops the writer.
  ~TReadState();
  TReadState(const TReadState&) = delete;
  TReadState& operator=(const TReadState&) = delete;

  // Whether the article known by `digest` is read. Any thread.
  [[nodiscard]] bool IsRead(std::uint64_t digest) const;
  // How many of `digests` are not read; with `asOf`, the Changes() number
  // the count holds for.
  [[nodiscard]] std::size_t CountUnread(std::span<const std::uint64_t> digests, std::uint64_t* asOf = nullptr) const;
  // A number that grows with every change of which articles are read (a
  // mark, an unmark, the file's marks loaded): a count made off the GUI
  // thread is still right while this is what it was counted at. Any thread.
  [[nodiscard]] std::uint64_t Changes() const { return Changes_.load(std::memory_order_acquire); }
  // How many articles are marked.
  [[nodiscard]] std::size_t Count() const;

  void MarkRead(std::span<const TReadKey> keys);
  void MarkUnread(std::span<const std::uint64_t> digests);
  // The articles were seen in an area now: those read keep their marks
  // for another KeepDays.
  void Seen(std::span<const std::uint64_t> digests);

  // Asks the writer to take in the marks another running program wrote to
  // the file since; returns at once, and Loaded is heard when some came. A
  // mark the other program took off stays here until the next start.
  void Refresh();

  // Waits until the file is loaded (or given up on).
  void WaitLoaded() const;
  // Waits until every change asked so far is on disk (or given up on).
  void Flush();
  // Whether changes still go to the file.
  [[nodiscard]] bool Keeping() const;

 private:
  class TDigestMap;
  void Enqueue(std::vector<TMarkChange> changes);
  void Run();
  bool OpenFile(TReadDatabase& database);
  bool Write(TReadDatabase& database, const std::vector<TMarkChange>& changes);
  // Takes in the file's marks when another program wrote it since; whether
  // any came.
  bool TakeInOthersMarks(TReadDatabase& database);
  void Tell(TProblem problem);
  [[nodiscard]] std::int64_t Now() const;

  TReadStateOptions Options_;
  mutable std::shared_mutex MarksLock_;
  std::unique_ptr<TDigestMap> Marks_;
  std::atomic<std::uint64_t> Changes_{0};  // bumped under MarksLock_, with Marks_
  // Digests unmarked before the file was loaded: rows of the file that must
  // not come back.
  std::vector<std::uint64_t> UnmarkedEarly_;

  mutable std::mutex QueueLock_;
  mutable std::condition_variable QueueChanged_;
  std::vector<TMarkChange> Queue_;
  std::uint64_t Asked_ = 0;    // changes queued so far
  std::uint64_t Written_ = 0;  // of them, written or given up
  bool Loaded_ = false;
  bool Keeping_ = true;
  bool Told_ = false;
  bool Stopping_ = false;
  bool RefreshAsked_ = false;
  std::int64_t DataVersion_ = 0;  // the file's, when its marks were last taken in (writer only)
  int Flushing_ = 0;              // callers in Flush: the writer writes at once
  std::thread Writer_;
};

}  // namespace tolvane
