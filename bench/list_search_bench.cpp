// SPDX-License-Identifier: GPL-3.0-or-later
// The list search bench, run by hand: indexes a folder of a million short
// articles, then times one keystroke's search as the group window makes it,
// in the worst case, where nothing matches and every line is looked at:
//   typed    - type-ahead (subjects, then authors: two passes), and
//   contains - Find (the text anywhere in author or subject),
// against a walk that only reads every author and subject byte once, the
// floor of any search over the list.
// A keystroke should cost far less than the eye notices (about 50 ms).
//
//   list_search_bench [--articles N] [--runs N] [--dir DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/paths.h"
#include "short_folder.h"
#include "store/group.h"
#include "store/list_search.h"

namespace {

using TClock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The median time of `runs` calls of `search`, in milliseconds.
template <class TSearch>
double TimeSearch(int runs, TSearch search) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const auto start = TClock::now();
    if (search()) std::fprintf(stderr, "unexpected match\n");
    times.push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
  }
  return Median(times);
}

}  // namespace

int main(int argc, char** argv) {
  long articles = 1000000;
  int runs = 11;
  std::string dir = std::filesystem::temp_directory_path() / "tolvane-search-bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--articles") {
      articles = std::atol(argv[i + 1]);
    } else if (arg == "--runs") {
      runs = std::atoi(argv[i + 1]);
    } else if (arg == "--dir") {
      dir = argv[i + 1];
    } else {
      std::fprintf(stderr, "usage: list_search_bench [--articles N] [--runs N] [--dir DIR]\n");
      return 2;
    }
  }
  std::filesystem::create_directories(dir);
  const std::string file = tolvane::JoinPath(dir, "bench.MBX");
  tolvane::bench::WriteFolder<tolvane::bench::TShortArticles>(file, articles);
  tolvane::TGroup folder;
  folder.MakeFolder(file);
  if (folder.LoadArticles().Failed()) return 1;
  const std::size_t count = folder.Articles.Count();
  std::printf("folder: %zu articles\n", count);
  const double typed = TimeSearch(runs, [&] { return FindTypedArticle(folder.Articles, count / 2, "zz").has_value(); });
  const double contains =
      TimeSearch(runs, [&] { return FindArticleContaining(folder.Articles, count / 2, "zzz").has_value(); });
  const double walk = TimeSearch(runs, [&] {
    unsigned sum = 0;
    for (const tolvane::TArticle& article : folder.Articles) {
      for (const char c : article.From()) sum += static_cast<unsigned char>(c);
      for (const char c : article.Subject()) sum += static_cast<unsigned char>(c);
    }
    return sum == 1;  // never: keeps the walk from being left out
  });
  std::printf("walk over every text byte:    %.1f ms (median of %d)\n", walk, runs);
  std::printf("type-ahead, no line matches:  %.1f ms (median of %d)\n", typed, runs);
  std::printf("Find, no line matches:        %.1f ms (median of %d)\n", contains, runs);
  std::filesystem::remove(file);
  return 0;
}
