// SPDX-License-Identifier: GPL-3.0-or-later
// The read marks: what an article is known by, the state against a plain
// model across runs, the table as scripts read it, two programs at once, a
// program killed between transactions, and files that are damaged,
// read-only or full.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "process.h"
#include "store/read/read_keys.h"
#include "store/read/read_state.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

using test::TTempDir;

constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr std::int64_t kStart = 1'800'000'000;  // a day in 2027

TReadKey Key(const std::string& text) { return {*ReadKeyDigest(text), text}; }

// Polls `done` until it holds or a minute has passed; whether it holds.
bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 6000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

// The rows of the file, message_id to last_seen, read as a script would.
std::map<std::string, std::int64_t> Rows(const std::string& path) {
  std::map<std::string, std::int64_t> rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT message_id, last_seen FROM read_articles", -1, &s, nullptr), SQLITE_OK);
  while (sqlite3_step(s) == SQLITE_ROW) {
    rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int64(s, 1);
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return rows;
}

// The number of rows, 0 while the file is not there yet.
std::size_t RowCount(const std::string& path) {
  sqlite3* db = nullptr;
  std::size_t count = 0;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT count(*) FROM read_articles", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    count = static_cast<std::size_t>(sqlite3_column_int64(s, 0));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return count;
}

std::string SqlOne(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  std::string value;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
      sqlite3_column_text(s, 0)) {
    value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return value;
}

TEST(ArticleReadKey, KnowsAnArticleByItsMessageIdOrItsHeaders) {
  test::TAreaFixture fixture;
  const auto area = fixture.IndexedArea(
      "un", test::Rnews("Subject: A\nMessage-ID:  <a1@host> (comment)\n\nbody\n") +
                test::Rnews("Subject: B\nMessage-Id:\n <folded@host>\n\nbody\n") +
                test::Rnews("Subject: C\nFrom: x\n\nbody\n") + test::Rnews("Subject: D\nMessage-ID: bare\n\nbody\n") +
                test::Rnews("Subject: E\nMessage-ID: <one@x>\nMessage-ID: <two@x>\n\nbody\n"));
  struct TRow {
    std::size_t Position;
    std::string Text;  // "" for the no-id form
  };
  // The value as written, trimmed and unfolded, as the index digests it.
  const TRow rows[] = {{0, "<a1@host> (comment)"}, {1, "<folded@host>"}, {2, ""}, {3, "bare"}, {4, "?"}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Position);
    const TResultOf<TReadKey> key = ArticleReadKey(*area, row.Position);
    ASSERT_TRUE(key.Ok());
    if (row.Text.empty()) {
      EXPECT_TRUE(key.Value().Text.starts_with(kNoIdPrefix)) << key.Value().Text;
    } else if (row.Text == "?") {
      // Two Message-IDs: whichever the index took, the key finds it again.
    } else {
      EXPECT_EQ(key.Value().Text, row.Text);
    }
    // The text alone gives the index's digest back, as loading the file does.
    EXPECT_EQ(ReadKeyDigest(key.Value().Text), key.Value().Digest);
    EXPECT_EQ(ArticleDigest(*area, row.Position), key.Value().Digest);
  }
  EXPECT_NE(ArticleReadKey(*area, 2).Value().Digest, ArticleReadKey(*area, 3).Value().Digest);
  EXPECT_TRUE(ArticleReadKey(*area, 5).Failed());
  for (const char* text : {"", " \t", "no-id:12", "no-id:xyz0000000000000"}) {
    EXPECT_FALSE(ReadKeyDigest(text).has_value()) << text;
  }
}

TEST(ArticleReadKey, ACrossPostIsOneKeyInEveryArea) {
  test::TAreaFixture one;
  test::TAreaFixture two;
  const std::string article = "Newsgroups: a,b\nMessage-ID: <x@y>\nSubject: S\n\nbody\n";
  const auto a = one.IndexedArea("un", test::Rnews("Subject: Z\n\n\n") + test::Rnews(article), "a");
  const auto b = two.IndexedArea("mn", "From x Mon Jan  1 00:00:00 2027\n" + article, "b");
  EXPECT_EQ(ArticleReadKey(*a, 0).Value().Text, "<x@y>");
  EXPECT_EQ(ArticleReadKey(*a, 0).Value().Digest, ArticleReadKey(*b, 0).Value().Digest);
}

// Many keys at once: one pass through the file in its order, whatever the
// list's; each key as ArticleReadKey gives it alone.
TEST(ArticleReadKey, ManyAreReadInOnePassAndAProblemStopsNoOther) {
  test::TAreaFixture fixture;
  // The subjects list the articles in the file's reverse order.
  const auto area = fixture.IndexedArea(
      "un", test::Rnews("Subject: d\nMessage-ID: <d@x>\n\nbody\n") + test::Rnews("Subject: c\nFrom: no id\n\nbody\n") +
                test::Rnews("Subject: b\nMessage-ID:\n <b@x>\nX-Other: <not@x>\n\nbody\n") +
                test::Rnews("Subject: a\nMessage-ID: <a@x>\n\nbody\n"));
  ASSERT_EQ(area->Articles.At(0).Subject(), "a");
  const std::vector<std::size_t> positions = {3, 0, 9, 2, 1};  // 9 is outside the index
  std::map<std::size_t, std::string> taken;
  std::atomic<std::size_t> done{0};
  const TResult read = ReadArticleKeys(
      *area, positions,
      [&](std::size_t position, TReadKey key) {
        EXPECT_EQ(key.Digest, ArticleDigest(*area, position));
        taken[position] = key.Text;
      },
      &done);
  ASSERT_TRUE(read.Failed());
  EXPECT_EQ(read.Problem().Kind, TProblemKind::NotFound);
  EXPECT_EQ(done.load(), 4U);
  EXPECT_EQ(taken.size(), 4U);
  EXPECT_EQ(taken[0], "<a@x>");
  EXPECT_EQ(taken[1], "<b@x>");
  EXPECT_TRUE(taken[2].starts_with(kNoIdPrefix));
  EXPECT_EQ(taken[3], "<d@x>");

  // The file gone, the articles whose headers must be read are the problem;
  // the one known by its headers' digest is taken still.
  std::filesystem::remove(area->FileName);
  taken.clear();
  const TResult gone =
      ReadArticleKeys(*area, positions, [&](std::size_t position, TReadKey key) { taken[position] = key.Text; });
  ASSERT_TRUE(gone.Failed());
  EXPECT_EQ(taken.size(), 1U);
  EXPECT_TRUE(taken[2].starts_with(kNoIdPrefix));
}

// A clock the test moves.
struct TClock {
  std::int64_t Time = kStart;
};

TReadStateOptions Options(const std::string& path, TClock& clock, std::vector<TProblem>* told = nullptr) {
  TReadStateOptions options;
  options.Path = path;
  options.Now = [&clock] { return clock.Time; };
  options.Gather = std::chrono::milliseconds(5);
  if (told) options.Told = [told](const TProblem& problem) { told->push_back(problem); };
  return options;
}

TEST(ReadState, AgreesWithAPlainModelAcrossRuns) {
  // Steps: "m K" marks, "u K" unmarks, "s K" sees, "d N" moves the clock N
  // days on, "r" ends the run and starts another (loading the file, dropping
  // marks last seen more than 180 days ago).
  struct TCase {
    const char* Name;
    std::vector<std::string> Steps;
  };
  const TCase cases[] = {
      {"marks survive a restart", {"m <a@x>", "m <b@x>", "r"}},
      {"unmark after restart", {"m <a@x>", "r", "u <a@x>", "r"}},
      {"mark, unmark, mark in one batch", {"m <a@x>", "u <a@x>", "m <a@x>", "r"}},
      {"unmark before the file loaded", {"m <a@x>", "r", "u <a@x>", "m <b@x>", "r"}},
      {"no Message-ID form", {"m no-id:8000000000000abc", "m <a@x>", "u no-id:8000000000000abc", "r"}},
      {"expiry after 180 days", {"m <old@x>", "d 100", "m <new@x>", "d 81", "r"}},
      {"seen keeps a mark", {"m <a@x>", "m <b@x>", "d 100", "s <a@x>", "d 100", "r"}},
      {"seen only once a day", {"m <a@x>", "d 1", "s <a@x>", "s <a@x>", "r"}},
      {"seen of an unread article marks nothing", {"s <a@x>", "r"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    const std::string path = dir.File("state/read.sqlite");
    TClock clock;
    std::map<std::string, std::int64_t> model;  // key to the time last seen
    auto state = std::make_unique<TReadState>(Options(path, clock));
    bool loading = true;  // the file may load during the next step
    for (const std::string& step : c.Steps) {
      const std::string arg = step.size() > 2 ? step.substr(2) : "";
      // A count made before a mark or unmark is known to be old by Changes();
      // seeing and the clock leave it as it is.
      const std::uint64_t changesBefore = state->Changes();
      switch (step[0]) {
        case 'm': {
          const TReadKey key = Key(arg);
          state->MarkRead(std::span(&key, 1));
          model[arg] = clock.Time;
          break;
        }
        case 'u': {
          const std::uint64_t digest = Key(arg).Digest;
          state->MarkUnread(std::span(&digest, 1));
          model.erase(arg);
          break;
        }
        case 's': {
          const std::uint64_t digest = Key(arg).Digest;
          state->Seen(std::span(&digest, 1));
          if (model.contains(arg)) model[arg] = clock.Time;
          break;
        }
        case 'd':
          clock.Time += std::stoi(arg) * kDay;
          break;
        case 'r':
          state.reset();
          std::erase_if(model, [&](const auto& entry) { return entry.second < clock.Time - 180 * kDay; });
          // The next step may come before the file is loaded.
          state = std::make_unique<TReadState>(Options(path, clock));
          loading = true;
          continue;
      }
      if (step[0] == 'm' || step[0] == 'u') {
        EXPECT_GT(state->Changes(), changesBefore) << step;
      } else if (!loading) {
        EXPECT_EQ(state->Changes(), changesBefore) << step;
      }
      state->WaitLoaded();
      loading = false;
      for (const auto& [text, seen] : model) EXPECT_TRUE(state->IsRead(Key(text).Digest)) << step << " " << text;
      EXPECT_EQ(state->Count(), model.size()) << step;
    }
    state->Flush();
    for (const auto& [text, seen] : model) EXPECT_TRUE(state->IsRead(Key(text).Digest)) << text;
    EXPECT_EQ(state->Count(), model.size());
    EXPECT_EQ(Rows(path), model);
  }
}

TEST(ReadState, TheFileIsWalAndScriptsMayWriteRowsOfTheirOwn) {
  TTempDir dir;
  const std::string path = dir.File("read.sqlite");
  TClock clock;
  {
    TReadState state(Options(path, clock));
    const TReadKey key = Key("<a@x>");
    state.MarkRead(std::span(&key, 1));
  }
  EXPECT_EQ(SqlOne(path, "PRAGMA journal_mode"), "wal");
  // A script that catches up marks by Message-ID alone.
  EXPECT_EQ(SqlOne(path, "INSERT INTO read_articles (message_id, last_seen) VALUES ('<s@x>', 1800000000)"), "");
  TReadState state(Options(path, clock));
  state.WaitLoaded();
  EXPECT_TRUE(state.IsRead(Key("<s@x>").Digest));
  const std::uint64_t digest = Key("<s@x>").Digest;
  state.MarkUnread(std::span(&digest, 1));
  state.Flush();
  EXPECT_EQ(Rows(path).count("<s@x>"), 0U);
}

// Another running program's marks come in on Refresh (two connections to
// one file, as two programs have), but not over an unmark made here.
TEST(ReadState, RefreshTakesInAnotherProgramsMarks) {
  TTempDir dir;
  const std::string path = dir.File("read.sqlite");
  TClock clock;
  std::atomic<int> loaded{0};
  TReadStateOptions options = Options(path, clock);
  options.Loaded = [&loaded] { ++loaded; };
  TReadState here(options);
  TReadState other(Options(path, clock));
  here.WaitLoaded();
  other.WaitLoaded();
  const TReadKey c = Key("<c@x>");
  here.MarkRead(std::span(&c, 1));
  here.Flush();
  ASSERT_TRUE(WaitFor([&] { return loaded.load() == 1; }));

  // Nothing new: nothing taken in, nothing heard.
  here.Refresh();
  here.Flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(loaded.load(), 1);

  const TReadKey keys[] = {Key("<a@x>"), Key("<b@x>")};
  other.MarkRead(keys);
  other.Flush();
  EXPECT_FALSE(here.IsRead(keys[0].Digest)) << "known only once asked for";
  // c unmarked here just before: the other program's file still names it.
  const std::uint64_t unmark = c.Digest;
  here.MarkUnread(std::span(&unmark, 1));
  here.Refresh();
  ASSERT_TRUE(WaitFor([&] { return loaded.load() == 2; }));
  EXPECT_TRUE(here.IsRead(keys[0].Digest));
  EXPECT_TRUE(here.IsRead(keys[1].Digest));
  EXPECT_FALSE(here.IsRead(c.Digest));
  here.Flush();
  EXPECT_EQ(Rows(path).count("<c@x>"), 0U);
}

TEST(ReadState, MarksAreOnDiskWithinASecondWithoutAFlush) {
  TTempDir dir;
  const std::string path = dir.File("read.sqlite");
  TClock clock;
  TReadStateOptions options = Options(path, clock);
  options.Gather = std::chrono::milliseconds(200);
  TReadState state(options);
  const TReadKey key = Key("<a@x>");
  state.MarkRead(std::span(&key, 1));
  // Polled, not timed: the file gets the row long before this gives up.
  for (int i = 0; i < 500 && RowCount(path) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Rows(path).count("<a@x>"), 1U);
}

TEST(ReadState, TwoProgramsMarkAtOnce) {
#if defined(__SANITIZE_THREAD__)
  // The two programs are forks of this multi-threaded one, which start
  // threads of their own: ThreadSanitizer cannot follow that. The other
  // builds run the test.
  GTEST_SKIP() << "ThreadSanitizer does not follow threads started after fork";
#endif
  TTempDir dir;
  const std::string path = dir.File("read.sqlite");
  const auto marker = [&](int program) {
    return [&path, program] {
      TClock clock;
      TReadState state(Options(path, clock));
      for (int i = 0; i < 300; ++i) {
        const TReadKey key = Key("<" + std::to_string(program) + "." + std::to_string(i) + "@x>");
        state.MarkRead(std::span(&key, 1));
        if (i % 20 == 0) state.Flush();
      }
      state.Flush();
      return state.Keeping() ? 0 : 1;
    };
  };
  // Both programs at once, each a process. Both are forked from this
  // thread with no other running: a fork while another thread holds a lock
  // (the allocator's) leaves the child waiting for it for ever.
  std::vector<pid_t> programs;
  for (const int program : {1, 2}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0) << std::strerror(errno);
    if (pid == 0) ::_exit(marker(program)());
    programs.push_back(pid);
  }
  for (const pid_t pid : programs) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  EXPECT_EQ(Rows(path).size(), 600U);
  EXPECT_EQ(SqlOne(path, "PRAGMA integrity_check"), "ok");
}

TEST(ReadState, AKilledProgramLosesOnlyWhatItHadNotWritten) {
  TTempDir dir;
  const std::string path = dir.File("read.sqlite");
  test::TRunOptions options;
  options.MayBeKilled = true;
  const test::TProgramRun run = test::RunInChild(
      [&] {
        TClock clock;
        TReadState state(Options(path, clock));
        for (int i = 0; i < 200; ++i) {
          const TReadKey key = Key("<w" + std::to_string(i) + "@x>");
          state.MarkRead(std::span(&key, 1));
        }
        state.Flush();
        // More marks, being written as the program dies.
        for (int i = 0; i < 5000; ++i) {
          const TReadKey key = Key("<late" + std::to_string(i) + "@x>");
          state.MarkRead(std::span(&key, 1));
          if (i == 2500) std::this_thread::sleep_for(std::chrono::milliseconds(7));
        }
        std::raise(SIGKILL);
        return 0;
      },
      options);
  EXPECT_EQ(run.Signal, SIGKILL);
  EXPECT_EQ(SqlOne(path, "PRAGMA integrity_check"), "ok");
  TClock clock;
  TReadState state(Options(path, clock));
  state.WaitLoaded();
  EXPECT_TRUE(state.Keeping());
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(state.IsRead(Key("<w" + std::to_string(i) + "@x>").Digest)) << i;
}

TEST(ReadState, ADamagedFileIsMovedAsideAndToldOnce) {
  TTempDir dir;
  const std::string path = dir.File("read.sqlite");
  const std::string garbage(8192, 'x');
  test::WriteFile(path, garbage);
  TClock clock;
  std::vector<TProblem> told;
  {
    TReadState state(Options(path, clock, &told));
    const TReadKey key = Key("<a@x>");
    state.MarkRead(std::span(&key, 1));
    state.Flush();
    EXPECT_TRUE(state.Keeping());
  }
  ASSERT_EQ(told.size(), 1U);
  EXPECT_NE(told[0].Text.find("moved aside"), std::string::npos) << told[0].Text;
  const std::string aside = path + ".damaged-20270115-080000";
  EXPECT_EQ(test::ReadFile(aside), garbage);
  EXPECT_EQ(Rows(path).count("<a@x>"), 1U);
}

TEST(ReadState, AFileThatCannotBeUsedIsToldOnceAndMarksGoOnInMemory) {
  // A call made to fail with SQLite's code from its `from`-th time on (a
  // number of times, or for good with 0).
  struct TCase {
    const char* Name;
    const char* Call;
    int Code;
    int From;
    int Times;
    bool Told;
    bool Keeping;
  };
  const TCase cases[] = {
      {"directory cannot be opened", "open", SQLITE_CANTOPEN, 1, 0, true, false},
      {"read-only file", "exec", SQLITE_READONLY, 1, 0, true, false},
      {"full disk on the first write", "step", SQLITE_FULL, 3, 0, true, false},
      {"failing device", "step", SQLITE_IOERR, 3, 0, true, false},
      {"busy three times", "exec", SQLITE_BUSY, 1, 3, false, true},
      {"busy while writing", "step", SQLITE_BUSY, 3, 4, false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTempDir dir;
    const std::string path = dir.File("read.sqlite");
    int calls = 0;
    TDatabaseFaults faults;
    faults.Before = [&](std::string_view call) {
      if (call != c.Call) return 0;
      ++calls;
      const bool failing = calls >= c.From && (c.Times == 0 || calls < c.From + c.Times);
      return failing ? c.Code : 0;
    };
    TClock clock;
    std::vector<TProblem> told;
    TReadStateOptions options = Options(path, clock, &told);
    options.Faults = &faults;
    TReadState state(options);
    for (int i = 0; i < 3; ++i) {
      const TReadKey key = Key("<" + std::to_string(i) + "@x>");
      state.MarkRead(std::span(&key, 1));
      state.Flush();
      EXPECT_TRUE(state.IsRead(key.Digest));
    }
    EXPECT_EQ(told.size(), c.Told ? 1U : 0U);
    EXPECT_EQ(state.Keeping(), c.Keeping);
    if (c.Keeping) {
      EXPECT_EQ(Rows(path).size(), 3U);
    }
  }
}

}  // namespace
}  // namespace tolvane
