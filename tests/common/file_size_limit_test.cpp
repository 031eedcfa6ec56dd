// SPDX-License-Identifier: GPL-3.0-or-later
// A write that passes the file-size limit (ulimit -f): with the signal that
// the limit raises ignored, as both programs do first thing, the write fails
// instead of killing the program, and a folder or batch comes back as it
// was. Each write runs in a child process that sets the limit itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "common/signals.h"
#include "process.h"
#include "reply/batch.h"
#include "store/group.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

TEST(FileSizeLimit, AFolderSaveAndABatchAppendFailAndLeaveTheFileAsItWas) {
  test::TAreaFixture fixture;
  auto area = fixture.Area("un", "#! rnews 1\nSubject: big\n\n" + std::string(300000, 'x') + "\n");
  ASSERT_TRUE(area->LoadArticles().Ok());
  const std::string folder = fixture.Dir.File("saved.mbx");
  const std::string batch = fixture.Dir.File("RNEWS.MSG");
  const std::string message = "Newsgroups: a.b\nSubject: big\n\n" + std::string(300000, 'b') + "\n";

  const struct {
    const char* Name;
    std::string Path;
    std::string Before;
    std::function<TResult()> Write;
  } cases[] = {
      {"folder save", folder, "From earlier\nSubject: kept\n\nold\n", [&] { return area->SaveArticle(folder, 0); }},
      {"batch append", batch, "#! rnews 4\nold\n",
       [&]() -> TResult {
         const auto appended = AppendToBatch(batch, message);
         if (appended.Failed()) return appended.Problem();
         return {};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    test::WriteFile(c.Path, c.Before);
    // The child starts with the default disposition, left to
    // IgnoreFileSizeSignal(); it exits 0 when the write failed.
    test::TRunOptions limited;
    limited.FileSizeLimit = c.Before.size() + 100000;
    const test::TProgramRun end = test::RunInChild(
        [&] {
          IgnoreFileSizeSignal();
          return c.Write().Failed() ? 0 : 1;
        },
        limited);
    EXPECT_EQ(end.Signal, 0) << "ended by signal " << end.Signal;
    EXPECT_EQ(end.Status, 0) << "1: the write did not fail; 126: no limit could be set";
    EXPECT_EQ(test::ReadFile(c.Path), c.Before);
  }

  // The folder takes the next save whole and reads back entry by entry.
  ASSERT_TRUE(area->SaveArticle(folder, 0).Ok());
  TGroup saved;
  saved.MakeFolder(folder);
  ASSERT_TRUE(saved.LoadArticles().Ok());
  EXPECT_EQ(saved.Articles.Count(), 2u);
}

}  // namespace
}  // namespace tolvane
