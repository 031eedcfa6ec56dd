// tolvane-packet: the command-line companion of the reader, for checking
// packets and for scripts. Plain text on standard output; every problem is
// one line on standard error; exit status 0 (no problem), 1 (a problem was
// reported) or 2 (wrong usage).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "packet/areas_file.h"
#include "store/group.h"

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
    "  show AREAS_FILE AREA POS                one article as the reader shows it\n"
    "  show --folder FILE POS\n"
    "  save AREAS_FILE AREA POS... --to FOLDER append articles to a mailbox folder\n"
    "  save --folder FILE POS... --to FOLDER\n"
    "  check AREAS_FILE                        index every area and report every problem:\n"
    "                                          name, encoding, messages, bytes\n"
    "  --help                                  this text\n"
    "\n"
    "AREA is an area's exact name, or its position in the areas list counted from 0.\n"
    "POS is an article's position in the subject-ordered list, counted from 0.\n"
    "Exit status: 0 when no problem was met, 1 when one was reported, 2 on wrong usage.\n";

class TUsageError {
 public:
  explicit TUsageError(std::string text) : Text(std::move(text)) {}
  std::string Text;
};

void Print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void PrintLine(std::string_view text) {
  Print(text);
  std::fputc('\n', stdout);
}

// Problems go to standard error one per line; the exit status remembers them.
class TReport {
 public:
  void Add(const TProblem& problem) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", problem.Describe().c_str());
    Failed_ = true;
  }
  void Add(const TResult& result) {
    if (result.Failed()) Add(result.Problem());
  }
  [[nodiscard]] int Status() const { return Failed_ ? kProblem : kOk; }

 private:
  bool Failed_ = false;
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
  const auto named =
      std::find_if(areas.begin(), areas.end(), [&](const TGroup& area) { return area.Name == second; });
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
      throw TUsageError("POS " + arg + " is outside the area's " + std::to_string(area.Articles.Count()) +
                        " articles");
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
    const TAreaColumns columns = AreaColumns(area);
    PrintLine(columns.Name + "\t" + columns.Count + "\t" + columns.Description);
  }
  for (const TProblem& problem : packet.Problems) report.Add(problem);
  return report.Status();
}

int CmdList(std::vector<std::string> args) {
  TReport report;
  auto target = OpenTarget(args, report);
  if (!args.empty()) throw TUsageError("list takes no further arguments");
  if (!target) return report.Status();
  report.Add(target->Area->LoadArticles());
  for (const TArticle& article : target->Area->Articles) {
    const TArticleColumns columns = ArticleColumns(article);
    PrintLine(columns.Mark + "\t" + columns.Author + "\t" + columns.Lines + "\t" + columns.Subject);
  }
  return report.Status();
}

int CmdShow(std::vector<std::string> args) {
  TReport report;
  auto target = OpenTarget(args, report);
  if (args.size() != 1) throw TUsageError("show takes one POS");
  if (!target) return report.Status();
  TGroup& area = *target->Area;
  if (TResult loaded = area.LoadArticles(); loaded.Failed()) {
    report.Add(loaded);
    return report.Status();
  }
  const std::size_t position = ParseArticlePositions(args, area).front();
  std::fflush(stdout);
  TFileWriter out;
  out.Attach(1, "standard output");
  report.Add(area.Articles.At(position).ExtractTo(out));
  report.Add(out.Finish());
  return report.Status();
}

int CmdSave(std::vector<std::string> args) {
  TReport report;
  auto target = OpenTarget(args, report);
  const auto to = std::find(args.begin(), args.end(), "--to");
  if (to == args.end() || to + 2 != args.end()) throw TUsageError("save needs --to FOLDER after the positions");
  const std::string folder = *(to + 1);
  args.erase(to, args.end());
  if (args.empty()) throw TUsageError("save needs at least one POS");
  if (!target) return report.Status();
  TGroup& area = *target->Area;
  if (TResult loaded = area.LoadArticles(); loaded.Failed()) {
    report.Add(loaded);
    return report.Status();
  }
  // As in the group window: each selected article once, in list order.
  std::vector<std::size_t> positions = ParseArticlePositions(args, area);
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  for (const std::size_t position : positions) report.Add(area.SaveArticle(folder, position));
  return report.Status();
}

int CmdCheck(const std::vector<std::string>& args) {
  if (args.size() != 1) throw TUsageError("check takes one AREAS_FILE");
  TAreasFile packet = ReadAreasFile(args[0]);
  TReport report;
  for (const TProblem& problem : packet.Problems) report.Add(problem);
  for (TGroup& area : packet.Areas) {
    report.Add(area.LoadArticles());
    PrintLine(area.Name + "\t" + area.Encoding + "\t" + std::to_string(area.Articles.Count()) + "\t" +
              std::to_string(FileSize(area.FileName).value_or(0)));
  }
  return report.Status();
}

int Run(std::vector<std::string> args) {
  if (args.empty()) throw TUsageError("missing COMMAND");
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "--help" || command == "-h") {
    Print(kUsageText);
    return kOk;
  }
  if (command == "areas") return CmdAreas(args);
  if (command == "list") return CmdList(std::move(args));
  if (command == "show") return CmdShow(std::move(args));
  if (command == "save") return CmdSave(std::move(args));
  if (command == "check") return CmdCheck(args);
  throw TUsageError("unknown command '" + command + "'");
}

}  // namespace
}  // namespace tolvane

int main(int argc, char** argv) {
  try {
    return tolvane::Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const tolvane::TUsageError& error) {
    std::fflush(stdout);
    std::fprintf(stderr, "tolvane-packet: %s\nTry 'tolvane-packet --help'.\n", error.Text.c_str());
    return tolvane::kUsage;
  }
}
