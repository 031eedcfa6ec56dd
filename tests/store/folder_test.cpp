// SPDX-License-Identifier: GPL-3.0-or-later
// Saving articles to mailbox folders: the entry each encoding gives, the
// saved mark, and a folder left as it was when an append fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iterator>

#include <optional>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "byte_faults.h"
#include "common/cancel.h"
#include "common/file_io.h"
#include "lines.h"
#include "store/folder.h"
#include "store/group.h"
#include "store/index/indexed_file.h"
#include "store/quoting.h"
#include "store/text/mail_date.h"

namespace tolvane {
namespace {

class TRecordingView final : public TGroupView {
 public:
  void UpdateLine(std::size_t position) override { Updated.push_back(position); }
  std::vector<std::size_t> Updated;
};

// Saves every article of an area over `bytes`, in list order, to a new
// folder, checks that the folder reads back with as many messages, and
// returns the folder's bytes.
std::string SaveAll(const char* encoding, const std::string& bytes, const char* areaName = "rec.food.tea") {
  test::TAreaFixture fixture;
  auto area = fixture.Area(encoding, bytes, areaName);
  EXPECT_TRUE(area->LoadArticles().Ok());
  const std::string folder = fixture.Dir.File("saved.mbx");
  for (std::size_t i = 0; i < area->Articles.Count(); ++i) EXPECT_TRUE(area->SaveArticle(folder, i).Ok());
  TGroup saved;
  saved.MakeFolder(folder);
  EXPECT_TRUE(saved.LoadArticles().Ok());
  EXPECT_EQ(saved.Articles.Count(), area->Articles.Count()) << "read back";
  return test::ReadFile(folder);
}

TEST(Folder, EntriesByEncoding) {
  struct TCase {
    const char* Name;
    const char* Encoding;
    std::string Bytes;
    std::string Folder;
  };
  const std::string a4 = "\x01\x01\x01\x01\n";
  const std::vector<TCase> cases = {
      {"news: a From line naming the area, From lines escaped, a final line feed", "un",
       "#! rnews 9\nSubject: a\nFrom here\n\nFrom my kitchen\n>From kept\nlast",
       "From rec.food.tea\nSubject: a\n>From here\n\n>From my kitchen\n>From kept\nlast\n"},
      {"mailbox: its own From line, dated", "mn", "From a@b Mon\nSubject: a\n\nx\nFrom c@d Tue\nSubject: b\n\ny\n",
       "From a@b\nSubject: a\n\nx\nFrom c@d\nSubject: b\n\ny\n"},
      // A line longer than the pieces lines are copied in, after whole lines
      // and before more of them, and a last line without a line feed.
      {"mailbox: a line of 300,000 bytes", "mn",
       "From a@b Mon\nSubject: a\n\n" + std::string(300000, 'x') + "\nshort\nFrom c@d Tue\nSubject: b\n\nend",
       "From a@b\nSubject: a\n\n" + std::string(300000, 'x') + "\nshort\nFrom c@d\nSubject: b\n\nend\n"},
      {"mmdf: no delimiter lines", "Mn", a4 + "Subject: a\n\nFrom x\n" + a4,
       "From rec.food.tea\nSubject: a\n\n>From x\n"},
      {"binary news: From line, then the bytes", "Bn", test::Binary("Subject: a\n\nFrom x\nend"),
       "From rec.food.tea\nSubject: a\n\n>From x\nend\n"},
      {"binary mail without a From line", "bn", test::Binary("Subject: a\n\nbody\n"),
       "From rec.food.tea\nSubject: a\n\nbody\n"},
      {"binary mail keeps its own From line, dated", "bn", test::Binary("From a@b Mon\nSubject: a\n\nFrom x\n"),
       "From a@b\nSubject: a\n\n>From x\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(test::WithoutSeparatorDates(SaveAll(c.Encoding, c.Bytes)), c.Folder);
  }
}

// The date of a separator line: the article's Date header in UTC, else the
// time of saving; a mailbox message's own line keeps a date it has.
TEST(Folder, SeparatorLinesCarryTheArticlesDate) {
  struct TCase {
    const char* Name;
    const char* Encoding;
    std::string Bytes;
    const char* AreaName;
    const char* Separator;  // nullptr: the area's name and the time of saving
  };
  const std::string dated = "Date: Thu, 24 Dec 2026 17:04:16 +0000\n";
  const std::vector<TCase> cases = {
      {"news, Date in another zone", "un", "#! rnews 1\nSubject: a\nDate: Fri, 25 Dec 2026 01:30:00 +0200\n\nx\n",
       "rec.food.tea", "From rec.food.tea Thu Dec 24 23:30:00 2026\n"},
      {"a folded Date header in lower case", "un", "#! rnews 1\ndate: Thu, 24 Dec 2026\n 17:04:16 -0100\n\nx\n",
       "rec.food.tea", "From rec.food.tea Thu Dec 24 18:04:16 2026\n"},
      {"a Date that does not parse", "un", "#! rnews 1\nDate: the day before yesterday\n\nx\n", "rec.food.tea",
       nullptr},
      {"a Date line in the body is no header", "un", "#! rnews 1\nSubject: a\n\n" + dated, "rec.food.tea", nullptr},
      {"an area name with blanks", "un", "#! rnews 1\n" + dated + "\nx\n", "my tea  pot",
       "From my_tea__pot Thu Dec 24 17:04:16 2026\n"},
      {"an empty area name", "un", "#! rnews 1\n" + dated + "\nx\n", "", "From unknown Thu Dec 24 17:04:16 2026\n"},
      {"binary news", "Bn", test::Binary(dated + "\nx\n"), "bin.news", "From bin.news Thu Dec 24 17:04:16 2026\n"},
      {"a mailbox line without a date gets the header's", "mn", "From a@b Mon\r\n" + dated + "\nx\n", "inbox",
       "From a@b Thu Dec 24 17:04:16 2026\r\n"},
      {"a mailbox line without a sender", "mn", "From \n" + dated + "\nx\n", "inbox",
       "From unknown Thu Dec 24 17:04:16 2026\n"},
      {"a mailbox line with a date is kept", "mn", "From a@b Mon Jan  6 10:00:00 2025 +0100\n" + dated + "\nx\n",
       "inbox", "From a@b Mon Jan  6 10:00:00 2025 +0100\n"},
      {"binary mail's own From line gets the header's date", "bn", test::Binary("From a@b\n" + dated + "\nx\n"),
       "bin.mail", "From a@b Thu Dec 24 17:04:16 2026\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto before = static_cast<TUtcSeconds>(std::time(nullptr));
    const std::string folder = SaveAll(c.Encoding, c.Bytes, c.AreaName);
    const auto after = static_cast<TUtcSeconds>(std::time(nullptr));
    const std::string separator = folder.substr(0, folder.find('\n') + 1);
    if (c.Separator != nullptr) {
      EXPECT_EQ(separator, c.Separator);
      continue;
    }
    bool saved = false;
    for (TUtcSeconds t = before; t <= after; ++t) saved |= separator == "From rec.food.tea " + ClassicDate(t) + "\n";
    EXPECT_TRUE(saved) << separator;
  }
}

TEST(Folder, SavedArticlesAreMarkedAndReadBack) {
  test::TAreaFixture fixture;
  auto area = fixture.Area("un",
                           "#! rnews 1\nFrom: Ann <ann@x>\nSubject: b\n\none\nFrom two\n"
                           "#! rnews 2\nFrom: bob (Bob Smith)\nSubject: a\n\nx\n",
                           "rec.food.tea");
  ASSERT_TRUE(area->LoadArticles().Ok());
  TRecordingView view;
  const TAreaView registered(*area, view);
  const std::string folder = fixture.Dir.File("saved.mbx");
  EXPECT_EQ(ArticleColumns(area->Articles.At(1)).Mark, "   ") << "not saved yet";
  ASSERT_TRUE(area->SaveArticle(folder, 1).Ok());
  ASSERT_TRUE(area->SaveArticle(folder, 1).Ok());
  ASSERT_TRUE(area->SaveArticle(folder, 0).Ok());
  EXPECT_EQ(view.Updated, (std::vector<std::size_t>{1, 1, 0}));
  EXPECT_TRUE(area->Articles.At(0).IsSaved());
  const TArticleColumns columns = ArticleColumns(area->Articles.At(1));
  EXPECT_EQ(columns.Mark + "|" + columns.Author + "|" + columns.Lines + "|" + columns.Subject, "S  |Ann <ann@x>|2|b");
  EXPECT_TRUE(area->SaveArticle(folder, 2).Failed()) << "no article at position 2";

  TGroup saved;
  saved.MakeFolder(folder);
  EXPECT_EQ(saved.Name, "Folder -- " + folder);
  ASSERT_TRUE(saved.LoadArticles().Ok());
  ASSERT_EQ(saved.Articles.Count(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const TArticle& copy = saved.Articles.At(i);
    const TArticle& original = area->Articles.At(i == 0 ? 0 : 1);
    EXPECT_EQ(copy.From(), original.From());
    EXPECT_EQ(copy.Subject(), original.Subject());
    EXPECT_EQ(copy.Lines, original.Lines);
    EXPECT_FALSE(copy.IsSaved());
  }
  const std::string extracted = fixture.Dir.File("message.tmp");
  ASSERT_TRUE(saved.Articles.At(0).Extract(saved, extracted).Ok());
  EXPECT_EQ(test::WithoutSeparatorDates(test::ReadFile(extracted)),
            "From rec.food.tea\nFrom: bob (Bob Smith)\nSubject: a\n\nx\n");
}

TEST(Folder, AFolderThatCannotBeOpenedLeavesTheArticleUnmarked) {
  test::TAreaFixture fixture;
  auto area = fixture.Area("un", "#! rnews 1\nSubject: a\n\nx\n");
  ASSERT_TRUE(area->LoadArticles().Ok());
  TRecordingView view;
  const TAreaView registered(*area, view);
  EXPECT_TRUE(area->SaveArticle(fixture.Dir.File("missing/saved.mbx"), 0).Failed());
  EXPECT_FALSE(area->Articles.At(0).IsSaved());
  EXPECT_TRUE(view.Updated.empty());
}

// A save that fails part-way must leave the folder byte for byte as it was
// and the article unmarked: the folder taking no more bytes, or the message
// file giving a read error in the middle of the article.
TEST(Folder, ASaveThatFailsPartWayRestoresTheFolder) {
  const std::string bytes = "#! rnews 1\nSubject: big\n\n" + std::string(200000, 'x') + "\nlast line\n";
  const std::string before = "From earlier\nSubject: kept\n\nold\n";
  // The entry: the area's dated "From " line in place of the separator line.
  const std::size_t entry = bytes.size() - std::string("#! rnews 1\n").size() +
                            std::string("From comp.test Thu Dec 24 17:04:16 2026\n").size();
  struct TCase {
    const char* Name;
    std::size_t FolderRoom;               // bytes the folder may grow by
    std::optional<std::size_t> Readable;  // bytes of the message file read before a read error
    TProblemKind Kind;
  };
  const std::vector<TCase> cases = {
      {"the folder is full at once", 0, std::nullopt, TProblemKind::CannotWrite},
      {"the folder fills in the middle", 1000, std::nullopt, TProblemKind::CannotWrite},
      {"the folder fills one byte short", entry - 1, std::nullopt, TProblemKind::CannotWrite},
      {"a read error in the headers", 2 * entry, 15, TProblemKind::CannotRead},
      {"a read error in the middle of the body", 2 * entry, 100000, TProblemKind::CannotRead},
      {"a read error before the last line", 2 * entry, bytes.size() - 3, TProblemKind::CannotRead},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    test::TAreaFixture fixture;
    auto area = fixture.IndexedArea("un", bytes);
    TRecordingView view;
    const TAreaView registered(*area, view);
    std::optional<test::TFailingReadBytes> failing;
    if (c.Readable) {
      failing.emplace(bytes, *c.Readable);
      area->FileName = failing->Path();
      // Another file stands in for the one indexed, on purpose.
      test::TGroupAccess::ForgetIndexedFile(*area);
      area->Articles.At(0).Offset = failing->Offset(area->Articles.At(0).Offset);
    }
    const std::string folder = fixture.Dir.File("saved.mbx");
    test::WriteFile(folder, before);

    TResult saved;
    {
      const test::TFileSizeLimit limit(before.size() + c.FolderRoom);
      saved = area->SaveArticle(folder, 0);
    }
    EXPECT_TRUE(saved.Failed());
    if (saved.Failed()) {
      EXPECT_EQ(saved.Problem().Kind, c.Kind);
    }
    EXPECT_FALSE(area->Articles.At(0).IsSaved());
    EXPECT_TRUE(view.Updated.empty());
    EXPECT_EQ(test::ReadFile(folder), before);
  }
}

// The message file itself as the folder, by its own path or by a link,
// would have the save read what it appends; it is refused and the file is
// left alone.
TEST(Folder, TheAreasOwnMessageFileIsRefusedAsTheFolder) {
  const std::string body = std::string(300 * 1024, 'x') + "\n";
  const std::string a4 = "\x01\x01\x01\x01\n";
  const std::vector<std::pair<const char*, std::string>> areas = {
      {"un", "#! rnews 1\nSubject: a\n\nx\n#! rnews 2\nSubject: last\n\n" + body},
      {"Mn", a4 + "Subject: a\n\nx\n" + a4 + a4 + "Subject: last\n\n" + body + a4},
  };
  for (const auto& [encoding, bytes] : areas) {
    test::TAreaFixture fixture;
    auto area = fixture.IndexedArea(encoding, bytes);
    const std::string symbolic = fixture.Dir.File("link.mbx");
    const std::string hard = fixture.Dir.File("hard.mbx");
    ASSERT_EQ(::symlink(area->FileName.c_str(), symbolic.c_str()), 0);
    ASSERT_EQ(::link(area->FileName.c_str(), hard.c_str()), 0);
    for (const std::string& folder : {area->FileName, symbolic, hard}) {
      SCOPED_TRACE(std::string(encoding) + " into " + folder);
      const TResult saved = area->SaveArticle(folder, 1);
      ASSERT_TRUE(saved.Failed());
      EXPECT_EQ(saved.Problem().Kind, TProblemKind::Refused);
      EXPECT_EQ(saved.Problem().Text, kFolderIsMessageFile.Text);
      EXPECT_FALSE(area->Articles.At(1).IsSaved());
      EXPECT_EQ(test::ReadFile(area->FileName), bytes);
    }
  }
}

// A message file that grew after it was indexed (a new article without a
// separator line, or bytes written behind the last one) gives, for the
// last article, the bytes it had when indexed: saved, shown and quoted.
TEST(Folder, ACopyStopsWhereTheArticleEndedWhenIndexed) {
  const std::string a4 = "\x01\x01\x01\x01\n";
  const struct {
    const char* Encoding;
    std::string Bytes;
    std::string Entry;  // the folder entry of the last article
    std::string Shown;
  } cases[] = {
      {"un", "#! rnews 1\nSubject: a\n\nx\n#! rnews 2\nFrom: b\n\nlast\n", "From comp.test\nFrom: b\n\nlast\n",
       "From: b\n\nlast\n"},
      {"mn", "From a Mon\nSubject: a\n\nx\nFrom b Tue\nFrom: b\n\nlast", "From b\nFrom: b\n\nlast\n",
       "From b Tue\nFrom: b\n\nlast"},
      {"Mn", a4 + "Subject: a\n\nx\n" + a4 + a4 + "From: b\n\nlast\n", "From comp.test\nFrom: b\n\nlast\n",
       "From: b\n\nlast\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Encoding);
    test::TAreaFixture fixture;
    auto area = fixture.IndexedArea(c.Encoding, c.Bytes);
    ASSERT_EQ(area->Articles.Count(), 2u);
    test::WriteFile(area->FileName, c.Bytes + "grown\n");
    const std::size_t last = area->Articles.At(0).Number == 1 ? 0 : 1;

    const std::string folder = fixture.Dir.File("saved.mbx");
    ASSERT_TRUE(area->SaveArticle(folder, last).Ok());
    EXPECT_EQ(test::WithoutSeparatorDates(test::ReadFile(folder)), c.Entry);
    const std::string shown = fixture.Dir.File("shown.tmp");
    ASSERT_TRUE(area->Articles.At(last).Extract(*area, shown).Ok());
    EXPECT_EQ(test::ReadFile(shown), c.Shown);
    TSuppInfo info;
    const std::string edit = fixture.Dir.File("edit.tmp");
    ASSERT_TRUE(area->QuoteArticle(edit, last, "> ", info).Ok());
    EXPECT_EQ(test::ReadFile(edit), "b writes:\n> last" + std::string(c.Shown.ends_with('\n') ? "\n" : ""));
  }
}

// The first save into a folder that was not there, failing, takes the new
// file away again; an empty folder that was there stays.
TEST(Folder, AFailedFirstSaveLeavesNoNewFolder) {
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un", "#! rnews 1\nSubject: a\n\n" + std::string(5000, 'x') + "\n");
  const std::string fresh = fixture.Dir.File("fresh.mbx");
  const std::string empty = fixture.Dir.File("empty.mbx");
  const std::string link = fixture.Dir.File("link.mbx");
  const std::string linkTarget = fixture.Dir.File("target.mbx");
  test::WriteFile(empty, "");
  ASSERT_EQ(::symlink(linkTarget.c_str(), link.c_str()), 0);
  for (const std::string& folder : {fresh, empty, link}) {
    SCOPED_TRACE(folder);
    TResult saved;
    {
      const test::TFileSizeLimit limit(100);
      saved = area->SaveArticle(folder, 0);
    }
    EXPECT_TRUE(saved.Failed());
  }
  EXPECT_FALSE(FileExists(fresh));
  EXPECT_EQ(test::ReadFile(empty), "");
  EXPECT_FALSE(FileExists(linkTarget));
  EXPECT_EQ(::access(link.c_str(), F_OK), -1) << "the link is left, pointing at nothing";
  char target[256] = {};
  EXPECT_GT(::readlink(link.c_str(), target, sizeof target - 1), 0);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// A selection goes into the folder in the order given, each article one
// entry, as saving them one at a time gives; a folder that fills in the
// middle keeps the entries before the one that did not fit, whole, and
// takes that one back; Cancel stops between entries.
TEST(FolderSelection, EntriesInOrderAndOnlyTheOneThatFailsIsTakenBack) {
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un", test::Topics(60));
  std::vector<std::size_t> positions;
  for (std::size_t i = 59; i < 60; i -= 3) positions.push_back(i);
  const std::string oneByOne = fixture.Dir.File("one-by-one.mbx");
  for (const std::size_t position : positions) ASSERT_TRUE(area->SaveArticle(oneByOne, position).Ok());
  const std::string expected = test::WithoutSeparatorDates(test::ReadFile(oneByOne));

  const std::string folder = fixture.Dir.File("selection.mbx");
  std::vector<std::size_t> told;
  const TSaveOutcome all =
      area->SaveArticles(folder, positions, [&](std::size_t saved, std::size_t) { told.push_back(saved); });
  ASSERT_TRUE(all.Result.Ok()) << all.Result.Problem().Describe();
  EXPECT_EQ(all.Saved, positions.size());
  EXPECT_EQ(test::WithoutSeparatorDates(test::ReadFile(folder)), expected);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), positions.size());

  // Room for the first seven entries and part of the eighth.
  std::vector<std::size_t> entryEnds;
  for (std::size_t at = expected.find("\nFrom ", 1); at != std::string::npos; at = expected.find("\nFrom ", at + 1)) {
    entryEnds.push_back(at + 1);
  }
  ASSERT_GT(entryEnds.size(), 8u);
  const std::string full = fixture.Dir.File("full.mbx");
  TSaveOutcome filled;
  {
    // The dated "From " lines are as long as the undated ones and a date.
    const std::size_t dateBytes = std::string(" Thu Dec 24 17:04:16 2026").size();
    const test::TFileSizeLimit limit(entryEnds[7] + 8 * dateBytes + 10);
    filled = area->SaveArticles(full, positions);
  }
  ASSERT_TRUE(filled.Result.Failed());
  EXPECT_EQ(filled.Result.Problem().Kind, TProblemKind::CannotWrite);
  EXPECT_EQ(filled.Saved, 8u);
  EXPECT_EQ(test::WithoutSeparatorDates(test::ReadFile(full)), expected.substr(0, entryEnds[7]));

  TCancelFlag cancel;
  cancel.Cancel();
  const std::string cancelled = fixture.Dir.File("cancelled.mbx");
  const TSaveOutcome stopped = area->SaveArticles(cancelled, positions, {}, &cancel);
  EXPECT_TRUE(stopped.Cancelled);
  EXPECT_EQ(stopped.Saved, 0u);
  EXPECT_FALSE(FileExists(cancelled)) << "nothing saved, no folder made";
}

// An article whose bytes are not all there any longer (the file was cut
// or rewritten after it was indexed, the change check passing) is not
// copied in part: its entry is taken back and the save says the file
// changed; the entries before it stay.
TEST(FolderSelection, AnArticleThatDoesNotArriveWholeIsTakenBack) {
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un", test::Topics(5));
  // The last article of the file claims bytes the file no longer holds.
  std::swap(area->Articles.At(3), area->Articles.At(4));
  area->Articles.At(3).Length += 7;
  const std::string folder = fixture.Dir.File("saved.mbx");
  const TSaveOutcome outcome = area->SaveArticles(folder, {0, 1, 2, 4, 3});
  ASSERT_TRUE(outcome.Result.Failed());
  EXPECT_EQ(outcome.Result.Problem().Text, kMessageFileChanged.Text);
  EXPECT_EQ(outcome.Saved, 4u);
  const std::string saved = test::ReadFile(folder);
  EXPECT_NE(saved.find("Topic 03"), std::string::npos);
  EXPECT_EQ(saved.find("Topic 04"), std::string::npos);
}

// A program that waits for the folder's lock while a long selection is
// saved gets its turn between two entries, not after the whole selection.
TEST(FolderSelection, AProgramWaitingForTheLockGetsItBetweenEntries) {
  test::TAreaFixture fixture;
  // Large enough that the entries are flushed (and progress told) many
  // times on the way.
  std::string bytes;
  for (int i = 0; i < 400; ++i) {
    bytes += test::Rnews("Subject: Topic " + std::to_string(1000 + i) + "\n\n" + std::string(20000, 'x') + "\n");
  }
  auto area = fixture.IndexedArea("un", bytes);
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < 400; ++i) positions.push_back(i);
  const std::string folder = fixture.Dir.File("shared.mbx");
  pid_t other = -1;
  std::size_t calls = 0;
  const TSaveOutcome outcome = area->SaveArticles(folder, positions, [&](std::size_t, std::size_t) {
    if (++calls != 1) {
      // Slow enough that the saving looks for waiting programs meanwhile.
      ::usleep(20000);
      return;
    }
    other = ::fork();
    if (other == 0) {
      // Another mail program (without this one's descriptors, whose locks
      // it would share): waits for the lock, then appends a message.
      for (int inherited = 3; inherited < 1024; ++inherited) ::close(inherited);
      const int fd = ::open(folder.c_str(), O_WRONLY | O_APPEND);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      const std::string_view entry = "From other Thu Dec 24 17:04:16 2026\nSubject: theirs\n\nx\n";
      ::_exit(::write(fd, entry.data(), entry.size()) == static_cast<ssize_t>(entry.size()) ? 0 : 1);
    }
    // On once it waits.
    const auto waiting = [] {
      std::ifstream locks("/proc/locks");
      return std::string(std::istreambuf_iterator<char>(locks), {}).find("->") != std::string::npos;
    };
    for (int tries = 0; tries < 500 && !waiting(); ++tries) ::usleep(10000);
  });
  ASSERT_GT(other, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(outcome.Result.Ok()) << outcome.Result.Problem().Describe();
  EXPECT_EQ(outcome.Saved, positions.size());
  const std::string saved = test::ReadFile(folder);
  const std::size_t theirs = saved.find("From other ");
  ASSERT_NE(theirs, std::string::npos);
  EXPECT_EQ(saved[theirs - 1], '\n') << "between two entries";
  EXPECT_LT(theirs, saved.rfind("Topic ")) << "before the selection ended";
}

}  // namespace
}  // namespace tolvane
