// SPDX-License-Identifier: GPL-3.0-or-later
// The save bench, run by hand: writes a mailbox folder of short articles
// (100,000 by default), indexes it, selects 10,000 of them spread over the
// list, and times saving the selection into a new folder
// (TGroup::SaveArticles) against `cat` copying the saved folder's bytes to
// another file, alternated, medians of the runs. Both run where the bench
// runs: pin it with taskset.
//
//   save_bench [--articles N] [--selected N] [--runs N] [--dir DIR]
#include <time.h>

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

namespace {

using TClock = std::chrono::steady_clock;

// The processor time this thread has used, in seconds: on a loaded machine
// it moves less than the wall clock.
double ThreadSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  long articles = 100000;
  long selected = 10000;
  int runs = 7;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--articles" && i + 1 < argc) {
      articles = std::atol(argv[++i]);
    } else if (arg == "--selected" && i + 1 < argc) {
      selected = std::atol(argv[++i]);
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (arg == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: save_bench [--articles N] [--selected N] [--runs N] [--dir DIR]\n");
      return 2;
    }
  }
  if (selected > articles) selected = articles;
  if (dir.empty()) dir = std::filesystem::temp_directory_path() / "tolvane-save-bench";
  std::filesystem::create_directories(dir);
  const std::string source = tolvane::JoinPath(dir, "source.MBX");
  tolvane::bench::WriteFolder<tolvane::bench::TShortArticles>(source, articles);
  tolvane::TGroup area;
  area.MakeFolder(source);
  if (area.LoadArticles().Failed()) return 1;
  std::vector<std::size_t> positions;
  for (long i = 0; i < selected; ++i) positions.push_back(static_cast<std::size_t>(i * articles / selected));

  const std::string saved = tolvane::JoinPath(dir, "saved.MBX");
  const std::string copy = tolvane::JoinPath(dir, "copy.MBX");
  std::vector<double> save, saveCpu, cat;
  for (int r = 0; r < runs; ++r) {
    std::filesystem::remove(saved);
    const auto start = TClock::now();
    const double cpuStart = ThreadSeconds();
    const tolvane::TSaveOutcome outcome = area.SaveArticles(saved, positions);
    saveCpu.push_back(ThreadSeconds() - cpuStart);
    save.push_back(std::chrono::duration<double>(TClock::now() - start).count());
    if (outcome.Result.Failed() || outcome.Saved != positions.size()) {
      std::fprintf(stderr, "the save failed: %s\n", outcome.Result.Problem().Describe().c_str());
      return 1;
    }
    const std::string command = "cat '" + saved + "' > '" + copy + "'";
    const auto catStart = TClock::now();
    if (std::system(command.c_str()) != 0) return 1;
    cat.push_back(std::chrono::duration<double>(TClock::now() - catStart).count());
  }
  const double s = Median(save), c = Median(cat);
  std::printf("%zu of %ld articles saved, %.2f MB\n", positions.size(), articles,
              static_cast<double>(std::filesystem::file_size(saved)) / 1e6);
  std::printf("SaveArticles:  %.1f ms (median of %d)\n", s * 1e3, runs);
  std::printf("  its CPU time: %.1f ms (median of %d)\n", Median(saveCpu) * 1e3, runs);
  std::printf("cat of them:   %.1f ms (median of %d, the process included)\n", c * 1e3, runs);
  std::printf("ratio:         %.2f\n", c > 0 ? s / c : 0);
  std::filesystem::remove_all(dir);
  return 0;
}
