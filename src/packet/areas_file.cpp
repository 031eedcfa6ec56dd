// SPDX-License-Identifier: GPL-3.0-or-later
#include "packet/areas_file.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <unordered_map>
#include <vector>

#include "common/ascii_text.h"
#include "common/directories.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "packet/packet_bounds.h"
#include "store/index/line_reader.h"

namespace tolvane {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The longest areas line that is read.
constexpr std::size_t kMaxAreasLine = 1 << 20;

bool IsLetters(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Finds message files named in other letter case than the areas file says
// (0000001.msg for 0000001.MSG). On first need the directory is listed once
// into an index by ASCII-folded name, so each later name is one look-up;
// where several names differ only in letter case, the first in byte order
// is taken, whatever order the directory lists them in.
class TNameResolver {
 public:
  explicit TNameResolver(std::string directory) : Directory_(std::move(directory)) {}

  // The path of the message file `name`. A directory that cannot be
  // listed adds its problem to `problems` once; the names it gave before
  // the failure are still looked up.
  std::string Resolve(const std::string& name, std::vector<TProblem>& problems) {
    const std::string path = JoinPath(Directory_, name);
    std::error_code error;
    if (std::filesystem::exists(path, error)) return path;
    if (!Index_) {
      Index_.emplace();
      std::vector<std::string> names;
      if (TResult listed = ListDirectory(Directory_, names); listed.Failed()) {
        TProblem problem = listed.Problem();
        problem.Reword({TOLVANE_PROBLEM_TEXT("Problem", "%1 (message files named in other letter case are not found)"),
                        problem.Said()});
        problems.push_back(std::move(problem));
      }
      for (std::string& candidate : names) {
        auto [slot, added] = Index_->try_emplace(AsciiLowered(candidate), candidate);
        if (!added && candidate < slot->second) slot->second = std::move(candidate);
      }
    }
    const auto found = Index_->find(AsciiLowered(name));
    return found == Index_->end() ? path : JoinPath(Directory_, found->second);
  }

 private:
  std::string Directory_;
  std::optional<std::unordered_map<std::string, std::string>> Index_;
};

struct TAreaLine {
  std::string_view Prefix, Name, Encoding, Description, Count;
};

// Splits a line (comment and line feed removed) into its fields, or says
// why it is malformed.
std::optional<TProblemText> SplitAreaLine(std::string_view text, TAreaLine& fields) {
  const auto firstTab = text.find('\t');
  if (text.empty())
    return TProblemText(
        TOLVANE_PROBLEM_TEXT("Problem", "Empty line; an area line needs a prefix, a name and an encoding"));
  // A path cut at the NUL would open another file; no field holds one.
  if (text.find('\0') != std::string_view::npos)
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The line holds a NUL byte"));
  if (firstTab == std::string_view::npos)
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "No tab after the message file prefix"));
  fields.Prefix = text.substr(0, firstTab);
  const auto secondTab = text.find('\t', firstTab + 1);
  if (secondTab == std::string_view::npos)
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "No tab after the area name"));
  fields.Name = text.substr(firstTab + 1, secondTab - firstTab - 1);
  std::string_view rest = text.substr(secondTab + 1);
  auto nextField = [&rest] {
    const auto tab = rest.find('\t');
    const std::string_view field = rest.substr(0, tab);
    rest = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    return field;
  };
  const bool hasDescription = rest.find('\t') != std::string_view::npos;
  // Blanks around the letters (a trailing comment leaves some) do not count.
  fields.Encoding = TrimBlanks(nextField());
  if (fields.Encoding.size() < 2 || fields.Encoding.size() > 3 || !IsLetters(fields.Encoding)) {
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The encoding must be two or three letters"));
  }
  if (hasDescription) {
    fields.Description = nextField();
    fields.Count = nextField();
  }
  if (fields.Prefix.find_first_of("/\\") != std::string_view::npos) {
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The message file prefix must not contain a path separator"));
  }
  return std::nullopt;
}

}  // namespace

std::int64_t ParseCount(std::string_view field) {
  std::size_t i = field.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (field[i] == '+' || field[i] == '-') negative = field[i++] == '-';
  std::int64_t value = 0;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    const int digit = field[i] - '0';
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

TAreaColumns AreaColumns(const TGroup& area) {
  return TAreaColumns{area.Name, area.ListedCount == 0 ? std::string("?") : std::to_string(area.ListedCount),
                      area.Description};
}

TAreasFile ReadAreasFile(const std::string& path) {
  TAreasFile result;
  result.Path = path;
  TLineReader reader;
  if (TResult opened = reader.Open(path); opened.Failed()) {
    result.Problems.push_back(
        MakeProblem(TProblemKind::CannotOpen, path, 0,
                    {TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the areas file: %1"), opened.Problem().Said()}));
    return result;
  }
  TNameResolver resolver(DirectoryPart(path));
  TPacketBounds bounds(DirectoryPart(path));
  try {
    std::string text;
    std::string_view line;
    for (std::int64_t number = 1; reader.NextLine(line, kMaxAreasLine); ++number) {
      if (line.size() == kMaxAreasLine && !line.ends_with('\n')) {
        // Stepped over unread: no area line comes near this long.
        reader.SkipLine();
        result.Problems.push_back(MakeProblem(TProblemKind::BadLine, path, number,
                                              TOLVANE_PROBLEM_TEXT("Problem", "The line is longer than 1 MiB")));
        continue;
      }
      // Read as text: carriage returns are dropped and Ctrl-Z ends the file.
      const bool ended = line.find('\x1a') != std::string_view::npos;
      text = AsText(line);
      // An editor may have saved the file with a UTF-8 byte-order mark.
      if (number == 1 && text.starts_with(kUtf8ByteOrderMark)) text.erase(0, kUtf8ByteOrderMark.size());
      if (ended && text.empty()) break;
      if (!text.starts_with('#')) {
        std::string_view content = text;
        // A trailing comment runs from the last "#"; then the line feed goes.
        if (const auto hash = content.rfind('#'); hash != std::string_view::npos) {
          content = content.substr(0, hash);
        }
        if (content.ends_with('\n')) content.remove_suffix(1);
        TAreaLine fields;
        if (auto why = SplitAreaLine(content, fields)) {
          result.Problems.push_back(MakeProblem(TProblemKind::BadLine, path, number, *why));
        } else {
          TGroup& area = result.Areas.emplace_back();
          area.FileName = resolver.Resolve(std::string(fields.Prefix) + ".MSG", result.Problems);
          area.Name = fields.Name;
          area.SetEncoding(fields.Encoding);
          area.Description = fields.Description;
          area.Count = ParseCount(fields.Count);
          area.ListedCount = area.Count;
          if (auto outside = bounds.Problem(area.FileName)) {
            area.Refuse(MakeProblem(TProblemKind::Refused, area.FileName, 0, *outside));
          }
        }
      }
      if (ended) break;
    }
  } catch (const std::bad_alloc&) {
    // Areas past what memory holds: the ones read so far are listed.
    result.Problems.push_back(
        MakeProblem(TProblemKind::OutOfMemory, path, 0,
                    TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory to read the whole areas file")));
  }
  if (reader.Error().Failed()) result.Problems.push_back(reader.Error().Problem());
  return result;
}

bool CouldNotOpen(const TAreasFile& packet) {
  return !packet.Problems.empty() && packet.Problems.front().Kind == TProblemKind::CannotOpen;
}

}  // namespace tolvane
