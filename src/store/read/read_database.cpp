// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/read/read_database.h"

#include <sqlite3.h>

#include <utility>

namespace tolvane {
namespace {

// How long SQLite itself waits for another program's lock before a call
// reports it busy; the writer then tries the whole transaction again.
constexpr int kBusyWaitMs = 2000;

// Open runs this each time, so both statements leave an existing table and index alone. The index
// serves the changes that find their rows by digest instead of by message_id; it is not unique,
// and digest may be NULL.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS read_articles ("
    " message_id TEXT PRIMARY KEY NOT NULL,"
    " last_seen INTEGER NOT NULL,"
    " digest INTEGER);"
    "CREATE INDEX IF NOT EXISTS read_articles_digest ON read_articles(digest);";

// The low byte of an extended result code is its primary code, so the mask lets one case cover a
// whole family: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY. Codes not listed,
// such as a full disk or an I/O error, come out as CannotWrite.
TDatabaseOutcome OutcomeOf(int code) {
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return TDatabaseOutcome::Done;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return TDatabaseOutcome::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return TDatabaseOutcome::Damaged;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return TDatabaseOutcome::CannotOpen;
    default:
      return TDatabaseOutcome::CannotWrite;
  }
}

// A prepared statement, finalized when it goes.
class TStatement {
 public:
  TStatement() = default;
  // Finalizing a null statement does nothing, so this also holds when prepare failed or was never
  // called.
  ~TStatement() { sqlite3_finalize(Statement_); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;
  // A reference, so that sqlite3_prepare_v2 can write the new statement straight into the owner.
  sqlite3_stmt*& Get() { return Statement_; }

 private:
  sqlite3_stmt* Statement_ = nullptr;
};

// SQLite integers are signed, so a digest with its top bit set is stored as a negative number:
// 0xFFFFFFFFFFFFFFFF becomes -1. Load casts it back to the same bits, and the SQL compares digests
// only for equality, so the sign does no harm.
std::int64_t AsStored(std::uint64_t digest) { return static_cast<std::int64_t>(digest); }

}  // namespace

TReadDatabase::TReadDatabase(std::string path, const TDatabaseFaults* faults)
    : Path_(std::move(path)), Faults_(faults) {}

TReadDatabase::~TReadDatabase() { Close(); }

void TReadDatabase::Close() {
  if (Db_) sqlite3_close_v2(Db_);
  Db_ = nullptr;
}

int TReadDatabase::Call(std::string_view call, const std::function<int()>& make) {
  if (Faults_ && Faults_->Before) {
    if (const int code = Faults_->Before(call); code != SQLITE_OK) return code;
  }
  return make();
}

TDatabaseStatus TReadDatabase::Status(int code) {
  TDatabaseStatus status{OutcomeOf(code), {}};
  if (!status.Done()) {
    // The connection's own message says more, but it belongs to its latest call. When the codes
    // differ, as with a result that came from Faults_, the general text for the code is used.
    const char* words = Db_ && sqlite3_errcode(Db_) == code ? sqlite3_errmsg(Db_) : sqlite3_errstr(code);
    status.Text = words ? words : "";
  }
  return status;
}

TDatabaseStatus TReadDatabase::Exec(const char* sql) {
  return Status(Call("exec", [&] { return sqlite3_exec(Db_, sql, nullptr, nullptr, nullptr); }));
}

TDatabaseStatus TReadDatabase::Open() {
  // Open may be called again after a failure, so an earlier connection is let go first.
  Close();
  const int opened = Call("open", [&] {
    return sqlite3_open_v2(Path_.c_str(), &Db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  });
  if (opened != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails. Its message must be copied before
    // Close drops the handle.
    TDatabaseStatus status = Status(opened);
    if (status.Outcome != TDatabaseOutcome::Damaged) status.Outcome = TDatabaseOutcome::CannotOpen;
    Close();
    return status;
  }
  sqlite3_busy_timeout(Db_, kBusyWaitMs);
  // From here on calls return extended codes, which OutcomeOf cuts down and Status compares whole.
  sqlite3_extended_result_codes(Db_, 1);
  // WAL lets a second program read while this one writes; NORMAL syncs at
  // each checkpoint, so a killed program loses nothing committed.
  if (TDatabaseStatus wal = Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"); !wal.Done()) return wal;
  return Exec(kCreateTable);
}

TDatabaseStatus TReadDatabase::Transaction(const std::function<TDatabaseStatus()>& body) {
  // IMMEDIATE takes the write lock at once, so another writer shows up as Busy here, before the
  // body has done anything. A failed BEGIN leaves nothing to roll back.
  if (TDatabaseStatus begun = Exec("BEGIN IMMEDIATE"); !begun.Done()) return begun;
  TDatabaseStatus status = body();
  // COMMIT can fail too, and is then rolled back like a failed body. The body's statements are
  // locals of its lambda, so they are finalized by now.
  if (status.Done()) status = Exec("COMMIT");
  if (!status.Done()) {
    // Nothing of the transaction stays; its own failure does not matter.
    (void)sqlite3_exec(Db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return status;
}

// The comparison is strict: a row last seen exactly at `time` stays.
TDatabaseStatus TReadDatabase::Expire(std::int64_t time) {
  return Transaction([&] {
    TStatement statement;
    int code = Call("prepare", [&] {
      return sqlite3_prepare_v2(Db_, "DELETE FROM read_articles WHERE last_seen < ?", -1, &statement.Get(), nullptr);
    });
    if (code != SQLITE_OK) return Status(code);
    sqlite3_bind_int64(statement.Get(), 1, time);
    code = Call("step", [&] { return sqlite3_step(statement.Get()); });
    return Status(code);
  });
}

// On failure `marks` may hold the rows read so far, so it is good only when the status is Done.
// The loop ends on SQLITE_DONE, which OutcomeOf counts as Done.
TDatabaseStatus TReadDatabase::Load(std::vector<TStoredMark>& marks) {
  marks.clear();
  TStatement statement;
  int code = Call("prepare", [&] {
    return sqlite3_prepare_v2(Db_, "SELECT message_id, last_seen, digest FROM read_articles", -1, &statement.Get(),
                              nullptr);
  });
  if (code != SQLITE_OK) return Status(code);
  while ((code = Call("step", [&] { return sqlite3_step(statement.Get()); })) == SQLITE_ROW) {
    TStoredMark& mark = marks.emplace_back();
    if (const unsigned char* text = sqlite3_column_text(statement.Get(), 0)) {
      // The length is asked for after sqlite3_column_text, so that it counts the bytes of the text
      // just returned.
      mark.Text.assign(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement.Get(), 0)));
    }
    mark.LastSeen = sqlite3_column_int64(statement.Get(), 1);
    // The type tells a missing digest from a stored 0, since sqlite3_column_int64 gives 0 for NULL
    // as well.
    mark.HasDigest = sqlite3_column_type(statement.Get(), 2) == SQLITE_INTEGER;
    mark.Digest = static_cast<std::uint64_t>(sqlite3_column_int64(statement.Get(), 2));
  }
  return Status(code);
}

TDatabaseStatus TReadDatabase::DataVersion(std::int64_t& version) {
  TStatement statement;
  int code =
      Call("prepare", [&] { return sqlite3_prepare_v2(Db_, "PRAGMA data_version", -1, &statement.Get(), nullptr); });
  if (code != SQLITE_OK) return Status(code);
  code = Call("step", [&] { return sqlite3_step(statement.Get()); });
  if (code != SQLITE_ROW) return Status(code);
  version = sqlite3_column_int64(statement.Get(), 0);
  return {};
}

TDatabaseStatus TReadDatabase::Apply(const std::vector<TMarkChange>& changes) {
  return Transaction([&]() -> TDatabaseStatus {
    // Indexed by TKind's value, so the order here must stay that of the enum. The parameter
    // numbers mean the same in each statement: ?1 the text, ?2 the time, ?3 the digest.
    constexpr const char* kSql[] = {
        // Mark
        "INSERT INTO read_articles (message_id, last_seen, digest) VALUES (?1, ?2, ?3)"
        " ON CONFLICT(message_id) DO UPDATE SET last_seen = excluded.last_seen, digest = excluded.digest",
        // Unmark
        "DELETE FROM read_articles WHERE digest = ?3",
        // Seen
        "UPDATE read_articles SET last_seen = ?2 WHERE digest = ?3 AND last_seen < ?2",
        // SetDigest
        "UPDATE read_articles SET digest = ?3 WHERE message_id = ?1",
    };
    // One statement for each kind, prepared when the first change of that kind comes and used
    // again for the rest of the batch.
    TStatement statements[std::size(kSql)];
    for (const TMarkChange& change : changes) {
      const auto kind = static_cast<std::size_t>(change.Kind);
      TStatement& statement = statements[kind];
      if (!statement.Get()) {
        const int code =
            Call("prepare", [&] { return sqlite3_prepare_v2(Db_, kSql[kind], -1, &statement.Get(), nullptr); });
        if (code != SQLITE_OK) return Status(code);
      }
      sqlite3_stmt* s = statement.Get();
      // A statement that has been stepped must be reset before it takes new values. On a freshly
      // prepared one this does nothing.
      sqlite3_reset(s);
      // Gives 0 when the statement has no such parameter: Unmark uses only ?3, so neither text nor
      // time is bound for it.
      if (sqlite3_bind_parameter_index(s, "?1") > 0) {
        // SQLITE_STATIC makes SQLite use the string in place; `changes` keeps it alive past the
        // step.
        sqlite3_bind_text(s, 1, change.Text.data(), static_cast<int>(change.Text.size()), SQLITE_STATIC);
      }
      if (sqlite3_bind_parameter_index(s, "?2") > 0) sqlite3_bind_int64(s, 2, change.Time);
      sqlite3_bind_int64(s, 3, AsStored(change.Digest));
      const int code = Call("step", [&] { return sqlite3_step(s); });
      // Returning a failure makes Transaction roll back the changes already made in this batch.
      if (code != SQLITE_DONE) return Status(code);
    }
    return {};
  });
}

}  // namespace tolvane
