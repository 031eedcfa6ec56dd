// SPDX-License-Identifier: GPL-3.0-or-later
// The group window bench, run by hand: writes a mailbox folder of a million
// short articles (about 300 bytes each: a "From " line, eight header lines,
// two or three body lines), then, each in a fresh process, times
//   load   - TGroup::LoadArticles alone, and
//   window - Open Folder's path: a group window made over the folder in the
//            running desktop program (offscreen), up to its first painted list,
// and reports each one's time and the process's memory growth per article
// (resident set after the step less before it); and the same window with
// View > Threads on (its list made as threads before the first paint)
// against it off. With --threaded, the folder is the threading bench's
// (TThreadedShortArticles: replies name their parents in References).
//
// With --step dialog, the program runs on the display it is given (Xvfb):
// File > Open Folder..., the folder's path typed into the file dialog, and
// the time from the Return key to the first paint of the group window's
// frame (its caption), as a user meets it.
//
//   group_window_bench [--articles N] [--runs N] [--dir DIR] [--keep] [--threaded]
// With --step reopen AREAS, the packet is opened four times (and its first
// area), and the resident set after each open is printed.
//
//   group_window_bench --step load|window|dialog FILE
//   group_window_bench --step reopen AREAS
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QTimer>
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
#include "packet/areas_file.h"
#include "short_folder.h"
#include "store/group.h"
#include "store/read/read_keys.h"
#include "store/read/read_state.h"
#include "ui/area_list_model.h"
#include "ui/group_window.h"
#include "ui/kesp_app.h"
#include "ui/kesp_client.h"
#include "ui/main_frame.h"
#include "ui/packet_window.h"
#include "ui/qt_desktop.h"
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

// Sees the first paint of a child window's frame after the Return key.
class TCaptionWatch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (Armed && !Seen && event->type() == QEvent::Paint && qobject_cast<QMdiSubWindow*>(watched) != nullptr) {
      Seen = true;
      Painted = TClock::now();
      std::fprintf(stderr, "T painted %.1f\n",
                   std::chrono::duration<double, std::milli>(Painted.time_since_epoch()).count());
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }
  bool Armed = false;
  bool Seen = false;
  TClock::time_point Pressed, Painted;
};

// Open Folder through the file dialog on the real display; prints
// "SECONDS BYTES ARTICLES" for the Return key to the caption.
int RunDialogStep(const std::string& file, int argc, char** argv) {
  QApplication qt(argc, argv);
  tolvane::TQtPrompter prompter;
  tolvane::TQtLauncher launcher;
  tolvane::TQtDesktop desktop;
  tolvane::TQtHelpViewer help(prompter);
  tolvane::TKESPApp app(prompter, launcher, desktop, help);
  app.StartUp(std::filesystem::temp_directory_path() / "tolvane-bench", tolvane::TXdgEnvironment{});
  app.Frame().resize(1024, 768);
  TCaptionWatch watch;
  qt.installEventFilter(&watch);
  long long before = 0;
  // Once the dialog is up: the path typed, then Return.
  QTimer typing;
  QObject::connect(&typing, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (name == nullptr) return;
    typing.stop();
    name->setText(QString::fromStdString(file));
    name->setFocus();
    QApplication::processEvents();
    before = ResidentBytes();
    watch.Armed = true;
    watch.Pressed = TClock::now();
    std::fprintf(stderr, "T return %.1f\n",
                 std::chrono::duration<double, std::milli>(watch.Pressed.time_since_epoch()).count());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(name, &press);
    QApplication::sendEvent(name, &release);
  });
  typing.start(20);
  QTimer::singleShot(200, [&] { app.Frame().Client().CmOpenFolder(); });
  QTimer::singleShot(120000, qApp, &QCoreApplication::quit);
  QApplication::exec();
  if (!watch.Seen) return 1;
  const double seconds = std::chrono::duration<double>(watch.Painted - watch.Pressed).count();
  std::size_t count = 0;
  for (const QMdiSubWindow* frame : app.Frame().Client().subWindowList()) {
    if (auto* window = qobject_cast<tolvane::TGroupWindow*>(frame->widget())) count = window->Area().Articles.Count();
  }
  std::printf("%.3f %lld %zu\n", seconds, ResidentBytes() - before, count);
  std::fflush(stdout);
  std::_Exit(0);
}

// Opens the packet whose areas file is `areas` four times, each time its
// first area too, and prints the resident set after each open, in bytes:
// with the windows left open, then closing them after each open.
int RunReopenStep(const std::string& areas, int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  tolvane::TQtPrompter prompter;
  tolvane::TQtLauncher launcher;
  tolvane::TQtDesktop desktop;
  tolvane::TQtHelpViewer help(prompter);
  tolvane::TKESPApp app(prompter, launcher, desktop, help);
  app.StartUp(std::filesystem::temp_directory_path() / "tolvane-bench", tolvane::TXdgEnvironment{});
  tolvane::TKESPClient& client = app.Frame().Client();
  for (const bool closing : {false, true}) {
    std::printf("%s:", closing ? "closed after each open" : "left open");
    for (int open = 0; open < 4; ++open) {
      client.OpenAreasFile(areas);
      tolvane::TAreasFile& packet = app.Records.ReadPacket(areas);
      client.ShowArea(packet.Areas.front());
      while (client.Reading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
      QApplication::processEvents();
      std::printf(" %lld", ResidentBytes());
      if (closing) {
        client.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      }
    }
    std::printf("\n");
    client.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::fflush(stdout);
  std::_Exit(0);
}

// Opens the packet whose areas file is `areas` and waits until its packet
// window shows every area's count and unread number (the background reading
// done); prints "SECONDS BYTES ARTICLES" for that, and the seconds from the
// step's start (the program starting, its read marks loaded) to the same.
int RunPacketStep(const std::string& areas, int argc, char** argv) {
  const auto started = TClock::now();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  tolvane::TQtPrompter prompter;
  tolvane::TQtLauncher launcher;
  tolvane::TQtDesktop desktop;
  tolvane::TQtHelpViewer help(prompter);
  tolvane::TKESPApp app(prompter, launcher, desktop, help);
  app.StartUp(std::filesystem::temp_directory_path() / "tolvane-packet-bench", tolvane::TXdgEnvironment{});
  app.Frame().resize(1024, 768);
  tolvane::TKESPClient& client = app.Frame().Client();
  app.Context().ReadMarks->WaitLoaded();
  QApplication::processEvents();
  const long long before = ResidentBytes();
  const auto start = TClock::now();
  client.OpenAreasFile(areas);
  tolvane::TAreasFile& packet = app.Records.ReadPacket(areas);
  const tolvane::TAreaListModel* shown = nullptr;
  for (const QMdiSubWindow* frame : client.subWindowList()) {
    if (auto* window = qobject_cast<tolvane::TPacketWindow*>(frame->widget())) {
      shown = qobject_cast<const tolvane::TAreaListModel*>(window->List()->model());
    }
  }
  if (shown == nullptr) return 1;
  const auto counted = [&] {
    for (std::size_t row = 0; row < packet.Areas.size(); ++row) {
      if (!packet.Areas[row].Refusal() && !shown->Unread(row)) return false;
    }
    return true;
  };
  // Waits as the program's own event loop does (given a time, processEvents
  // would not wait but spin, taking the workers' processor).
  while (!counted()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QApplication::processEvents();
  const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
  std::size_t count = 0;
  for (const tolvane::TGroup& area : packet.Areas) count += area.Articles.Count();
  const double whole = std::chrono::duration<double>(TClock::now() - started).count();
  std::printf("%.3f %lld %zu %.3f\n", seconds, ResidentBytes() - before, count, whole);
  std::fflush(stdout);
  std::_Exit(0);
}

// A packet in `dir` of four mailbox areas of `count` short articles each;
// gives its areas file.
std::string WritePacket(const std::string& dir, long count) {
  tolvane::bench::TShortArticles articles;  // one for all: no Message-ID twice
  std::string entry, subject;
  std::ofstream areas(tolvane::JoinPath(dir, "AREAS"), std::ios::binary);
  for (int a = 1; a <= 4; ++a) {
    const std::string name = "000000" + std::to_string(a);
    areas << name << "\tbench.area" << a << "\tmn\tBench area " << a << "\n";
    std::ofstream out(tolvane::JoinPath(dir, name + ".MSG"), std::ios::binary);
    for (long i = 0; i < count; ++i) {
      articles.Next(entry, subject);
      out << entry;
    }
  }
  return tolvane::JoinPath(dir, "AREAS");
}

// The seconds the whole process `command` takes, its output thrown away.
double TimeProcess(const std::string& command) {
  const auto start = TClock::now();
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) return 0;
  return std::chrono::duration<double>(TClock::now() - start).count();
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
  if (step == "dialog") return RunDialogStep(file, argc, argv);
  if (step == "packet") return RunPacketStep(file, argc, argv);
  if (step == "reopen") return RunReopenStep(file, argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const long long atStart = ResidentBytes();
  QApplication qt(argc, argv);
  tolvane::TQtPrompter prompter;
  tolvane::TQtLauncher launcher;
  tolvane::TQtDesktop desktop;
  tolvane::TQtHelpViewer help(prompter);
  tolvane::TKESPApp app(prompter, launcher, desktop, help);
  app.StartUp(std::filesystem::temp_directory_path() / "tolvane-bench", tolvane::TXdgEnvironment{});
  app.Frame().resize(1024, 768);
  if (step == "window-threads") {
    app.Context().Config.Threads = "1";
  } else if (step == "window-unmarked") {
    // The window as it was before read marks: no lookups, no bold lines.
    app.Context().ReadMarks = nullptr;
  } else if (step == "window-marked") {
    // Every other article of the folder read, from an earlier run.
    tolvane::TGroup earlier;
    earlier.MakeFolder(file);
    if (earlier.LoadArticles().Failed()) return 1;
    std::vector<tolvane::TReadKey> keys;
    for (std::size_t i = 0; i < earlier.Articles.Count(); i += 2) {
      const std::uint64_t digest = tolvane::ArticleDigest(earlier, i);
      keys.push_back({digest, tolvane::NoIdKeyText(digest)});
    }
    app.Context().ReadMarks->MarkRead(keys);
    app.Context().ReadMarks->Flush();
  }
  QApplication::processEvents();
  const long long before = ResidentBytes();
  const auto start = TClock::now();
  tolvane::TGroup& folder = app.Records.MakeFolder(file);
  app.Frame().Client().ShowArea(folder);
  // A large folder is read off the GUI thread; its window opens after.
  while (folder.View() == nullptr && app.Frame().Client().Reading()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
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
  double Whole = 0;  // the packet step's seconds from its start
};

TRun RunChild(const char* self, const std::string& step, const std::string& file) {
  const std::string command = std::string(self) + " --step " + step + " '" + file + "' 2>/dev/null";
  TRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    if (std::fscanf(pipe, "%lf %lld %ld", &run.Seconds, &run.Bytes, &run.Articles) != 3) run = {};
    if (std::fscanf(pipe, "%lf", &run.Whole) != 1) run.Whole = 0;
    ::pclose(pipe);
  }
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// The packet window's counts against `tolvane-packet check`, alternated.
int RunPacketBench(const char* self, const std::string& check, const std::string& dir, long perArea, int runs,
                   bool keep) {
  const std::string areas = WritePacket(dir, perArea);
  std::uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) bytes += entry.file_size();
  std::printf("packet: 4 areas of %ld articles, %.1f MB\n", perArea, static_cast<double>(bytes) / 1e6);
  std::vector<double> checked, windowed, wholes;
  for (int r = 0; r < runs; ++r) {
    const double c = TimeProcess(check + " check '" + areas + "'");
    const TRun w = RunChild(self, "packet", areas);
    if (c == 0 || w.Articles == 0) {
      std::fprintf(stderr, "a step failed\n");
      return 1;
    }
    checked.push_back(c);
    windowed.push_back(w.Seconds);
    wholes.push_back(w.Whole);
  }
  const double c = Median(checked), w = Median(windowed);
  std::printf("tolvane-packet check:          %.3f s (median of %d)\n", c, runs);
  std::printf("packet window, all counted:    %.3f s (median of %d)\n", w, runs);
  std::printf("ratio window / check:          %.2f\n", c > 0 ? w / c : 0);
  const double p = Median(wholes);
  std::printf("the same from the program's start: %.3f s (median of %d), ratio %.2f\n", p, runs, c > 0 ? p / c : 0);
  if (!keep) {
    for (int a = 1; a <= 4; ++a) std::filesystem::remove(tolvane::JoinPath(dir, "000000" + std::to_string(a) + ".MSG"));
    std::filesystem::remove(areas);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  long articles = 1000000;
  int runs = 5;
  std::string dir;
  std::string check;  // with --packet: the tolvane-packet program
  bool keep = false;
  bool threaded = false;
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
    else if (arg == "--packet" && i + 1 < argc)
      check = argv[++i];
    else if (arg == "--threaded")
      threaded = true;
    else {
      std::fprintf(stderr,
                   "usage: group_window_bench [--packet CHECK] [--articles N] [--runs N] [--dir DIR] [--keep] "
                   "[--threaded]\n");
      return 2;
    }
  }
  if (dir.empty()) dir = std::filesystem::temp_directory_path() / "tolvane-group-bench";
  std::filesystem::create_directories(dir);
  if (!check.empty()) return RunPacketBench(argv[0], check, dir, articles == 1000000 ? 150000 : articles, runs, keep);
  const std::string file = tolvane::JoinPath(dir, "bench.MBX");
  if (threaded) {
    tolvane::bench::WriteFolder<tolvane::bench::TThreadedShortArticles>(file, articles);
  } else {
    tolvane::bench::WriteFolder<tolvane::bench::TShortArticles>(file, articles);
  }
  std::printf("folder: %ld articles, %.1f MB\n", articles, std::filesystem::file_size(file) / 1e6);

  std::vector<double> load, window, loadBytes, windowBytes, unmarked, marked, threads;
  for (int r = 0; r < runs; ++r) {  // alternated, so all see the same machine
    const TRun l = RunChild(argv[0], "load", file);
    const TRun w = RunChild(argv[0], "window", file);
    const TRun u = RunChild(argv[0], "window-unmarked", file);
    const TRun m = RunChild(argv[0], "window-marked", file);
    const TRun t = RunChild(argv[0], "window-threads", file);
    if (l.Articles == 0 || w.Articles == 0 || u.Articles == 0 || m.Articles == 0 || t.Articles == 0) {
      std::fprintf(stderr, "a step failed\n");
      return 1;
    }
    load.push_back(l.Seconds);
    window.push_back(w.Seconds);
    loadBytes.push_back(static_cast<double>(l.Bytes) / l.Articles);
    windowBytes.push_back(static_cast<double>(w.Bytes) / w.Articles);
    unmarked.push_back(u.Seconds);
    marked.push_back(m.Seconds);
    threads.push_back(t.Seconds);
  }
  const double l = Median(load), w = Median(window);
  std::printf("LoadArticles alone:            %.3f s (median of %d), %.0f bytes per article\n", l, runs,
              Median(loadBytes));
  std::printf("group window to first paint:   %.3f s (median of %d), %.0f bytes per article\n", w, runs,
              Median(windowBytes));
  std::printf("ratio window / LoadArticles:   %.2f\n", l > 0 ? w / l : 0);
  const double u = Median(unmarked), m = Median(marked);
  std::printf("window without read marks:     %.3f s (median of %d)\n", u, runs);
  std::printf("window, half the area read:    %.3f s (median of %d)\n", m, runs);
  std::printf("ratio with marks / without:    %.2f\n", u > 0 ? m / u : 0);
  const double t = Median(threads);
  std::printf("window with Threads on:        %.3f s (median of %d)\n", t, runs);
  std::printf("ratio Threads on / off:        %.2f\n", w > 0 ? t / w : 0);
  if (!keep) std::filesystem::remove(file);
  return 0;
}
