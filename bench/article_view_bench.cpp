// SPDX-License-Identifier: GPL-3.0-or-later
// The article window bench, run by hand: an article of SIZE bytes (lines of
// 40 to 100 characters, words between blanks) in a news area, read in an
// article window of the desktop program (offscreen, 1000 x 700 pixels, Wrap
// Long Lines on), then timed, alternated in one process:
//   bare   - a bare QPlainTextEdit of the text control's size and font, wrap
//            on, given the display text as a QString (from the same UTF-8
//            bytes) and painted, and
//   window - the article window showing its display file again
//            (LoadDisplayFile: the read, the conversion, the text control,
//            the caret and scroll bars) and painted,
// and reports each one's median and the ratio window / bare.
//
//   article_view_bench [--bytes N] [--runs N] [--line N] [--dir DIR]
// --line N makes one line of N bytes in the middle of the article.
#include <QApplication>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "common/paths.h"
#include "store/group.h"
#include "ui/article_window.h"
#include "ui/group_window.h"
#include "ui/kesp_app.h"
#include "ui/kesp_client.h"
#include "ui/main_frame.h"
#include "ui/qt_desktop.h"
#include "ui/qt_help_viewer.h"
#include "ui/qt_launcher.h"
#include "ui/qt_prompter.h"

namespace {

using TClock = std::chrono::steady_clock;

// A news article of about `bytes` bytes: a few headers, then lines of
// words; with `longLine`, one line that long half-way.
std::string Article(std::size_t bytes, std::size_t longLine) {
  std::string text =
      "From: Bench <bench@example.org>\nNewsgroups: bench.test\nSubject: A long article\n"
      "Date: Mon, 4 Jan 2027 08:00:00 +0000\n\n";
  text.reserve(bytes + longLine + 128);
  unsigned seed = 12345;
  std::size_t column = 0;
  std::size_t width = 72;
  bool longDone = longLine == 0;
  while (text.size() < bytes) {
    if (!longDone && text.size() >= bytes / 2) {
      text.append(longLine, 'y');
      text += '\n';
      longDone = true;
      continue;
    }
    seed = seed * 1103515245 + 12345;
    const std::size_t word = 2 + (seed >> 16) % 9;
    text.append(word, static_cast<char>('a' + (seed >> 8) % 26));
    column += word;
    if (column >= width) {
      text += '\n';
      column = 0;
      width = 40 + (seed >> 20) % 61;
    } else {
      text += ' ';
      ++column;
    }
  }
  return text + '\n';
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

double Seconds(TClock::time_point since) { return std::chrono::duration<double>(TClock::now() - since).count(); }

}  // namespace

int main(int argc, char** argv) {
  std::size_t bytes = 16'000'000;
  std::size_t longLine = 0;
  int runs = 5;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--bytes" && i + 1 < argc) {
      bytes = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--line" && i + 1 < argc) {
      longLine = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--runs" && i + 1 < argc) {
      runs = std::atoi(argv[++i]);
    } else if (arg == "--dir" && i + 1 < argc) {
      dir = argv[++i];
    } else {
      std::fprintf(stderr, "usage: article_view_bench [--bytes N] [--runs N] [--line N] [--dir DIR]\n");
      return 2;
    }
  }
  if (dir.empty()) dir = std::filesystem::temp_directory_path() / "tolvane-article-bench";
  std::filesystem::create_directories(dir);
  const std::string messages = tolvane::JoinPath(dir, "0000001.MSG");
  {
    const std::string article = Article(bytes, longLine);
    std::ofstream out(messages, std::ios::binary);
    out << "#! rnews " << article.size() << "\n" << article;
  }
  const std::string ini = tolvane::JoinPath(dir, "tolvane.ini");
  {
    std::ofstream out(ini, std::ios::binary);
    out << "[Preferences]\nWorkDir=" << tolvane::JoinPath(dir, "work") << "\nWrapLongLines=1\nAllHeaders=0\n";
  }

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  tolvane::TQtPrompter prompter;
  tolvane::TQtLauncher launcher;
  tolvane::TQtDesktop desktop;
  tolvane::TQtHelpViewer help(prompter);
  tolvane::TKESPApp app(prompter, launcher, desktop, help);
  app.StartUp(tolvane::JoinPath(dir, "tolvane"), tolvane::TXdgEnvironment{});
  app.Frame().resize(1100, 860);
  app.Frame().show();
  QApplication::processEvents();

  tolvane::TGroup area;
  area.Name = "bench.test";
  area.FileName = messages;
  area.SetEncoding("un");
  tolvane::TKESPClient& client = app.Frame().Client();
  client.ShowArea(area);
  while (client.Reading()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  tolvane::TGroupWindow* group = client.GroupWindowOf(area);
  if (group == nullptr) return 1;
  group->Read();
  auto* window = qobject_cast<tolvane::TArticleWindow*>(client.activeSubWindow()->widget());
  if (window == nullptr) return 1;
  window->SubWindow()->showNormal();
  window->SubWindow()->resize(1000, 700);
  QApplication::processEvents();
  QPlainTextEdit* text = window->Text();

  QPlainTextEdit bare;
  bare.setFont(text->font());
  bare.setLineWrapMode(QPlainTextEdit::WidgetWidth);
  bare.resize(text->size());
  bare.show();
  QApplication::processEvents();

  std::string display;
  {
    std::ifstream in(tolvane::DisplayFilePath(app.Config), std::ios::binary);
    display.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::printf("article: %.1f MB, display text %.1f MB, %s\n", static_cast<double>(bytes) / 1e6,
              static_cast<double>(display.size()) / 1e6,
              text->toPlainText().size() > 1000 ? "shown in the window" : "NOT in the window");

  std::vector<double> bareTimes, windowTimes;
  for (int r = 0; r < runs; ++r) {  // alternated, so both see the same machine
    bare.setPlainText({});
    QApplication::processEvents();
    auto start = TClock::now();
    bare.setPlainText(QString::fromUtf8(display.data(), static_cast<qsizetype>(display.size())));
    bare.viewport()->repaint();
    bareTimes.push_back(Seconds(start));

    text->setPlainText({});
    QApplication::processEvents();
    start = TClock::now();
    if (!window->LoadDisplayFile()) return 1;
    text->viewport()->repaint();
    windowTimes.push_back(Seconds(start));
  }
  const double b = Median(bareTimes), w = Median(windowTimes);
  std::printf("bare QPlainTextEdit, wrap on:   %.3f s (median of %d)\n", b, runs);
  std::printf("article window, wrap on:        %.3f s (median of %d)\n", w, runs);
  std::printf("ratio window / bare:            %.2f\n", b > 0 ? w / b : 0);
  std::filesystem::remove_all(dir);
  return 0;
}
