// A write that passes the file-size limit (ulimit -f): with the signal that
// the limit raises ignored, as both programs do first thing, the write fails
// instead of killing the program, and a folder or batch comes back as it
// was. Each write runs in a child process that sets the limit itself.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "area_fixture.h"
#include "common/signals.h"
#include "reply/batch.h"
#include "store/group.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// What the child process ended with.
struct TEnd {
  bool Exited = false;
  int Status = -1;  // the exit status, or the signal that ended it
};

// Runs `write` in a child process under a file-size limit of `limit` bytes,
// with the signal disposition it inherits from the test (the default one)
// left to IgnoreFileSizeSignal(). The child exits 0 when the write failed.
TEnd WriteUnderLimit(rlim_t limit, const std::function<TResult()>& write) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    IgnoreFileSizeSignal();
    const rlimit fsize{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) ::_exit(3);
    ::_exit(write().Failed() ? 0 : 1);
  }
  TEnd end;
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return end;
  end.Exited = WIFEXITED(status);
  end.Status = end.Exited ? WEXITSTATUS(status) : WIFSIGNALED(status) ? WTERMSIG(status) : -1;
  return end;
}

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
      {"batch append", batch, "#! rnews 4\nold\n", [&] { return AppendToBatch(batch, message); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    test::WriteFile(c.Path, c.Before);
    const TEnd end = WriteUnderLimit(c.Before.size() + 100000, c.Write);
    EXPECT_TRUE(end.Exited) << "ended by signal " << end.Status;
    EXPECT_EQ(end.Status, 0) << "1: the write did not fail; 3: no limit could be set";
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
