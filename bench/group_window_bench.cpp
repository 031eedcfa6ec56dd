// SPDX-License-Identifier: GPL-3.0-or-later
// The group window bench, run by hand: writes a mailbox folder of a million
// short articles (about 300 bytes each: a "From " line, eight header lines,
// two or three body lines), then, each in a fresh process, times
//   load   - TGroup::LoadArticles alone, and
//   window - Open Folder's path: a group window made over the folder in the
//            running desktop program (offscreen), up to its first painted list,
// and reports each one's time and the process's memory growth per article
// (resident set after the step less before it).
//
//   group_window_bench [--articles N] [--runs N] [--dir DIR] [--keep]
//   group_window_bench --step load|window FILE
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QListView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/paths.h"
#include "packet/area_records.h"
#include "short_folder.h"
#include "store/group.h"
#include "ui/group_window.h"
#include "ui/kesp_app.h"
#include "ui/kesp_client.h"
#include "ui/main_frame.h"
#include "ui/qt_help_viewer.h"
#include "ui/qt_launcher.h"
#include "ui/qt_prompter.h"

namespace {

using TClock = std::chrono::steady_clock;

// Resident memory of this process in bytes.
long long ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long long kb = 0;
      status >> kb;
      return kb * 1024;
    }
    status.ignore(1 << 16, '\n');
  }
  return 0;
}

// A folder of `count` short mail articles with varied authors and subjects.
void WriteFolder(const std::string& path, long count) {
  std::ofstream out(path, std::ios::binary);
  tolvane::bench::TShortArticles articles;
  std::string entry, subject;
  for (long i = 0; i < count; ++i) {
    articles.Next(entry, subject);
    out << entry;
  }
}

// One step in this process; prints "SECONDS BYTES ARTICLES".
int RunStep(const std::string& step, const std::string& file, int argc, char** argv) {
  if (step == "load") {
    const long long before = ResidentBytes();
    const auto start = TClock::now();
    tolvane::TGroup folder;
    folder.MakeFolder(file);
    if (folder.LoadArticles().Failed()) return 1;
    const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
    std::printf("%.3f %lld %zu\n", seconds, ResidentBytes() - before, folder.Articles.Count());
    return 0;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const long long atStart = ResidentBytes();
  QApplication qt(argc, argv);
  tolvane::TQtPrompter prompter;
  tolvane::TQtLauncher launcher;
  tolvane::TQtHelpViewer help(prompter);
  tolvane::TKESPApp app(prompter, launcher, help);
  app.StartUp(std::filesystem::temp_directory_path() / "tolvane-bench", tolvane::TXdgEnvironment{});
  app.Frame().resize(1024, 768);
  QApplication::processEvents();
  const long long before = ResidentBytes();
  const auto start = TClock::now();
  tolvane::TGroup& folder = app.Records.MakeFolder(file);
  app.Frame().Client().ShowArea(folder);
  auto* window = dynamic_cast<tolvane::TGroupWindow*>(folder.View());
  if (window == nullptr) return 1;
  window->List()->viewport()->repaint();
  const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
  std::printf("%.3f %lld %zu\n", seconds, ResidentBytes() - before, folder.Articles.Count());
  std::fprintf(stderr, "(the program itself before the folder: %lld bytes)\n", before - atStart);
  return 0;
}

struct TRun {
  double Seconds = 0;
  long long Bytes = 0;
  long Articles = 0;
};

TRun RunChild(const char* self, const std::string& step, const std::string& file) {
  const std::string command = std::string(self) + " --step " + step + " '" + file + "' 2>/dev/null";
  TRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    if (std::fscanf(pipe, "%lf %lld %ld", &run.Seconds, &run.Bytes, &run.Articles) != 3) run = {};
    ::pclose(pipe);
  }
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  long articles = 1000000;
  int runs = 5;
  std::string dir;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--step" && i + 2 < argc) return RunStep(argv[i + 1], argv[i + 2], argc, argv);
    if (arg == "--articles" && i + 1 < argc)
      articles = std::atol(argv[++i]);
    else if (arg == "--runs" && i + 1 < argc)
      runs = std::atoi(argv[++i]);
    else if (arg == "--dir" && i + 1 < argc)
      dir = argv[++i];
    else if (arg == "--keep")
      keep = true;
    else {
      std::fprintf(stderr, "usage: group_window_bench [--articles N] [--runs N] [--dir DIR] [--keep]\n");
      return 2;
    }
  }
  if (dir.empty()) dir = std::filesystem::temp_directory_path() / "tolvane-group-bench";
  std::filesystem::create_directories(dir);
  const std::string file = tolvane::JoinPath(dir, "bench.MBX");
  WriteFolder(file, articles);
  std::printf("folder: %ld articles, %.1f MB\n", articles, std::filesystem::file_size(file) / 1e6);

  std::vector<double> load, window, loadBytes, windowBytes;
  for (int r = 0; r < runs; ++r) {  // alternated, so both see the same machine
    const TRun l = RunChild(argv[0], "load", file);
    const TRun w = RunChild(argv[0], "window", file);
    if (l.Articles == 0 || w.Articles == 0) {
      std::fprintf(stderr, "a step failed\n");
      return 1;
    }
    load.push_back(l.Seconds);
    window.push_back(w.Seconds);
    loadBytes.push_back(static_cast<double>(l.Bytes) / l.Articles);
    windowBytes.push_back(static_cast<double>(w.Bytes) / w.Articles);
  }
  const double l = Median(load), w = Median(window);
  std::printf("LoadArticles alone:            %.3f s (median of %d), %.0f bytes per article\n", l, runs,
              Median(loadBytes));
  std::printf("group window to first paint:   %.3f s (median of %d), %.0f bytes per article\n", w, runs,
              Median(windowBytes));
  std::printf("ratio window / LoadArticles:   %.2f\n", l > 0 ? w / l : 0);
  if (!keep) std::filesystem::remove(file);
  return 0;
}
