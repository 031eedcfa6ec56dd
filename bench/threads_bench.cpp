// SPDX-License-Identifier: GPL-3.0-or-later
// The threading bench, run by hand: indexes a folder of a million short
// articles in threads (TThreadedShortArticles: replies name their parents
// in References), then times threading them against that indexing, in
// alternated runs (medians):
//   index    - LoadArticles of the folder, which keeps each article's links;
//   read     - ReadThreadArticles: those links in list order;
//   thread   - ThreadArticles over them, and
//   list     - ListRows with threads: the read and the threading together,
//              what a group window with Threads on does beyond the plain one.
// Then the same for the short folder of the group window bench (1,000
// subjects) with made-up links in place of its own (a third of the articles
// start threads, the rest answer one of the 2,000 before, one original in
// forty expired), where many articles without references start with "Re: "
// and join threads by subject: index, thread over those links, and list
// (ListRows with threads over the folder's own links: it has no References,
// so only the subjects join articles), what the group window bench's window
// with Threads on does.
// Run it under taskset to time one processor.
//
//   threads_bench [--articles N] [--runs N] [--dir DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/paths.h"
#include "short_folder.h"
#include "store/group.h"
#include "store/list_rows.h"
#include "store/threads.h"

namespace {

using TClock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double MillisecondsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  long articles = 1000000;
  int runs = 5;
  std::string dir = std::filesystem::temp_directory_path() / "tolvane-threads-bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--articles") {
      articles = std::atol(argv[i + 1]);
    } else if (arg == "--runs") {
      runs = std::atoi(argv[i + 1]);
    } else if (arg == "--dir") {
      dir = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: threads_bench [--articles N] [--runs N] [--dir DIR]\n");
      return 2;
    }
  }
  std::filesystem::create_directories(dir);
  const std::string file = tolvane::JoinPath(dir, "bench.MBX");
  const std::string shortFile = tolvane::JoinPath(dir, "short.MBX");
  tolvane::bench::WriteFolder<tolvane::bench::TThreadedShortArticles>(file, articles);
  tolvane::bench::WriteFolder<tolvane::bench::TShortArticles>(shortFile, articles);
  std::vector<double> index, read, thread, list, shortIndex, shortThread, shortList;
  std::size_t rows = 0, replies = 0;
  for (int r = 0; r < runs; ++r) {
    {
      tolvane::TGroup folder;
      folder.MakeFolder(file);
      auto start = TClock::now();
      if (folder.LoadArticles().Failed()) return 1;
      index.push_back(MillisecondsSince(start));

      start = TClock::now();
      const auto links = tolvane::ReadThreadArticles(folder);
      read.push_back(MillisecondsSince(start));
      if (links.Failed()) return 1;
      start = TClock::now();
      const tolvane::TThreadTree tree = tolvane::ThreadArticles(links.Value());
      thread.push_back(MillisecondsSince(start));
      rows = tree.size();
      replies = static_cast<std::size_t>(
          std::count_if(tree.begin(), tree.end(), [](const tolvane::TThreadRow& row) { return row.Depth > 0; }));

      start = TClock::now();
      const auto listed = tolvane::ListRows(folder, {.Threads = true});
      list.push_back(MillisecondsSince(start));
      if (listed.Failed()) return 1;
    }
    tolvane::TGroup folder;
    folder.MakeFolder(shortFile);
    auto start = TClock::now();
    if (folder.LoadArticles().Failed()) return 1;
    shortIndex.push_back(MillisecondsSince(start));
    const std::size_t count = folder.Articles.Count();
    std::vector<tolvane::TThreadArticle> links(count);
    std::mt19937_64 random(7);
    std::vector<std::uint32_t> byFile(count);
    for (std::uint32_t p = 0; p < count; ++p) byFile[static_cast<std::size_t>(folder.Articles.At(p).Number)] = p;
    for (std::size_t n = 0; n < count; ++n) {
      tolvane::TThreadArticle& link = links[byFile[n]];
      link.Id = (n + 1) * 0x9E3779B97F4A7C15ull;
      link.Date = static_cast<std::int64_t>(n / 4);
      link.Subject = folder.Articles.At(byFile[n]).Subject();
      if (n > 0 && random() % 3 != 0) {
        const std::size_t back = 1 + random() % std::min<std::size_t>(n, 2000);
        link.Parent = random() % 40 == 0 ? ~link.Id : (n - back + 1) * 0x9E3779B97F4A7C15ull;
      }
    }
    start = TClock::now();
    const tolvane::TThreadTree tree = tolvane::ThreadArticles(links);
    shortThread.push_back(MillisecondsSince(start));
    start = TClock::now();
    const auto listed = tolvane::ListRows(folder, {.Threads = true});
    shortList.push_back(MillisecondsSince(start));
    if (listed.Failed()) return 1;
  }
  const double indexing = Median(index);
  std::printf("threaded folder: %zu articles (%zu shown as replies), runs %d (medians, ms)\n", rows, replies, runs);
  std::printf("index   %8.1f\n", indexing);
  std::printf("read    %8.1f   %.2fx of indexing\n", Median(read), Median(read) / indexing);
  std::printf("thread  %8.1f   %.2fx\n", Median(thread), Median(thread) / indexing);
  std::printf("list    %8.1f   %.2fx\n", Median(list), Median(list) / indexing);
  const double shortIndexing = Median(shortIndex);
  std::printf("short folder, made-up links:\n");
  std::printf("index   %8.1f\n", shortIndexing);
  std::printf("thread  %8.1f   %.2fx of indexing\n", Median(shortThread), Median(shortThread) / shortIndexing);
  std::printf("list    %8.1f   %.2fx\n", Median(shortList), Median(shortList) / shortIndexing);
  std::filesystem::remove(file);
  std::filesystem::remove(shortFile);
  return 0;
}
