// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-packet: the command-line companion of the reader, for checking
// packets and for scripts. Plain text on standard output, one tab-separated
// line per area or article (control characters in a field, C1 ones
// included, written as blanks); every problem is one line on standard error
// (control characters escaped); exit status 0 (no problem), 1 (a problem was reported, a
// standard output that could not be written among them) or 2 (wrong usage).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"
#include "common/ascii_text.h"
#include "common/file_io.h"
#include "common/signals.h"
#include "packet/areas_file.h"
#include "store/article_search.h"
#include "store/group.h"
#include "store/list_rows.h"
#include "store/read/area_marks.h"
#include "store/read/read_keys.h"
#include "store/read/read_state.h"
#include "store/text/charsets.h"
#include "store/text/mime/article_text.h"

namespace tolvane {
namespace {

constexpr int kOk = 0;
constexpr int kProblem = 1;
constexpr int kUsage = 2;

constexpr std::string_view kUsageText =
    "Usage: tolvane-packet COMMAND ARGUMENTS\n"
    "\n"
    "  areas AREAS_FILE                        the areas of a packet: name, count, description\n"
    "  list AREAS_FILE AREA                    the articles of an area in subject order\n"
    "  list --folder FILE                      the articles of a mailbox folder\n"
    "  list --unread AREAS_FILE AREA           only the articles not marked read, each line\n"
    "  list --unread --folder FILE             after its POS and a tab\n"
    "  list --threads AREAS_FILE AREA          the articles as threads: replies under what they\n"
    "  list --threads --folder FILE            answer, by date, the subject indented a level\n"
    "  show AREAS_FILE AREA POS                one article as the reader shows it: decoded,\n"
    "  show --folder FILE POS                  attachments one line each\n"
    "  show --raw AREAS_FILE AREA POS          one article's bytes as they are\n"
    "  show --raw --folder FILE POS\n"
    "  save AREAS_FILE AREA POS... --to FOLDER append articles to a mailbox folder\n"
    "  save --folder FILE POS... --to FOLDER\n"
    "  mark-read AREAS_FILE AREA [POS...]      mark articles read (every one without POS)\n"
    "  mark-read --folder FILE [POS...]\n"
    "  search [--subject | --author] [--match-case] AREAS_FILE TEXT\n"
    "  search [--subject | --author] [--match-case] --folder FILE TEXT\n"
    "                                          the articles that hold TEXT, in every area:\n"
    "                                          AREA, POS and the list line; whole articles\n"
    "                                          (headers and decoded text) and ASCII letters\n"
    "                                          in either case unless an option says otherwise\n"
    "  check AREAS_FILE                        index every area and report every problem:\n"
    "                                          name, encoding, messages, bytes\n"
    "  --help                                  this text\n"
    "  --version                               the version of the tool\n"
    "\n"
    "AREA is an area's exact name, or its position in the areas list counted from 0.\n"
    "POS is an article's position in the subject-ordered list, counted from 0.\n"
    "Read marks are the reader's own, in $XDG_STATE_HOME/tolvane/read.sqlite.\n"
    "Exit status: 0 when no problem was met, 1 when one was reported, 2 on wrong usage.\n";

class TUsageError {
 public:
  explicit TUsageError(std::string text) : Text(std::move(text)) {}
  std::string Text;
};

// A field of a list line as written: every control character (a tab or a
// line feed in a subject, an escape sequence's C0 ESC or C1 CSI) one
// blank, so each line keeps its columns and the terminal its state.
std::string Field(std::string_view text) {
  std::string field(text);
  BlankControls(field);
  return field;
}

// A problem text as written: control characters escaped (\t, \n, \r, \0,
// other C0 ones and DEL as \xHH, C1 ones as \u00HH), so each problem
// stays one line and the terminal its state.
std::string Escaped(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (IsC1ControlAt(text, i)) {
      const auto code = static_cast<unsigned char>(text[++i]);
      out += "\\u00";
      out += kHex[code >> 4];
      out += kHex[code & 0xf];
    } else if (!IsAsciiControl(c)) {
      out += c;
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\0') {
      out += "\\0";
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

// Standard output and standard error of a command: lines on standard
// output, problems one per line on standard error, and an exit status that
// remembers both the problems and a standard output that could not be
// written (a full disk, or a closed pipe: SIGPIPE is ignored, so the write
// fails with EPIPE). After such a failure nothing more is written there.
class TReport {
 public:
  void Print(std::string_view text) {
    if (OutFailure_) return;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) FailOutput(errno);
  }
  void PrintLine(std::string_view text) {
    Print(text);
    Print("\n");
  }
  // Flushes standard output, so that what follows on the other descriptor
  // comes after it.
  void Flush() {
    if (!OutFailure_ && std::fflush(stdout) != 0) FailOutput(errno);
  }
  [[nodiscard]] bool OutputFailed() const { return OutFailure_; }

  void Add(const TProblem& problem) {
    Flush();
    std::fprintf(stderr, "%s\n", Escaped(problem.Describe()).c_str());
    Failed_ = true;
  }
  void Add(const TResult& result) {
    if (result.Failed()) Add(result.Problem());
  }

  // Flushes standard output and gives the exit status.
  [[nodiscard]] int Finish() {
    Flush();
    return Failed_ ? kProblem : kOk;
  }

 private:
  void FailOutput(int error) {
    OutFailure_ = true;
    Add(MakeProblem(TProblemKind::CannotWrite, "standard output", 0,
                    {TOLVANE_PROBLEM_TEXT("Problem", "Cannot write the file: %1"), SystemErrorText(error)}));
  }

  bool Failed_ = false;
  bool OutFailure_ = false;
};

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::size_t ParsePosition(std::string_view text, std::string_view what) {
  if (text.size() > 18 || !IsDigits(text)) {
    throw TUsageError(std::string(what) + " must be a number counted from 0: '" + std::string(text) + "'");
  }
  return static_cast<std::size_t>(std::stoull(std::string(text)));
}

// The area a command works on: an area of a packet, or a folder record.
struct TTarget {
  TAreasFile Packet;
  std::unique_ptr<TGroup> Folder;
  TGroup* Area = nullptr;
};

// Reads the target from the front of `args` ("--folder FILE" or
// "AREAS_FILE AREA") and removes those arguments. Only the problems of the
// chosen area are reported, so an unreadable areas file is the only one
// reported here.
std::optional<TTarget> OpenTarget(std::vector<std::string>& args, TReport& report) {
  if (args.size() < 2) throw TUsageError("missing AREAS_FILE AREA or --folder FILE");
  const std::string first = args[0];
  const std::string second = args[1];
  args.erase(args.begin(), args.begin() + 2);
  TTarget target;
  if (first == "--folder") {
    target.Folder = std::make_unique<TGroup>();
    target.Folder->MakeFolder(second);
    target.Area = target.Folder.get();
    return target;
  }
  target.Packet = ReadAreasFile(first);
  if (CouldNotOpen(target.Packet)) {
    report.Add(target.Packet.Problems.front());
    return std::nullopt;
  }
  auto& areas = target.Packet.Areas;
  const auto named = std::find_if(areas.begin(), areas.end(), [&](const TGroup& area) { return area.Name == second; });
  if (named != areas.end()) {
    target.Area = &*named;
    return target;
  }
  const std::size_t position = IsDigits(second) ? ParsePosition(second, "AREA") : areas.size();
  if (position >= areas.size()) throw TUsageError("no area named '" + second + "' in " + first);
  target.Area = &areas[position];
  return target;
}

std::vector<std::size_t> ParseArticlePositions(const std::vector<std::string>& args, const TGroup& area) {
  std::vector<std::size_t> positions;
  for (const std::string& arg : args) {
    const std::size_t position = ParsePosition(arg, "POS");
    if (position >= area.Articles.Count()) {
      throw TUsageError("POS " + arg + " is outside the area's " + std::to_string(area.Articles.Count()) + " articles");
    }
    positions.push_back(position);
  }
  return positions;
}

int CmdAreas(const std::vector<std::string>& args) {
  if (args.size() != 1) throw TUsageError("areas takes one AREAS_FILE");
  const TAreasFile packet = ReadAreasFile(args[0]);
  TReport report;
  for (const TGroup& area : packet.Areas) {
    if (report.OutputFailed()) break;
    const TAreaColumns columns = AreaColumns(area);
    report.PrintLine(Field(columns.Name) + "\t" + columns.Count + "\t" + Field(columns.Description));
  }
  for (const TProblem& problem : packet.Problems) report.Add(problem);
  return report.Finish();
}

// The reader's read marks, for a command that uses them; the one problem
// the state tells, if any, is reported when the command finishes with it.
class TCommandReadState {
 public:
  TCommandReadState() {
    TReadStateOptions options;
    options.Path = ReadStatePath(StateDirectory(ProcessXdgEnvironment()));
    // Only the reader drops old marks, by its own setting.
    options.KeepDays = 0;
    options.Gather = std::chrono::milliseconds(0);
    options.Told = [this](const TProblem& problem) { Told_ = problem; };
    State_.emplace(std::move(options));
    State_->WaitLoaded();
  }
  TReadState& State() { return *State_; }
  // Writes what is marked and reports the problem told.
  void Finish(TReport& report) {
    State_->Flush();
    if (Told_) report.Add(*Told_);
  }

 private:
  std::optional<TProblem> Told_;
  std::optional<TReadState> State_;
};

// The line of `list` for `article`, its subject as given.
std::string ListLine(const TArticle& article, std::string_view subject) {
  const TArticleColumns columns = ArticleColumns(article);
  return columns.Mark + "\t" + Field(columns.Author) + "\t" + columns.Lines + "\t" + Field(subject);
}
std::string ListLine(const TArticle& article) { return ListLine(article, ArticleColumns(article).Subject); }

int CmdList(std::vector<std::string> args) {
  bool unread = false;
  bool threads = false;
  while (!args.empty() && (args.front() == "--unread" || args.front() == "--threads")) {
    (args.front() == "--unread" ? unread : threads) = true;
    args.erase(args.begin());
  }
  TReport report;
  auto target = OpenTarget(args, report);
  if (!args.empty()) throw TUsageError("list takes no further arguments");
  if (!target) return report.Finish();
  TGroup& area = *target->Area;
  report.Add(area.OpenArticles());
  TThreadTree rows;
  if (threads) {
    TResultOf<TThreadTree> threaded = ListRows(area, {.Threads = true});
    if (threaded.Failed()) {
      report.Add(threaded.Problem());
      return report.Finish();
    }
    rows = std::move(threaded).Value();
  } else if (!unread) {
    for (const TArticle& article : area.Articles) {
      if (report.OutputFailed()) break;
      report.PrintLine(ListLine(article));
    }
    return report.Finish();
  } else {
    rows.resize(area.Articles.Count());
    for (std::uint32_t p = 0; p < rows.size(); ++p) rows[p] = {p, 0, p + 1};
  }
  std::optional<TCommandReadState> marks;
  if (unread) marks.emplace();
  for (const TThreadRow& row : rows) {
    if (report.OutputFailed()) break;
    if (marks && marks->State().IsRead(ArticleDigest(area, row.Position))) continue;
    const TArticle& article = area.Articles.At(row.Position);
    const std::string line = ListLine(article, IndentedSubject(ArticleColumns(article).Subject, row.Depth));
    report.PrintLine(unread ? std::to_string(row.Position) + "\t" + line : line);
  }
  if (marks) marks->Finish(report);
  return report.Finish();
}

int CmdMarkRead(std::vector<std::string> args) {
  TReport report;
  auto target = OpenTarget(args, report);
  if (!target) return report.Finish();
  TGroup& area = *target->Area;
  if (TResult loaded = area.OpenArticles(); loaded.Failed()) {
    report.Add(loaded);
    return report.Finish();
  }
  std::vector<std::size_t> positions = ParseArticlePositions(args, area);
  if (args.empty()) {
    positions.resize(area.Articles.Count());
    for (std::size_t position = 0; position < positions.size(); ++position) positions[position] = position;
  }
  TCommandReadState marks;
  report.Add(MarkArticlesRead(area, marks.State(), positions));
  marks.Finish(report);
  return report.Finish();
}

int CmdShow(std::vector<std::string> args) {
  const bool raw = !args.empty() && args.front() == "--raw";
  if (raw) args.erase(args.begin());
  TReport report;
  auto target = OpenTarget(args, report);
  if (args.size() != 1) throw TUsageError("show takes one POS");
  if (!target) return report.Finish();
  TGroup& area = *target->Area;
  if (TResult loaded = area.OpenArticles(); loaded.Failed()) {
    report.Add(loaded);
    return report.Finish();
  }
  const std::size_t position = ParseArticlePositions(args, area).front();
  const TArticle& article = area.Articles.At(position);
  if (!raw) {
    const TResultOf<TArticleText> text = ReadArticleText(area, article);
    if (text.Failed()) {
      report.Add(text.Problem());
      return report.Finish();
    }
    report.Print(text.Value().Display);
    return report.Finish();
  }
  report.Flush();
  TFileWriter out;
  out.Attach(1, "standard output");
  report.Add(article.ExtractTo(area, out));
  report.Add(out.Finish());
  return report.Finish();
}

int CmdSave(std::vector<std::string> args) {
  TReport report;
  auto target = OpenTarget(args, report);
  const auto to = std::find(args.begin(), args.end(), "--to");
  if (to == args.end() || to + 2 != args.end()) throw TUsageError("save needs --to FOLDER after the positions");
  const std::string folder = *(to + 1);
  args.erase(to, args.end());
  if (args.empty()) throw TUsageError("save needs at least one POS");
  if (!target) return report.Finish();
  TGroup& area = *target->Area;
  if (TResult loaded = area.OpenArticles(); loaded.Failed()) {
    report.Add(loaded);
    return report.Finish();
  }
  // As in the group window: each selected article once, in list order.
  std::vector<std::size_t> positions = ParseArticlePositions(args, area);
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  // The folder opened and locked once; the saving stops at the first entry
  // that cannot be written whole (a message file changed under it fails the
  // same way for every article after), the entries before it kept.
  const TSaveOutcome saved = area.SaveArticles(folder, positions);
  report.Add(saved.Result);
  return report.Finish();
}

int CmdCheck(const std::vector<std::string>& args) {
  if (args.size() != 1) throw TUsageError("check takes one AREAS_FILE");
  TAreasFile packet = ReadAreasFile(args[0]);
  TReport report;
  for (const TProblem& problem : packet.Problems) report.Add(problem);
  for (TGroup& area : packet.Areas) {
    if (report.OutputFailed()) break;
    report.Add(area.OpenArticles());
    report.PrintLine(Field(area.Name) + "\t" + Field(area.Encoding) + "\t" + std::to_string(area.Articles.Count()) +
                     "\t" + std::to_string(area.Refusal() ? 0 : FileSize(area.FileName).value_or(0)));
    // Reported: its index is not needed again, and a packet of many areas
    // would otherwise hold every one at once.
    area.LetIndexGo();
  }
  return report.Finish();
}

int CmdSearch(std::vector<std::string> args) {
  TSearchQuery query;
  while (!args.empty() && args.front().starts_with("--") && args.front() != "--folder") {
    const std::string option = args.front();
    args.erase(args.begin());
    if (option == "--subject" && query.In == TSearchIn::Article) {
      query.In = TSearchIn::Subject;
    } else if (option == "--author" && query.In == TSearchIn::Article) {
      query.In = TSearchIn::Author;
    } else if (option == "--match-case") {
      query.MatchCase = true;
    } else {
      throw TUsageError("search takes --subject or --author, and --match-case: '" + option + "'");
    }
  }
  const bool inFolder = args.size() == 3 && args[0] == "--folder";
  if (!inFolder && (args.size() != 2 || args[0] == "--folder")) {
    throw TUsageError("search takes AREAS_FILE TEXT or --folder FILE TEXT");
  }
  query.Text = args.back();
  if (query.Text.empty()) throw TUsageError("search needs a TEXT that is not empty");
  TReport report;
  TAreasFile packet;
  std::unique_ptr<TGroup> folder;
  std::vector<TGroup*> areas;
  if (inFolder) {
    folder = std::make_unique<TGroup>();
    folder->MakeFolder(args[1]);
    areas.push_back(folder.get());
  } else {
    packet = ReadAreasFile(args[0]);
    for (const TProblem& problem : packet.Problems) report.Add(problem);
    for (TGroup& area : packet.Areas) areas.push_back(&area);
  }
  const std::vector<TAreaHits> hits = SearchAreas(areas, query);
  for (std::size_t a = 0; a < areas.size(); ++a) {
    if (hits[a].Problem) report.Add(*hits[a].Problem);
    const TGroup& area = *areas[a];
    for (const std::size_t position : hits[a].Positions) {
      if (report.OutputFailed()) break;
      const TArticle& article = area.Articles.At(position);
      report.PrintLine(Field(area.Name) + "\t" + std::to_string(position) + "\t" +
                       ListLine(article, ArticleColumns(article).Subject));
    }
  }
  return report.Finish();
}

int Run(std::vector<std::string> args) {
  if (args.empty()) throw TUsageError("missing COMMAND");
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h") {
    TReport report;
    report.Print(kUsageText);
    return report.Finish();
  }
  if (command == "--version") {
    TReport report;
    report.Print("tolvane-packet " TOLVANE_VERSION "\n");
    return report.Finish();
  }
  if (command == "areas") return CmdAreas(args);
  if (command == "list") return CmdList(std::move(args));
  if (command == "show") return CmdShow(std::move(args));
  if (command == "save") return CmdSave(std::move(args));
  if (command == "mark-read") return CmdMarkRead(std::move(args));
  if (command == "check") return CmdCheck(args);
  if (command == "search") return CmdSearch(std::move(args));
  throw TUsageError("unknown command '" + command + "'");
}

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
  tolvane::IgnoreFileSizeSignal();
  // A closed pipe on standard output fails the write, which is reported,
  // instead of ending the tool unseen.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    return tolvane::Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const tolvane::TUsageError& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "tolvane-packet: %s\nTry 'tolvane-packet --help'.\n", tolvane::Escaped(error.Text).c_str());
    return tolvane::kUsage;
  } catch (const std::bad_alloc&) {
    // The last guard: the store reports running out of memory itself, so
    // only a fault of the tool's own gets here.
    std::fflush(stdout);
    std::fprintf(stderr, "tolvane-packet: Not enough memory\n");
    return tolvane::kProblem;
  } catch (const std::exception& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "tolvane-packet: unexpected error: %s\n", tolvane::Escaped(error.what()).c_str());
    return tolvane::kProblem;
  }
}
