// SPDX-License-Identifier: GPL-3.0-or-later
// A message file that changes under an open area (the next packet unzipped
// over it): reading, quoting and saving at the indexed offsets refuse it,
// while a folder that only grew (articles saved into it) still reads; an
// area opened again with no window on it is indexed again. An offset that
// no longer starts its message is refused by the copy itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "common/descriptor.h"
#include "common/file_io.h"
#include "store/index/article.h"
#include "store/index/indexed_file.h"
#include "store/quoting.h"
#include "store/text/mime/article_text.h"

namespace tolvane {
namespace {

const std::string kFirst = test::Rnews("From: Ann\nSubject: Tea\n\nSteep it.\n");
const std::string kSecond = test::Rnews("From: Bob\nSubject: Tin\n\nKeep it dry.\n");

// Sets the file's modification time `seconds` into the past, so a change
// made within the same clock tick still shows.
void Age(const std::string& path, int seconds) {
  const timespec when = {std::time(nullptr) - seconds, 0};
  const timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The ways an article is copied out of its message file, each given the
// area, the article's position and the test's directory.
struct TCopy {
  const char* Name;
  std::function<TResult(TGroup&, std::size_t, const std::string& dir)> Copy;
};

const TCopy kCopies[] = {
    {"save",
     [](TGroup& area, std::size_t at, const std::string& dir) { return area.SaveArticle(dir + "/saved.mbx", at); }},
    {"extract", [](TGroup& area, std::size_t at,
                   const std::string& dir) { return area.Articles.At(at).Extract(area, dir + "/m"); }},
    {"display file",
     [](TGroup& area, std::size_t at, const std::string& dir) -> TResult {
       const TResultOf<TArticleText> shown =
           WriteDisplayFile(area, area.Articles.At(at), dir + "/display.txt", THeaderLines::All);
       if (shown.Failed()) return shown.Problem();
       return {};
     }},
    {"quote",
     [](TGroup& area, std::size_t at, const std::string& dir) {
       TSuppInfo info;
       return area.QuoteArticle(dir + "/edit.tmp", at, "> ", info);
     }},
};

// The position of the article that starts at byte `offset` of its file.
std::size_t PositionAt(const TGroup& area, std::uint64_t offset) {
  for (std::size_t i = 0; i < area.Articles.Count(); ++i) {
    if (area.Articles.At(i).Offset == offset) return i;
  }
  ADD_FAILURE() << "no article starts at " << offset;
  return 0;
}

TEST(ChangedFile, EveryReadOfAChangedFileIsRefused) {
  const struct {
    const char* Name;
    std::function<void(const std::string&)> Change;
  } changes[] = {
      {"another file renamed over it",
       [](const std::string& path) {
         test::WriteFile(path + ".new", kSecond + kFirst);
         ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
       }},
      {"rewritten in place at the same size",
       [](const std::string& path) { test::WriteFile(path, kSecond.substr(0, kFirst.size() - 1) + "\n"); }},
      {"cut shorter", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 10), 0); }},
      {"grown with other bytes at the end of what was indexed",
       [](const std::string& path) { test::WriteFile(path, kFirst.substr(0, kFirst.size() - 2) + "!\n" + kSecond); }},
  };
  const struct {
    const char* Name;
    std::function<TResult(TGroup&, const std::string& dir)> Read;
  } reads[] = {
      {"extract", [](TGroup& area, const std::string& dir) { return area.Articles.At(0).Extract(area, dir + "/m"); }},
      {"quote",
       [](TGroup& area, const std::string& dir) {
         TSuppInfo info;
         return area.QuoteArticle(dir + "/edit.tmp", 0, "> ", info);
       }},
      {"save", [](TGroup& area, const std::string& dir) { return area.SaveArticle(dir + "/saved.mbx", 0); }},
  };
  for (const auto& change : changes) {
    for (const auto& read : reads) {
      SCOPED_TRACE(std::string(change.Name) + ", " + read.Name);
      test::TAreaFixture fixture;
      auto area = fixture.Area("un", kFirst);
      Age(area->FileName, 60);
      ASSERT_TRUE(area->LoadArticles().Ok());
      change.Change(area->FileName);
      const TResult refused = read.Read(*area, fixture.Dir.Path());
      ASSERT_TRUE(refused.Failed());
      EXPECT_EQ(refused.Problem().Text, kMessageFileChanged.Text);
      EXPECT_FALSE(FileExists(fixture.Dir.File("saved.mbx"))) << "nothing saved";
      EXPECT_FALSE(area->Articles.At(0).IsSaved());
    }
  }
}

// Saving into a folder that is open as an area makes it grow; its own
// articles still read, and the new ones are there when it is opened again.
TEST(ChangedFile, AFolderOpenAsAnAreaGrowsAndStillReads) {
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un", kFirst + kSecond);
  const std::string folderPath = fixture.Dir.File("saved.mbx");
  ASSERT_TRUE(area->SaveArticle(folderPath, 0).Ok());
  TGroup folder;
  folder.MakeFolder(folderPath);
  ASSERT_TRUE(folder.LoadArticles().Ok());
  ASSERT_TRUE(area->SaveArticle(folderPath, 1).Ok());
  const std::string shown = fixture.Dir.File("message.tmp");
  ASSERT_TRUE(folder.Articles.At(0).Extract(folder, shown).Ok());
  EXPECT_NE(test::ReadFile(shown).find("Steep it."), std::string::npos);
  ASSERT_TRUE(folder.SaveArticle(fixture.Dir.File("other.mbx"), 0).Ok());
  folder.ForgetIndexIfChanged();
  ASSERT_TRUE(folder.LoadArticles().Ok());
  EXPECT_EQ(folder.Articles.Count(), 1u) << "grown, not changed: the index stays until the folder is opened afresh";
}

// With no window on it, an area whose file changed is indexed again when
// it is opened (its saved marks go with the old index); while a window
// holds positions, it is not.
TEST(ChangedFile, AnAreaOpenedAgainIsIndexedAgain) {
  test::TAreaFixture fixture;
  auto area = fixture.Area("un", kFirst);
  Age(area->FileName, 60);
  ASSERT_TRUE(area->LoadArticles().Ok());
  ASSERT_TRUE(area->SaveArticle(fixture.Dir.File("saved.mbx"), 0).Ok());
  test::WriteFile(area->FileName, kSecond + kFirst);
  {
    const TAreaUse window(*area);
    area->ForgetIndexIfChanged();
    ASSERT_TRUE(area->OpenArticles().Ok());
    EXPECT_EQ(area->Articles.Count(), 1u) << "kept while a window shows it";
    EXPECT_TRUE(area->Articles.At(0).Extract(*area, fixture.Dir.File("m")).Failed());
  }
  area->ForgetIndexIfChanged();
  ASSERT_TRUE(area->OpenArticles().Ok());
  ASSERT_EQ(area->Articles.Count(), 2u);
  EXPECT_FALSE(area->Articles.At(0).IsSaved());
  EXPECT_FALSE(area->Articles.At(1).IsSaved());
  EXPECT_TRUE(area->Articles.At(0).Extract(*area, fixture.Dir.File("m")).Ok());
}

// A rewrite in place that keeps the size and the last 4 KiB is told by the
// file's times: whether it moved the messages after it (an earlier message
// grown by as many bytes as a later one lost, the stale offset landing on a
// line too short for a "From " line) or kept every offset (another text of
// the same length), nothing is copied, and the area is indexed again.
TEST(ChangedFile, ARewriteOfTheSameSizeAndTailIsRefused) {
  const std::string first = "From ann@tea.example Mon Jan  4 10:00:00 2027\nFrom: Ann\nSubject: Tea\n\nSteep it.\nok\n";
  std::string body;
  for (int i = 0; i < 300; ++i) body += "Keep it dry, line " + std::to_string(1000 + i) + ".\n";
  const std::string second = "From bob@tin.example Mon Jan  4 10:01:00 2027\nFrom: Bob\nSubject: Tin\n\n" + body;
  const std::string bytes = first + second;
  std::string moved = first;
  moved.insert(moved.find("it."), "well ");
  moved += second;
  moved.erase(moved.find("Keep it dry"), 5);
  std::string kept = bytes;
  kept.replace(kept.find("Steep it."), 9, "Brew it!!");

  const struct {
    const char* Name;
    const std::string& Bytes;
    const char* FirstText;  // as the first article reads after indexing again
  } rewrites[] = {{"offsets moved", moved, "Steep well it."}, {"offsets kept", kept, "Brew it!!"}};
  const struct {
    const char* Name;
    bool SameModificationTime;  // else only its nanoseconds differ
  } times[] = {{"the modification time differs in its nanoseconds", false},
               {"the modification time put back, the change time differs", true}};
  for (const auto& rewrite : rewrites) {
    ASSERT_EQ(rewrite.Bytes.size(), bytes.size());
    ASSERT_EQ(rewrite.Bytes.substr(bytes.size() - 4096), bytes.substr(bytes.size() - 4096));
    for (const auto& time : times) {
      for (const TCopy& copy : kCopies) {
        SCOPED_TRACE(std::string(rewrite.Name) + ", " + time.Name + ", " + copy.Name);
        test::TAreaFixture fixture;
        auto area = fixture.IndexedArea("mn", bytes);
        const std::size_t position = PositionAt(*area, first.size());
        struct stat before {};
        ASSERT_EQ(::stat(area->FileName.c_str(), &before), 0);
        // The rewrite gets a later change time than the one noted: file
        // times come from the coarse clock.
        for (timespec now{}; ::clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 &&
                             (now.tv_sec < before.st_ctim.tv_sec ||
                              (now.tv_sec == before.st_ctim.tv_sec && now.tv_nsec <= before.st_ctim.tv_nsec));) {
          ::usleep(1000);
        }
        {
          // In place, as an unzip over the open packet writes it.
          const TResultOf<TDescriptor> file =
              OpenRegularFile(area->FileName, O_WRONLY, TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the file"));
          ASSERT_TRUE(file.Ok());
          ASSERT_EQ(::pwrite(file.Value().Get(), rewrite.Bytes.data(), rewrite.Bytes.size(), 0),
                    static_cast<ssize_t>(rewrite.Bytes.size()));
        }
        timespec modified = before.st_mtim;
        if (!time.SameModificationTime) modified.tv_nsec = modified.tv_nsec == 0 ? 1 : modified.tv_nsec - 1;
        const timespec stamps[2] = {before.st_atim, modified};
        ASSERT_EQ(::utimensat(AT_FDCWD, area->FileName.c_str(), stamps, 0), 0);

        TResult copied;
        EXPECT_NO_THROW(copied = copy.Copy(*area, position, fixture.Dir.Path()));
        ASSERT_TRUE(copied.Failed());
        EXPECT_EQ(copied.Problem().Text, kMessageFileChanged.Text);
        EXPECT_FALSE(FileExists(fixture.Dir.File("saved.mbx")));
        EXPECT_FALSE(FileExists(fixture.Dir.File("m")));
        EXPECT_FALSE(FileExists(fixture.Dir.File("display.txt")));
        area->ForgetIndexIfChanged();
        ASSERT_TRUE(area->OpenArticles().Ok());
        const TResultOf<TArticleText> shown = ReadArticleText(*area, area->Articles.At(0));
        ASSERT_TRUE(shown.Ok());
        EXPECT_NE(shown.Value().Display.find(rewrite.FirstText), std::string::npos) << "indexed again";
      }
    }
  }
}

// An offset that does not start its message (a file rewritten between the
// check and the copy) handed to the copy itself, in every encoding: no
// exception, nothing copied, the problem said; saving a selection keeps
// the entries before it and stops there.
TEST(ChangedFile, AStaleOffsetIsRefusedByTheCopy) {
  const std::string ann = "From: Ann\nSubject: Tea\n\nSteep it.\nok\n";
  const std::string bob = "From: Bob\nSubject: Tin\n\nKeep it dry.\n";
  const std::string mbox = "From ann@tea.example Mon Jan  4 10:00:00 2027\n" + ann;
  const std::string mmdf = "\1\1\1\1\n" + ann + "\1\1\1\1\n";
  const struct {
    const char* Encoding;
    std::string First;
    std::string Second;
  } files[] = {
      {"mn", mbox, "From bob@tin.example Mon Jan  4 10:01:00 2027\n" + bob},
      {"un", test::Rnews(ann), test::Rnews(bob)},
      {"Mn", mmdf, "\1\1\1\1\n" + bob + "\1\1\1\1\n"},
      {"bn", test::Binary(ann), test::Binary(bob)},
  };
  for (const auto& file : files) {
    for (const TCopy& copy : kCopies) {
      SCOPED_TRACE(std::string(file.Encoding) + ", " + copy.Name);
      test::TAreaFixture fixture;
      auto area = fixture.IndexedArea(file.Encoding, file.First + file.Second);
      const std::size_t position = PositionAt(*area, file.First.size());
      // Three bytes early: on the first message's last line, or inside
      // the delimiter line that closes it, or three bytes before a length.
      area->Articles.At(position).Offset -= 3;
      TResult copied;
      EXPECT_NO_THROW(copied = copy.Copy(*area, position, fixture.Dir.Path()));
      ASSERT_TRUE(copied.Failed());
      EXPECT_EQ(copied.Problem().Text, kMessageFileChanged.Text);
      EXPECT_FALSE(FileExists(fixture.Dir.File("saved.mbx")));
      EXPECT_FALSE(FileExists(fixture.Dir.File("m")));
      EXPECT_FALSE(FileExists(fixture.Dir.File("display.txt")));
      EXPECT_FALSE(area->Articles.At(position).IsSaved());
    }
    SCOPED_TRACE(std::string(file.Encoding) + ", a selection");
    test::TAreaFixture fixture;
    auto area = fixture.IndexedArea(file.Encoding, file.First + file.Second);
    const std::size_t stale = PositionAt(*area, file.First.size());
    area->Articles.At(stale).Offset -= 3;
    const std::string folder = fixture.Dir.File("saved.mbx");
    TSaveOutcome outcome;
    EXPECT_NO_THROW(outcome = area->SaveArticles(folder, {1 - stale, stale, 1 - stale}));
    ASSERT_TRUE(outcome.Result.Failed());
    EXPECT_EQ(outcome.Result.Problem().Text, kMessageFileChanged.Text);
    EXPECT_EQ(outcome.Saved, 1u);
    const std::string saved = test::ReadFile(folder);
    EXPECT_NE(saved.find("Steep it."), std::string::npos);
    EXPECT_EQ(saved.find("Keep it dry."), std::string::npos);
  }
}

// When the note's tail cannot be read (a descriptor that cannot be read
// stands in for a failing read), no file is taken for the one indexed:
// every copy is refused, and the area is indexed again when opened.
TEST(ChangedFile, AFileWhoseNoteCannotBeMadeIsNeverTakenAsUnchanged) {
  test::TAreaFixture fixture;
  auto area = fixture.IndexedArea("un", kFirst + kSecond);
  const TDescriptor unreadable(::open(area->FileName.c_str(), O_PATH | O_CLOEXEC));
  ASSERT_TRUE(unreadable.IsOpen());
  test::TGroupAccess::NoteIndexedFile(*area, unreadable.Get());
  for (const TCopy& copy : kCopies) {
    SCOPED_TRACE(copy.Name);
    const TResult copied = copy.Copy(*area, 0, fixture.Dir.Path());
    ASSERT_TRUE(copied.Failed());
    EXPECT_EQ(copied.Problem().Text, kMessageFileChanged.Text);
  }
  area->ForgetIndexIfChanged();
  ASSERT_TRUE(area->OpenArticles().Ok());
  ASSERT_EQ(area->Articles.Count(), 2u);
  EXPECT_TRUE(area->Articles.At(0).Extract(*area, fixture.Dir.File("m")).Ok());
}

}  // namespace
}  // namespace tolvane
