// SPDX-License-Identifier: GPL-3.0-or-later
// The table of read marks in an SQLite file, and every call made to SQLite:
// read_articles(message_id TEXT PRIMARY KEY, last_seen INTEGER, digest
// INTEGER), the journal in WAL mode, each change set one transaction.
// Used by one thread at a time (the read state's writer).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace tolvane {

// What a call to the database came to, by what the caller does about it.
enum class TDatabaseOutcome {
  Done,
  Busy,         // another program holds the lock past the wait: try again later
  Damaged,      // not an SQLite file, or a damaged one
  CannotOpen,   // the file or its directory cannot be opened or made
  CannotWrite,  // read-only, full disk, or a failing device
};

struct TDatabaseStatus {
  TDatabaseOutcome Outcome = TDatabaseOutcome::Done;
  std::string Text;  // SQLite's words for what went wrong
  [[nodiscard]] bool Done() const { return Outcome == TDatabaseOutcome::Done; }
};

// A test's hold on the calls: Before(call) is asked before each one
// ("open", "exec", "prepare", "step"); a result code other than 0 (SQLite's
// own codes, such as 13 for a full disk) is taken as the call's result
// instead of making it.
struct TDatabaseFaults {
  std::function<int(std::string_view call)> Before;
};

// A row of the table.
struct TStoredMark {
  std::string Text;
  std::int64_t LastSeen = 0;
  std::uint64_t Digest = 0;
  bool HasDigest = false;
};

// One change to the table.
struct TMarkChange {
  enum class TKind : std::uint8_t { Mark, Unmark, Seen, SetDigest };
  TKind Kind = TKind::Mark;
  std::uint64_t Digest = 0;
  std::string Text;       // Mark and SetDigest
  std::int64_t Time = 0;  // Mark and Seen: the time last seen, in seconds since 1970
};

class TReadDatabase {
 public:
  TReadDatabase(std::string path, const TDatabaseFaults* faults);
  ~TReadDatabase();
  TReadDatabase(const TReadDatabase&) = delete;
  TReadDatabase& operator=(const TReadDatabase&) = delete;

  // Opens (or makes) the file, turns on WAL and makes the table.
  TDatabaseStatus Open();
  // Drops the marks last seen before `time`.
  TDatabaseStatus Expire(std::int64_t time);
  // Every row, into `marks`.
  TDatabaseStatus Load(std::vector<TStoredMark>& marks);
  // A number that changes when another connection (another program)
  // writes the file, into `version`.
  TDatabaseStatus DataVersion(std::int64_t& version);
  // The changes, in order, in one transaction; on failure none of them.
  TDatabaseStatus Apply(const std::vector<TMarkChange>& changes);
  void Close();

 private:
  int Call(std::string_view call, const std::function<int()>& make);
  TDatabaseStatus Status(int code);
  TDatabaseStatus Exec(const char* sql);
  TDatabaseStatus Transaction(const std::function<TDatabaseStatus()>& body);

  std::string Path_;
  const TDatabaseFaults* Faults_;
  sqlite3* Db_ = nullptr;
};

}  // namespace tolvane
