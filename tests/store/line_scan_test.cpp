// SPDX-License-Identifier: GPL-3.0-or-later
// The wide scans, on every path this processor runs, against plain
// byte-by-byte scans of the same bytes, from every kind of start and end,
// so that their wide steps and the bytes left over after them are covered.
#include "store/index/line_scan.h"

#include <gtest/gtest.h>

#include <cctype>

#include <random>
#include <string>
#include <vector>

namespace tolvane {
namespace {

std::vector<TScanPath> PathsThatRun() {
  std::vector<TScanPath> paths;
  for (const TScanPath path : {TScanPath::Bytes, TScanPath::Sse2, TScanPath::Avx2}) {
    if (ScanPathRuns(path)) paths.push_back(path);
  }
  return paths;
}

// Bytes with line feeds, marks and separator beginnings often and in runs,
// so that they meet the ends of the wide steps.
std::string RandomBytes(std::mt19937& random, std::size_t size) {
  static const std::string alphabet = "\n\n\nFSx#\x01 r!*MdI";
  std::string bytes(size, 'x');
  for (char& c : bytes) c = random() % 3 == 0 ? alphabet[random() % alphabet.size()] : 'x';
  for (std::size_t i = 0; i + 5 < size; ++i) {
    if (bytes[i] == '\n' && random() % 4 == 0) bytes.replace(i + 1, 5, random() % 2 ? "From " : "#! rn");
  }
  return bytes;
}

// Header lines the walker must tell apart, put at line starts: the ones
// the scanner takes, lines that begin like them, and separators.
std::string RandomHeaderBytes(std::mt19937& random, std::size_t size) {
  static const std::vector<std::string> starts = {"From: ",
                                                  "From:",
                                                  "From ",
                                                  "Subject: ",
                                                  "Subject:x",
                                                  "Sender: ",
                                                  "Summary:",
                                                  "Followup: ",
                                                  "S",
                                                  "#! rnews ",
                                                  "#! rn",
                                                  "\x01\x01\x01\x01",
                                                  "Message-ID: ",
                                                  "message-id:<",
                                                  "Message-I",
                                                  "MIME: ",
                                                  "References:",
                                                  "REFERENCES: ",
                                                  "Received: ",
                                                  "In-Reply-To:",
                                                  "In-Reply",
                                                  "Date: ",
                                                  "date:",
                                                  "Distribution: ",
                                                  "*",
                                                  "f",
                                                  "subject: ",
                                                  "*! rn"};
  std::string bytes = RandomBytes(random, size);
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\n' || random() % 2 == 0) continue;
    const std::string& start = starts[random() % starts.size()];
    bytes.replace(i + 1, std::min(start.size(), bytes.size() - i - 1), start.substr(0, bytes.size() - i - 1));
  }
  return bytes;
}

TEST(LineScan, HeaderWalkerFindsTheLinesAPlainSearchFinds) {
  std::mt19937 random(13);
  for (int round = 0; round < 4000; ++round) {
    const std::string bytes = RandomHeaderBytes(random, random() % 300);
    const std::size_t n = bytes.empty() ? 0 : random() % (bytes.size() + 1);
    const std::size_t from = random() % (n + 1);
    for (const std::string_view separator : {"From ", "#! rnews ", "\x01\x01\x01\x01", ""}) {
      std::size_t expected = n;
      for (std::size_t i = from; i + 1 < n; ++i) {
        if (bytes[i] != '\n') continue;
        const std::string_view line = std::string_view(bytes).substr(i + 1, n - i - 1);
        const auto startsFolded = [&](std::string_view name) {
          if (line.size() < name.size()) return false;
          for (std::size_t k = 0; k < name.size(); ++k) {
            if (std::tolower(static_cast<unsigned char>(line[k])) != name[k]) return false;
          }
          return true;
        };
        const bool firstByte = std::string_view("fsmridFSMRID").find(line[0]) != std::string_view::npos ||
                               (!separator.empty() && line[0] == separator[0]);
        if (line[0] == '\n' || (firstByte && line.size() < 12) || line.starts_with("From: ") ||
            line.starts_with("Subject: ") || startsFolded("message-id:") || startsFolded("references:") ||
            startsFolded("in-reply-to:") || startsFolded("date:") ||
            (!separator.empty() && line.starts_with(separator))) {
          expected = i + 1;
          break;
        }
      }
      for (const TScanPath path : PathsThatRun()) {
        ASSERT_EQ(NextHeaderLine(bytes.data(), from, n, separator, path), expected)
            << "path " << static_cast<int>(path) << ", round " << round << ", from " << from << ", n " << n;
      }
    }
  }
}

// A header field's lines found in wide steps end where a walk one line at
// a time ends them, or leave the walk a line start on the way.
TEST(LineScan, FieldLinesEndWhereALineByLineWalkEnds) {
  std::mt19937 random(31);
  static const std::vector<std::string> lines = {
      "References: <a@x>",       " <b@x>", "\t<c@x>", "Date: x", "", " ", "\t", std::string(70, 'r'),
      " " + std::string(90, 'c')};
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    for (std::size_t k = random() % 12; k > 0; --k) bytes += lines[random() % lines.size()] + "\n";
    bytes += std::string(random() % 3, 'x');
    const std::size_t looked = random() % (bytes.size() + 1);
    // The walk: past each feed before `looked` whose next byte is a blank.
    std::size_t plain = std::string::npos;
    bool plainFolded = false;
    for (std::size_t i = 0; i < looked; ++i) {
      if (bytes[i] != '\n' || i + 1 >= bytes.size()) continue;
      if (bytes[i + 1] != ' ' && bytes[i + 1] != '\t') {
        plain = i + 1;
        break;
      }
      plainFolded = true;
    }
    for (const TScanPath path : PathsThatRun()) {
      const TFieldLines wide = ScanLoopsOf(path).FieldLines(bytes.data(), looked, bytes.size());
      SCOPED_TRACE("path " + std::to_string(static_cast<int>(path)) + ", round " + std::to_string(round));
      if (wide.Ended) {
        ASSERT_EQ(wide.Extent, plain);
        ASSERT_EQ(wide.Folded, plainFolded);
      } else {
        ASSERT_LE(wide.Extent, std::min(plain, looked));
        ASSERT_TRUE(wide.Extent == 0 ||
                    (bytes[wide.Extent - 1] == '\n' && (bytes[wide.Extent] == ' ' || bytes[wide.Extent] == '\t')));
        ASSERT_EQ(wide.Folded, wide.Extent > 0);
      }
    }
  }
}

// The line feeds among the first `n` bytes, up to the first line after
// one that begins with `separator`, counted a byte at a time.
TLineCount PlainCount(std::string_view bytes, std::size_t n, std::string_view separator) {
  TLineCount count;
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i] != '\n') continue;
    ++count.LineFeeds;
    if (!separator.empty() && bytes.substr(i + 1).starts_with(separator)) {
      count.Stop = i + 1;
      break;
    }
  }
  return count;
}

TEST(LineScan, BodyCounterStopsWhereAPlainScanDoes) {
  std::mt19937 random(19);
  for (const std::string_view separator : {"From ", "#! rnews ", "\x01\x01\x01\x01", ""}) {
    for (int round = 0; round < 3000; ++round) {
      const std::string bytes = RandomBytes(random, random() % 400);
      const std::size_t readable = bytes.size();
      const std::size_t n = readable == 0 ? 0 : random() % (readable + 1);
      const TLineCount expected = PlainCount(bytes, n, separator);
      for (const TScanPath path : PathsThatRun()) {
        const TLineCount got = CountLines(bytes.data(), n, readable, separator, path);
        ASSERT_EQ(got.LineFeeds, expected.LineFeeds) << "path " << static_cast<int>(path) << ", round " << round;
        ASSERT_EQ(got.Stop, expected.Stop) << "path " << static_cast<int>(path) << ", round " << round;
      }
    }
  }
}

// Every byte a line feed fills the wide counter's lanes fastest; lines that
// begin like the separator between them mix its single and double steps.
TEST(LineScan, BodyCounterCountsLongRunsOfLineFeeds) {
  std::string bytes;
  for (int run = 0; run < 60; ++run) {
    bytes.append(static_cast<std::size_t>(300 + run * 37), '\n');
    bytes += "Fx\n";
  }
  bytes += "From the end\n";
  for (const std::string_view separator : {"From ", ""}) {
    const TLineCount expected = PlainCount(bytes, bytes.size(), separator);
    for (const TScanPath path : PathsThatRun()) {
      const TLineCount got = CountLines(bytes.data(), bytes.size(), bytes.size(), separator, path);
      EXPECT_EQ(got.LineFeeds, expected.LineFeeds) << "path " << static_cast<int>(path);
      EXPECT_EQ(got.Stop, expected.Stop) << "path " << static_cast<int>(path);
    }
  }
}

}  // namespace
}  // namespace tolvane
