// SPDX-License-Identifier: GPL-3.0-or-later
// A message file that changes under an open area (the next packet unzipped
// over it): reading, quoting and saving at the indexed offsets refuse it,
// while a folder that only grew (articles saved into it) still reads; an
// area opened again with no window on it is indexed again.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "common/file_io.h"
#include "store/index/article.h"
#include "store/index/indexed_file.h"
#include "store/quoting.h"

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
      EXPECT_EQ(refused.Problem().Text, kMessageFileChanged);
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

}  // namespace
}  // namespace tolvane
