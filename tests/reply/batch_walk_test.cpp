// SPDX-License-Identifier: GPL-3.0-or-later
// The batch walker: whole messages counted, a cut tail found, files walked
// by their count lines.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "reply/batch_walk.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

TEST(BatchWalk, Bytes) {
  struct TCase {
    const char* Name;
    std::string Batch;
    std::uint64_t Messages, WholeEnd;
    bool Damaged = false;  // the tail is not one cut last message
  };
  const std::string one = "#! rnews 3\nab\n";
  const std::string two = one + "#! rnews 0\n";
  const std::vector<TCase> cases = {
      {"empty batch", "", 0, 0},
      {"one message", one, 1, 14},
      {"an empty message counts", two, 2, 25},
      {"count line inside a text is stepped over", "#! rnews 12\n#! rnews 99\n", 1, 24},
      {"last message cut short", one + "#! rnews 10\nabc", 1, 14},
      {"count line cut short", one + "#! rne", 1, 14},
      {"count line without its LF", one + "#! rnews 5", 1, 14},
      {"count line without a number", one + "#! rnews \nx", 1, 14, true},
      {"count line with a sign", one + "#! rnews -1\n", 1, 14, true},
      {"count past any file", one + "#! rnews 99999999999999999999\n", 1, 14, true},
      {"count of 2^64-1 bytes runs past the end", one + "#! rnews 18446744073709551615\n", 1, 14, true},
      {"bytes that are no count line", "garbage\n" + one, 0, 0, true},
      {"text longer than its count", "#! rnews 1\nab\n", 1, 12, true},
      // A hand edit inside a message: the walk stops there, whole messages follow.
      {"a byte added inside the first of three", "#! rnews 3\nabX\n" + one + one, 1, 14, true},
      {"a byte taken out of the first of three", "#! rnews 3\na\n" + one + one, 1, 14, true},
      {"a count too large with whole messages behind it", "#! rnews 40\nab\n" + one + one, 0, 0, true},
      {"a cut message whose text starts with a count line", one + "#! rnews 40\n#! rnews 3\nab\n", 1, 14, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TBatchEntry> entries;
    const TBatchWalk walk = WalkBatchBytes(c.Batch, [&](const TBatchEntry& e) { entries.push_back(e); });
    EXPECT_EQ(walk.Messages, c.Messages);
    EXPECT_EQ(walk.WholeEnd, c.WholeEnd);
    EXPECT_EQ(walk.Size, c.Batch.size());
    EXPECT_EQ(walk.Cut(), c.WholeEnd < c.Batch.size());
    EXPECT_EQ(walk.Damaged, c.Damaged);
    ASSERT_EQ(entries.size(), c.Messages);
    // The entries tile the whole part without gaps.
    std::uint64_t at = 0;
    for (const TBatchEntry& e : entries) {
      EXPECT_EQ(e.Start, at);
      EXPECT_EQ(c.Batch.compare(e.Start, 9, "#! rnews "), 0);
      at = e.TextStart + e.Length;
    }
    EXPECT_EQ(at, c.WholeEnd);
  }
}

TEST(BatchWalk, FileWalkAgreesWithBytes) {
  test::TTempDir dir;
  const std::string path = dir.File("RNEWS.MSG");
  // A text far longer than what the walker reads at a count line.
  const std::string big(200000, 'x');
  const std::string batch = "#! rnews 3\nab\n#! rnews 200000\n" + big + "#! rnews 50\nshort";
  test::WriteFile(path, batch);
  std::vector<std::uint64_t> lengths;
  const TResultOf<TBatchWalk> walked = WalkBatch(path, [&](const TBatchEntry& e) { lengths.push_back(e.Length); });
  ASSERT_TRUE(walked.Ok());
  const TBatchWalk& walk = walked.Value();
  EXPECT_EQ(walk.Messages, 2u);
  EXPECT_EQ(lengths, (std::vector<std::uint64_t>{3, 200000}));
  EXPECT_EQ(walk.WholeEnd, batch.size() - std::string("#! rnews 50\nshort").size());
  EXPECT_TRUE(walk.Cut());
  EXPECT_FALSE(walk.Damaged);
  const TBatchWalk bytes = WalkBatchBytes(batch);
  EXPECT_EQ(bytes.Messages, walk.Messages);
  EXPECT_EQ(bytes.WholeEnd, walk.WholeEnd);
}

// A count line behind a long cut tail is found wherever it lies, across
// the pieces in which the tail is read.
TEST(BatchWalk, ACountLineFarInsideATailMarksItDamaged) {
  test::TTempDir dir;
  const std::string path = dir.File("RNEWS.MSG");
  for (const std::size_t filler :
       {std::size_t{10}, (std::size_t{1} << 20) - 14, (std::size_t{1} << 20) + 3, std::size_t{3} << 20}) {
    SCOPED_TRACE(filler);
    const std::string tail = "#! rnews " + std::to_string(filler + 100) + "\n" + std::string(filler, 'x');
    test::WriteFile(path, tail + "\n#! rnews 2\nab");
    const TResultOf<TBatchWalk> damaged = WalkBatch(path);
    ASSERT_TRUE(damaged.Ok());
    EXPECT_TRUE(damaged.Value().Damaged);
    test::WriteFile(path, tail + "\n#! rnews 2");  // a count line cut short is no whole one
    const TResultOf<TBatchWalk> cut = WalkBatch(path);
    ASSERT_TRUE(cut.Ok());
    EXPECT_FALSE(cut.Value().Damaged);
    EXPECT_TRUE(cut.Value().Cut());
  }
}

TEST(BatchWalk, MissingAndUnreadableFiles) {
  test::TTempDir dir;
  const TResultOf<TBatchWalk> missing = WalkBatch(dir.File("RMAIL.MSG"));
  ASSERT_TRUE(missing.Ok()) << "a batch not made yet walks as empty";
  EXPECT_EQ(missing.Value().Messages, 0u);
  EXPECT_EQ(missing.Value().Size, 0u);
  const std::string fifo = dir.File("fifo");
  // A plain open of a FIFO for reading blocks until a writer comes, and none does here, so the
  // test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_TRUE(WalkBatch(fifo).Failed()) << "a FIFO is refused, not waited on";
  EXPECT_TRUE(WalkBatch(dir.Path()).Failed()) << "a directory is no batch";
}

}  // namespace
}  // namespace tolvane
