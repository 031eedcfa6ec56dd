// SPDX-License-Identifier: GPL-3.0-or-later
// The line reader against a plain split of the same bytes, with buffers
// small enough that lines, separators and the bulk counter's wide steps all
// cross buffer boundaries.
#include "store/index/line_reader.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lines.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

using test::SplitLines;

// Lines of assorted lengths (empty, short, several times the buffer), some
// beginning with the separator or with its first bytes only.
std::string RandomText(std::mt19937& random, std::size_t lineCount, bool finalFeed) {
  std::string text;
  for (std::size_t i = 0; i < lineCount; ++i) {
    switch (random() % 8) {
      case 0:
        break;
      case 1:
        text += "From ";
        break;
      case 2:
        text += "Fr";
        break;
      case 3:
        text += "#! rnews ";
        break;
      default:
        break;
    }
    // Up to 89 letters after any prefix, so a line can be empty. One in 40 gets 300 to 2299, which
    // is more than the 256-byte buffers used below.
    std::size_t length = random() % 90;
    if (random() % 40 == 0) length = 300 + random() % 2000;
    for (std::size_t k = 0; k < length; ++k) text += static_cast<char>('a' + random() % 26);
    text += '\n';
  }
  // If the last line was empty, its line feed was its one byte and the line disappears.
  if (!finalFeed && !text.empty()) text.pop_back();
  return text;
}

constexpr TLineReader::TReading kReadings[] = {TLineReader::TReading::Buffered, TLineReader::TReading::Mapped};

TEST(LineReader, NextLineGivesEveryWholeLine) {
  test::TTempDir dir;
  std::mt19937 random(7);
  for (const bool finalFeed : {true, false}) {
    SCOPED_TRACE(finalFeed ? "with a final line feed" : "without a final line feed");
    const std::string text = RandomText(random, 400, finalFeed);
    test::WriteFile(dir.File("f"), text);
    for (const TLineReader::TReading reading : kReadings) {
      TLineReader reader(256);
      EXPECT_TRUE(reader.Open(dir.File("f"), reading).Ok());
      std::vector<std::string> got;
      std::string_view line;
      while (reader.NextLine(line)) got.emplace_back(line);
      EXPECT_EQ(got, SplitLines(text));
      EXPECT_EQ(reader.Position(), text.size());
      EXPECT_TRUE(reader.Error().Ok());
    }
  }
}

// Read in place, the bytes are those the file held when it was opened; a
// move past them reads on from the file as it is now, and bytes lost to a
// cut end the reading with a read error.
TEST(LineReader, AMappedReaderReadsOnPastItsBytesAndTellsACut) {
  test::TTempDir dir;
  const std::string path = dir.File("f");
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";
  test::WriteFile(path, text);

  TLineReader grown;
  ASSERT_TRUE(grown.Open(path, TLineReader::TReading::Mapped).Ok());
  test::WriteFile(path, text + "added\n");
  EXPECT_EQ(grown.SkipLinesUntil(""), 20000u) << "the bytes held when opened";
  ASSERT_TRUE(grown.Seek(text.size() + 1));
  std::string_view line;
  ASSERT_TRUE(grown.NextLine(line));
  EXPECT_EQ(line, "dded\n");
  EXPECT_TRUE(grown.Error().Ok());

  test::WriteFile(path, text);
  TLineReader cut;
  ASSERT_TRUE(cut.Open(path, TLineReader::TReading::Mapped).Ok());
  ASSERT_EQ(::truncate(path.c_str(), 1000), 0);
  EXPECT_LT(cut.SkipLinesUntil(""), 20000u);
  EXPECT_TRUE(cut.WasCut());
  ASSERT_TRUE(cut.Error().Failed());
  EXPECT_EQ(cut.Error().Problem().Kind, TProblemKind::CannotRead);
  EXPECT_FALSE(cut.NextLine(line)) << "nothing after the place the cut was met";
}

TEST(LineReader, LimitEndsALineAndSeekReturns) {
  test::TTempDir dir;
  test::WriteFile(dir.File("f"), "abcdef\nxyz\n");
  TLineReader reader(256);
  ASSERT_TRUE(reader.Open(dir.File("f")).Ok());
  std::string_view line;
  // A line cut by the limit comes back without a line feed, and the next call goes on in mid-line:
  // "abcd", then "ef\n". A limit of 0 gives no line at all.
  ASSERT_TRUE(reader.NextLine(line, 4));
  EXPECT_EQ(line, "abcd");
  ASSERT_TRUE(reader.NextLine(line, 100));
  EXPECT_EQ(line, "ef\n");
  EXPECT_FALSE(reader.NextLine(line, 0));
  ASSERT_TRUE(reader.Seek(2));
  ASSERT_TRUE(reader.NextLine(line));
  EXPECT_EQ(line, "cdef\n");
  char bytes[8];
  // Eight bytes are asked for and four are left, so the count returned is short. The read starts
  // where NextLine stopped, after "cdef\n".
  EXPECT_EQ(reader.ReadBytes(bytes, sizeof bytes), 4u);
  EXPECT_EQ(std::string(bytes, 4), "xyz\n");
}

TEST(LineReader, SkipLinesUntilStopsWhereAPlainScanDoes) {
  test::TTempDir dir;
  std::mt19937 random(11);
  const std::vector<std::string> separators = {"From ", "#! rnews ", "\x01\x01\x01\x01", ""};
  for (const std::string& separator : separators) {
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE("separator '" + separator + "' round " + std::to_string(round));
      const std::string text = RandomText(random, 300, round % 3 != 0);
      test::WriteFile(dir.File("f"), text);
      const std::vector<std::string> lines = SplitLines(text);
      // Start at a random line start, with a random byte limit.
      const std::size_t first = lines.empty() ? 0 : random() % lines.size();
      std::uint64_t start = 0;
      for (std::size_t i = 0; i < first; ++i) start += lines[i].size();
      const std::uint64_t limit = round % 2 ? TLineReader::kNoLimit : random() % (text.size() + 1);

      std::uint64_t expectedLines = 0;
      std::uint64_t expectedEnd = start;
      for (std::size_t i = first; i < lines.size(); ++i) {
        if (expectedEnd - start >= limit) break;
        if (!separator.empty() && lines[i].starts_with(separator)) break;
        const std::uint64_t room = limit - (expectedEnd - start);
        expectedEnd += std::min<std::uint64_t>(lines[i].size(), room);
        ++expectedLines;
      }

      for (const TLineReader::TReading reading : kReadings) {
        TLineReader reader(256);
        EXPECT_TRUE(reader.Open(dir.File("f"), reading).Ok());
        EXPECT_TRUE(reader.Seek(start));
        const std::uint64_t skipped = reader.SkipLinesUntil(separator, limit);
        EXPECT_EQ(skipped, expectedLines);
        EXPECT_EQ(reader.Position(), expectedEnd);
      }
    }
  }
}

}  // namespace
}  // namespace tolvane
