// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/read/read_state.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <utility>

#include "common/directories.h"
#include "common/file_io.h"
#include "common/paths.h"

namespace tolvane {
namespace {

// Keeps the set of read articles in memory and has one thread of its own copy it to an SQLite
// file. Callers change the map under MarksLock_ and queue the matching change under QueueLock_;
// Run gathers the queue into batches and writes each in one transaction, with neither lock held.
// Asked_ and Written_ count queued and finished calls, which is how Flush and the destructor know
// that the queue is drained. Where both locks are held, MarksLock_ is taken first. If the file
// cannot be used, the marks go on working in memory until the program ends.
constexpr std::int64_t kDay = 24 * 60 * 60;
// How long the writer keeps trying a busy database while the program ends.
constexpr auto kBusyGiveUpWhenStopping = std::chrono::seconds(20);
// Comes on top of the wait SQLite makes itself before it reports the file busy.
constexpr auto kBusyPause = std::chrono::milliseconds(100);

constexpr TProblemWording kNotKept = TOLVANE_PROBLEM_TEXT("Problem", "read marks are kept only until the program ends");

// Whole days since 1970, in UTC: 1700000000 / 86400 gives 19675. Times at or before 0 become day
// 0, so that a negative one does not wrap to a huge day.
std::uint32_t DayOf(std::int64_t time) { return time <= 0 ? 0 : static_cast<std::uint32_t>(time / kDay); }

// The time in UTC in a form fit for a file name: 86400 gives "19700102-000000".
std::string Stamp(std::int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// Moves the file and its WAL companions to NAME.damaged-STAMP (a number
// added when that is taken); gives the new name, or "" when it could not
// be moved.
std::string MoveAside(const std::string& path, std::int64_t now) {
  std::string aside = path + ".damaged-" + Stamp(now);
  for (int n = 2; FileExists(aside) && n < 100; ++n) aside = path + ".damaged-" + Stamp(now) + "-" + std::to_string(n);
  // The main file goes first: if it cannot be moved, its companions stay with it.
  if (std::rename(path.c_str(), aside.c_str()) != 0) return {};
  for (const char* companion : {"-wal", "-shm"}) {
    // A WAL left behind would stand beside the fresh file made under the old name. Moved with the
    // same suffix, it still matches the file it belongs to.
    const std::string from = path + companion;
    if (FileExists(from)) (void)std::rename(from.c_str(), (aside + companion).c_str());
  }
  return aside;
}

}  // namespace

// Digest to the day an article was last seen, in one open-addressed table:
// 12 bytes a slot, at most half full again after growing.
class TReadState::TDigestMap {
 public:
  // A key of 0 marks an empty slot, so digest 0 is kept outside the table. The search ends because
  // Set keeps at least half the slots empty. The pointer holds only until the next Set or Erase,
  // which may move entries.
  [[nodiscard]] const std::uint32_t* Find(std::uint64_t digest) const {
    if (digest == 0) return HasZero_ ? &ZeroDay_ : nullptr;
    if (Keys_.empty()) return nullptr;
    for (std::size_t slot = Slot(digest);; slot = (slot + 1) & Mask()) {
      if (Keys_[slot] == digest) return &Days_[slot];
      if (Keys_[slot] == 0) return nullptr;
    }
  }
  [[nodiscard]] std::uint32_t* Find(std::uint64_t digest) {
    return const_cast<std::uint32_t*>(std::as_const(*this).Find(digest));
  }
  // Sets the day of `digest`, adding it when it is not there.
  void Set(std::uint64_t digest, std::uint32_t day) {
    if (digest == 0) {
      Size_ += HasZero_ ? 0 : 1;
      HasZero_ = true;
      ZeroDay_ = day;
      return;
    }
    // Keeps the table at most half full, counting the key about to come: with 64 slots the 32nd
    // key fits (32 * 2 = 64), and the 33rd makes it grow to 128. An empty table grows here too,
    // before Slot needs a mask.
    if ((Used_ + 1) * 2 > Keys_.size()) Grow();
    std::size_t slot = Slot(digest);
    while (Keys_[slot] != 0 && Keys_[slot] != digest) slot = (slot + 1) & Mask();
    if (Keys_[slot] == 0) ++Used_, ++Size_;
    Keys_[slot] = digest;
    Days_[slot] = day;
  }
  // An absent digest is no error. Slots are emptied for real, without a "deleted" marker, so the
  // entries behind the hole have to be looked at.
  void Erase(std::uint64_t digest) {
    if (digest == 0) {
      Size_ -= HasZero_ ? 1 : 0;
      HasZero_ = false;
      return;
    }
    if (Keys_.empty()) return;
    std::size_t slot = Slot(digest);
    while (Keys_[slot] != digest) {
      if (Keys_[slot] == 0) return;
      slot = (slot + 1) & Mask();
    }
    // Backward shift: the entries after the hole that may stand in it move
    // up, so that no search stops early.
    for (std::size_t next = (slot + 1) & Mask(); Keys_[next] != 0; next = (next + 1) & Mask()) {
      const std::size_t home = Slot(Keys_[next]);
      // True when the entry's home lies after the hole, up to where it stands, going round the
      // table's end; its search never crosses the hole, so it stays. With the hole at 5 and an
      // entry at 6, home 6 stays and home 5 moves. With the hole at 62 of 64 and an entry at 1,
      // homes 63, 0 and 1 stay and home 62 moves.
      const bool between = slot <= next ? (home > slot && home <= next) : (home > slot || home <= next);
      if (between) continue;
      Keys_[slot] = Keys_[next];
      Days_[slot] = Days_[next];
      slot = next;
    }
    Keys_[slot] = 0;
    --Used_, --Size_;
  }
  [[nodiscard]] std::size_t Size() const { return Size_; }

 private:
  // Works as a mask because the size is a power of two: 64 at first, then doubled.
  [[nodiscard]] std::size_t Mask() const { return Keys_.size() - 1; }
  [[nodiscard]] std::size_t Slot(std::uint64_t digest) const {
    // The digests are spread already; the multiply mixes the high bits in.
    return static_cast<std::size_t>((digest * 0x9E3779B97F4A7C15ULL) >> 20) & Mask();
  }
  void Grow() {
    std::vector<std::uint64_t> keys(std::max<std::size_t>(64, Keys_.size() * 2));
    std::vector<std::uint32_t> days(keys.size());
    std::swap(keys, Keys_);
    std::swap(days, Days_);
    // Set counts the keys again as it puts them back, so both counts start over; only the zero
    // digest, which is not in the slots, is counted beforehand. The new table has room for all of
    // them, so these calls do not grow it again.
    Used_ = 0;
    Size_ = HasZero_ ? 1 : 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != 0) Set(keys[i], days[i]);
    }
  }

  std::vector<std::uint64_t> Keys_;
  std::vector<std::uint32_t> Days_;
  std::size_t Used_ = 0;  // slots holding a key
  std::size_t Size_ = 0;  // keys, the zero digest's included
  bool HasZero_ = false;
  std::uint32_t ZeroDay_ = 0;
};

// An empty directory gives an empty path, which Run takes to mean that no file is kept.
std::string ReadStatePath(const std::string& stateDir) {
  return stateDir.empty() ? std::string() : JoinPath(stateDir, "read.sqlite");
}

TReadState::TReadState(TReadStateOptions options)
    : Options_(std::move(options)), Marks_(std::make_unique<TDigestMap>()) {
  // Started in the body, when the members Run uses have been built.
  Writer_ = std::thread([this] { Run(); });
}

// Run leaves only once the queue is empty, so marks still waiting get their attempt at being
// written and the join can take a while. A busy file is given up on after kBusyGiveUpWhenStopping.
TReadState::~TReadState() {
  {
    const std::lock_guard lock(QueueLock_);
    Stopping_ = true;
  }
  QueueChanged_.notify_all();
  Writer_.join();
}

std::int64_t TReadState::Now() const {
  return Options_.Now ? Options_.Now() : static_cast<std::int64_t>(std::time(nullptr));
}

bool TReadState::IsRead(std::uint64_t digest) const {
  const std::shared_lock lock(MarksLock_);
  return Marks_->Find(digest) != nullptr;
}

std::size_t TReadState::CountUnread(std::span<const std::uint64_t> digests, std::uint64_t* asOf) const {
  const std::shared_lock lock(MarksLock_);
  // Read under the same lock as the count. Changes_ is raised only with MarksLock_ held
  // exclusively, so the number belongs to exactly the marks counted here.
  if (asOf != nullptr) *asOf = Changes();
  std::size_t unread = 0;
  for (const std::uint64_t digest : digests) unread += Marks_->Find(digest) ? 0 : 1;
  return unread;
}

std::size_t TReadState::Count() const {
  const std::shared_lock lock(MarksLock_);
  return Marks_->Size();
}

// The map changes at once, so IsRead answers true before anything is written. The file gets the
// full time, the map only its day.
void TReadState::MarkRead(std::span<const TReadKey> keys) {
  const std::int64_t now = Now();
  std::vector<TMarkChange> changes;
  changes.reserve(keys.size());
  {
    const std::unique_lock lock(MarksLock_);
    Changes_.fetch_add(1, std::memory_order_release);
    for (const TReadKey& key : keys) {
      Marks_->Set(key.Digest, DayOf(now));
      changes.push_back({TMarkChange::TKind::Mark, key.Digest, key.Text, now});
    }
  }
  Enqueue(std::move(changes));
}

void TReadState::MarkUnread(std::span<const std::uint64_t> digests) {
  std::vector<TMarkChange> changes;
  {
    const std::unique_lock lock(MarksLock_);
    // Loaded_ belongs to QueueLock_, which the lambda lets go again before Enqueue takes it below.
    const bool loaded = [&] {
      const std::lock_guard queue(QueueLock_);
      return Loaded_;
    }();
    Changes_.fetch_add(1, std::memory_order_release);
    for (const std::uint64_t digest : digests) {
      Marks_->Erase(digest);
      // The file's rows are still to come and may hold this digest. OpenFile skips the ones noted
      // here, as the queued unmark has not reached the file yet.
      if (!loaded) UnmarkedEarly_.push_back(digest);
      changes.push_back({TMarkChange::TKind::Unmark, digest, {}, 0});
    }
    // Queued before the marks are let go: the writer, taking in another
    // program's marks, sees an unmark either here or in the queue.
    Enqueue(std::move(changes));
  }
}

// Only asks; the writer looks at the file once its own queue is written.
void TReadState::Refresh() {
  {
    const std::lock_guard lock(QueueLock_);
    RefreshAsked_ = true;
  }
  QueueChanged_.notify_all();
}

void TReadState::Seen(std::span<const std::uint64_t> digests) {
  const std::int64_t now = Now();
  const std::uint32_t today = DayOf(now);
  std::vector<TMarkChange> changes;
  {
    const std::unique_lock lock(MarksLock_);
    for (const std::uint64_t digest : digests) {
      // Once a day is enough: marks are kept for days.
      std::uint32_t* day = Marks_->Find(digest);
      // Articles that are not marked read are passed over, as are those already seen today.
      // Changes_ stays as it is, since no article turns read or unread here.
      if (!day || *day >= today) continue;
      *day = today;
      changes.push_back({TMarkChange::TKind::Seen, digest, {}, now});
    }
  }
  if (!changes.empty()) Enqueue(std::move(changes));
}

void TReadState::Enqueue(std::vector<TMarkChange> changes) {
  if (changes.empty()) return;
  {
    const std::lock_guard lock(QueueLock_);
    // Counts calls, not single changes. It rises under the same lock as the queue grows, so a
    // batch and the count that covers it can be taken together.
    Asked_ += 1;
    if (Queue_.empty()) {
      Queue_ = std::move(changes);
    } else {
      // Added at the end, because a later change to an article must be written after an earlier
      // one.
      Queue_.insert(Queue_.end(), std::make_move_iterator(changes.begin()), std::make_move_iterator(changes.end()));
    }
  }
  QueueChanged_.notify_all();
}

void TReadState::WaitLoaded() const {
  std::unique_lock lock(QueueLock_);
  QueueChanged_.wait(lock, [&] { return Loaded_; });
}

// Waits for what was queued before the call; marks that come in meanwhile do not prolong it. It
// also returns when the marks could not be kept, since Written_ moves on regardless; Keeping tells
// the two apart.
void TReadState::Flush() {
  std::unique_lock lock(QueueLock_);
  const std::uint64_t asked = Asked_;
  // A count, as several threads may flush at once. While it is above 0 the writer skips or cuts
  // short its gathering pause.
  ++Flushing_;
  QueueChanged_.notify_all();
  QueueChanged_.wait(lock, [&] { return Loaded_ && Written_ >= asked; });
  --Flushing_;
}

bool TReadState::Keeping() const {
  const std::lock_guard lock(QueueLock_);
  return Keeping_;
}

// Only the first problem is passed on. The callback runs on the writer's thread with QueueLock_
// released, so it may call methods that take that lock, such as Keeping.
void TReadState::Tell(TProblem problem) {
  {
    const std::lock_guard lock(QueueLock_);
    if (Told_) return;
    Told_ = true;
  }
  if (Options_.Told) Options_.Told(problem);
}

bool TReadState::OpenFile(TReadDatabase& database) {
  const std::string& path = Options_.Path;
  if (TResult made =
          MakeDirectories(DirectoryPart(path), TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the state directory"));
      made.Failed()) {
    TProblem problem = made.Problem();
    problem.Reword({kTextThenMore, problem.Said(), kNotKept});
    Tell(std::move(problem));
    return false;
  }
  const auto stopping = [&] {
    const std::lock_guard lock(QueueLock_);
    return Stopping_;
  };
  // One step, tried again while another program holds the file.
  const auto step = [&](const std::function<TDatabaseStatus()>& call) {
    TDatabaseStatus status = call();
    const auto start = std::chrono::steady_clock::now();
    // Without a stop this waits as long as the file stays busy. During one, a step gives up when
    // more than 20 seconds have passed since its first try.
    while (status.Outcome == TDatabaseOutcome::Busy &&
           !(stopping() && std::chrono::steady_clock::now() - start > kBusyGiveUpWhenStopping)) {
      std::this_thread::sleep_for(kBusyPause);
      status = call();
    }
    return status;
  };
  std::vector<TStoredMark> rows;
  TDatabaseStatus status;
  // The second round is for the fresh file made after a damaged one was moved aside; damage found
  // again ends the loop as a failure.
  for (int attempt = 0; attempt < 2; ++attempt) {
    status = step([&] { return database.Open(); });
    if (status.Done() && Options_.KeepDays > 0) {
      // With KeepDays 30, rows last seen more than 30 * 86400 = 2592000 seconds ago go. At 0 or
      // less nothing expires. It runs before Load, so expired marks never reach the map.
      status = step([&] { return database.Expire(Now() - std::int64_t{Options_.KeepDays} * kDay); });
    }
    if (status.Done()) status = step([&] { return database.Load(rows); });
    if (status.Outcome != TDatabaseOutcome::Damaged || attempt > 0) break;
    // The connection must let go of the file before it is renamed and a new one is made under its
    // name.
    database.Close();
    const std::string aside = MoveAside(path, Now());
    if (aside.empty()) {
      Tell(MakeProblem(
          TProblemKind::BadFormat, path, 0,
          {TOLVANE_PROBLEM_TEXT("Problem", "The read marks file is damaged and cannot be moved aside (%1); %2"),
           SystemErrorText(errno), kNotKept}));
      return false;
    }
    Tell(MakeProblem(
        TProblemKind::BadFormat, path, 0,
        {TOLVANE_PROBLEM_TEXT(
             "Problem", "The read marks file was damaged (%1); it was moved aside to %2, and read marks start afresh"),
         status.Text, aside}));
  }
  if (!status.Done()) {
    database.Close();
    const TProblemKind kind =
        status.Outcome == TDatabaseOutcome::CannotOpen ? TProblemKind::CannotOpen : TProblemKind::CannotWrite;
    Tell(MakeProblem(
        kind, path, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "Cannot use the read marks file (%1); %2"), status.Text, kNotKept}));
    return false;
  }
  std::vector<TMarkChange> fixes;
  {
    const std::unique_lock lock(MarksLock_);
    Changes_.fetch_add(1, std::memory_order_release);
    for (const TStoredMark& row : rows) {
      const std::optional<std::uint64_t> digest = ReadKeyDigest(row.Text);
      // An empty text or a malformed "no-id:" form names no article; the row is skipped and stays
      // in the file.
      if (!digest) continue;
      if (!row.HasDigest || row.Digest != *digest) {
        // A row a script wrote, without its digest: the writer's changes
        // find rows by digest.
        fixes.push_back({TMarkChange::TKind::SetDigest, *digest, row.Text, 0});
      }
      if (std::find(UnmarkedEarly_.begin(), UnmarkedEarly_.end(), *digest) != UnmarkedEarly_.end()) continue;
      std::uint32_t* day = Marks_->Find(*digest);
      // A digest already in the map was marked while the file was loading. Its day is the newer
      // one, so the row does not replace it.
      if (!day) Marks_->Set(*digest, DayOf(row.LastSeen));
    }
    UnmarkedEarly_.clear();
  }
  // What the file holds now is what was taken in.
  if (!database.DataVersion(DataVersion_).Done()) DataVersion_ = 0;
  // Written before Run takes the queue, so that queued unmarks, which look for digests, find these
  // rows too.
  if (!fixes.empty()) return Write(database, fixes);
  return true;
}

// Apply keeps all of a batch or none, so the same changes can be tried again whole. False means a
// failure that waiting will not mend, after which Run stops writing for good.
bool TReadState::Write(TReadDatabase& database, const std::vector<TMarkChange>& changes) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const TDatabaseStatus status = database.Apply(changes);
    if (status.Done()) return true;
    if (status.Outcome == TDatabaseOutcome::Busy) {
      const bool stopping = [&] {
        const std::lock_guard lock(QueueLock_);
        return Stopping_;
      }();
      // The time counts from the first try, not from the stop: a batch already held up for over 20
      // seconds is dropped at the first busy result after stopping.
      if (!stopping || std::chrono::steady_clock::now() - start < kBusyGiveUpWhenStopping) {
        std::this_thread::sleep_for(kBusyPause);
        continue;
      }
      // The program ends and the other one keeps the lock: these marks go.
      return true;
    }
    Tell(MakeProblem(
        status.Outcome == TDatabaseOutcome::Damaged ? TProblemKind::BadFormat : TProblemKind::CannotWrite,
        Options_.Path, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "Cannot write the read marks file (%1); %2"), status.Text, kNotKept}));
    return false;
  }
}

// Adds marks and removes none: one that is gone from the file stays in the map. True when
// something was added, so that Run can report it.
bool TReadState::TakeInOthersMarks(TReadDatabase& database) {
  std::int64_t version = 0;
  if (!database.DataVersion(version).Done() || version == DataVersion_) return false;
  std::vector<TStoredMark> rows;
  // Busy or failing, it is left for the next time.
  if (!database.Load(rows).Done()) return false;
  // This number was read before the rows. A write that slips in between gives a newer number next
  // time, and the rows are loaded again instead of being missed.
  DataVersion_ = version;
  bool added = false;
  {
    const std::unique_lock lock(MarksLock_);
    // Holds the queue still while the rows are compared with it. The order of the two locks is
    // that of MarkUnread; the reverse could deadlock.
    const std::lock_guard queue(QueueLock_);
    // Unmarked here since the queue was written: not to come back.
    std::vector<std::uint64_t> unmarked;
    for (const TMarkChange& change : Queue_) {
      if (change.Kind == TMarkChange::TKind::Unmark) unmarked.push_back(change.Digest);
    }
    std::sort(unmarked.begin(), unmarked.end());
    for (const TStoredMark& row : rows) {
      const std::optional<std::uint64_t> digest = ReadKeyDigest(row.Text);
      if (!digest || Marks_->Find(*digest) != nullptr) continue;
      if (std::binary_search(unmarked.begin(), unmarked.end(), *digest)) continue;
      Marks_->Set(*digest, DayOf(row.LastSeen));
      added = true;
    }
    if (added) Changes_.fetch_add(1, std::memory_order_release);
  }
  return added;
}

void TReadState::Run() {
  TReadDatabase database(Options_.Path, Options_.Faults);
  // With an empty path the file is never opened and the marks live in memory only.
  const bool keeping = !Options_.Path.empty() && OpenFile(database);
  {
    const std::lock_guard lock(QueueLock_);
    // Set even when the file could not be used, or WaitLoaded and Flush would wait for ever.
    Loaded_ = true;
    Keeping_ = keeping;
  }
  QueueChanged_.notify_all();
  if (Options_.Loaded) Options_.Loaded();

  std::unique_lock lock(QueueLock_);
  for (;;) {
    QueueChanged_.wait(lock, [&] { return Stopping_ || RefreshAsked_ || !Queue_.empty() || Written_ < Asked_; });
    // A stop takes effect only when everything queued has been dealt with; until then the loop
    // goes on writing batches.
    if (Queue_.empty() && Written_ >= Asked_ && Stopping_) break;
    // With changes still queued the refresh waits: the loop writes them first and comes back here.
    if (RefreshAsked_ && Queue_.empty() && Written_ >= Asked_) {
      // Everything asked here is in the file: what else it holds now came
      // from another program.
      RefreshAsked_ = false;
      const bool write = Keeping_ && !Stopping_;
      // Reading the file can take long, and TakeInOthersMarks takes QueueLock_ itself. The Loaded
      // callback runs without the lock as well.
      lock.unlock();
      if (write && TakeInOthersMarks(database) && Options_.Loaded) Options_.Loaded();
      lock.lock();
      continue;
    }
    if (!Stopping_ && Flushing_ == 0) {
      // Marks come in runs (Next, Next, Next): one transaction for a run.
      QueueChanged_.wait_for(lock, Options_.Gather, [&] { return Stopping_ || Flushing_ > 0; });
    }
    std::vector<TMarkChange> batch = std::move(Queue_);
    Queue_.clear();
    // Taken under the same lock as the batch, so it covers exactly the calls whose changes are in
    // it; later ones wait for the next round.
    const std::uint64_t asked = Asked_;
    const bool write = Keeping_;
    lock.unlock();
    bool kept = true;
    if (write && !batch.empty()) kept = Write(database, batch);
    lock.lock();
    // Nothing sets this back to true: later batches are taken off the queue and dropped, while the
    // map goes on working.
    if (!kept) Keeping_ = false;
    // Moves on after a failed write too, so that Flush and the destructor do not hang on marks
    // that cannot be kept.
    Written_ = asked;
    QueueChanged_.notify_all();
  }
}

}  // namespace tolvane
