// SPDX-License-Identifier: GPL-3.0-or-later
// The profile file: splitting it into lines with their own line ends,
// recognising section and key lines, and changing single key lines.
#include "app/ini_file.h"

#include <optional>

#include "common/ascii_text.h"
#include "common/file_io.h"

namespace tolvane {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsQuote(char c) { return c == '"' || c == '\''; }

// True when `text` is one quoted string: a quote at each end, of the same
// kind, and none of that kind between them. Reading drops such a pair; a
// value like "zip" -j "x" is several quoted words and keeps its quotes.
bool OneQuotedString(std::string_view text) {
  return text.size() >= 2 && IsQuote(text.front()) && text.front() == text.back() &&
         text.substr(1, text.size() - 2).find(text.front()) == std::string_view::npos;
}

// The name of a section header line "[Name]", or nothing for other lines.
std::optional<std::string_view> SectionName(std::string_view content) {
  const std::string_view text = TrimBlanks(content);
  if (text.empty() || text.front() != '[') return std::nullopt;
  const auto close = text.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return TrimBlanks(text.substr(1, close - 1));
}

struct TKeyLine {
  std::string_view Key;
  std::size_t ValueStart;  // offset just after the "="
};

// A "key=value" line, or nothing for comments, blank lines, headers and
// lines without a key.
std::optional<TKeyLine> KeyLine(std::string_view content) {
  const std::string_view text = TrimBlanks(content);
  if (text.empty() || text.front() == ';' || text.front() == '#' || text.front() == '[') return std::nullopt;
  const auto equals = content.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = TrimBlanks(content.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return TKeyLine{key, equals + 1};
}

std::string ReadValue(std::string_view raw) {
  std::string_view value = TrimBlanks(raw);
  if (OneQuotedString(value)) value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// The text that reads back as `value`: the value itself when it reads back
// so, otherwise the value in double quotes, or in single quotes when it
// holds a double one. Nothing when it holds both kinds and needs quotes.
std::optional<std::string> WrittenValue(std::string_view value) {
  if (TrimBlanks(value).size() == value.size() && !OneQuotedString(value)) return std::string(value);
  for (const char quote : {'"', '\''}) {
    if (value.find(quote) == std::string_view::npos) return quote + std::string(value) + quote;
  }
  return std::nullopt;
}

// Why `section` and `key` cannot be written so that they are found again,
// or nothing when they can: a line break would start other lines, "]" would
// end the header early, "=" would end the key early, a key that begins as a
// comment or a header is not read as a key, and blanks at either end are
// not part of a name when it is read.
std::optional<TProblemText> NameProblem(std::string_view section, std::string_view key) {
  const std::string quoted = "\"" + std::string(key) + "\"";
  if (section.find_first_of("\r\n]") != std::string_view::npos) {
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The section name of %1 holds a line break or \"]\""), quoted);
  }
  if (TrimBlanks(section).size() != section.size()) {
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The section name of %1 has blanks at an end"), quoted);
  }
  if (key.find_first_of("\r\n=") != std::string_view::npos) {
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The key %1 holds a line break or \"=\""), quoted);
  }
  if (key.empty() || TrimBlanks(key).size() != key.size()) {
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The key %1 is empty or has blanks at an end"), quoted);
  }
  if (key.front() == ';' || key.front() == '#' || key.front() == '[') {
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The key %1 would read as a comment or a section header"),
                        quoted);
  }
  return std::nullopt;
}

}  // namespace

TResult TIniFile::Load(const std::string& path) {
  Lines_.clear();
  // Held as lines, a large file takes many times its size in memory; no
  // settings file comes near the limit.
  if (const auto size = FileSize(path); size && *size > kMaxIniBytes) {
    return MakeProblem(TProblemKind::Refused, path, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem",
                                             "The settings file is larger than 1 MiB (%1 bytes), so it is not read and "
                                             "Save Settings does not write over it"),
                        std::to_string(*size)});
  }
  const TResultOf<std::optional<std::string>> bytes = ReadFileIfPresent(path);
  if (bytes.Failed()) return bytes.Problem();
  if (bytes.Value()) Parse(*bytes.Value());
  return {};
}

void TIniFile::Parse(std::string_view bytes) {
  Lines_.clear();
  while (!bytes.empty()) {
    const auto feed = bytes.find('\n');
    if (feed == std::string_view::npos) {
      Lines_.push_back({std::string(bytes), ""});
      break;
    }
    const bool crlf = feed > 0 && bytes[feed - 1] == '\r';
    const std::size_t contentSize = crlf ? feed - 1 : feed;
    Lines_.push_back({std::string(bytes.substr(0, contentSize)), crlf ? "\r\n" : "\n"});
    bytes.remove_prefix(feed + 1);
  }
}

std::string_view TIniFile::LineContent(std::size_t index) const {
  std::string_view content = Lines_[index].Content;
  // An editor may put a byte order mark before the first header.
  if (index == 0 && content.starts_with(kUtf8Mark)) content.remove_prefix(kUtf8Mark.size());
  return content;
}

std::optional<TIniFile::TRange> TIniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < Lines_.size(); ++i) {
    const auto name = SectionName(LineContent(i));
    if (!name || !EqualIgnoringAsciiCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < Lines_.size() && !SectionName(LineContent(end))) ++end;
    return TRange{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<std::string> TIniFile::Find(std::string_view section, std::string_view key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  for (std::size_t i = range->Begin; i < range->End; ++i) {
    const std::string_view content = LineContent(i);
    const auto line = KeyLine(content);
    if (line && EqualIgnoringAsciiCase(line->Key, key)) return ReadValue(content.substr(line->ValueStart));
  }
  return std::nullopt;
}

std::string TIniFile::Get(std::string_view section, std::string_view key) const {
  return Find(section, key).value_or(std::string());
}

std::string TIniFile::NewLineEnd() const {
  for (const TLine& line : Lines_) {
    if (!line.End.empty()) return line.End;
  }
  return "\n";
}

void TIniFile::InsertLine(std::size_t index, std::string content) {
  const std::string end = NewLineEnd();
  if (index > 0 && Lines_[index - 1].End.empty()) {
    // A line feed right after a carriage return that ends the line would
    // make that CR part of the line end; a CR LF of its own keeps it.
    TLine& above = Lines_[index - 1];
    above.End = above.Content.ends_with('\r') ? "\r\n" : end;
  }
  Lines_.insert(Lines_.begin() + static_cast<std::ptrdiff_t>(index), TLine{std::move(content), end});
}

TResult TIniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (const auto why = NameProblem(section, key)) {
    return MakeProblem(TProblemKind::CannotWrite, "", 0, *why);
  }
  if (value.find_first_of("\r\n") != std::string_view::npos) {
    return MakeProblem(TProblemKind::CannotWrite, "", 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "The value of %1 holds a line break"), std::string(key)});
  }
  const std::optional<std::string> written = WrittenValue(value);
  if (!written) {
    return MakeProblem(
        TProblemKind::CannotWrite, "", 0,
        {TOLVANE_PROBLEM_TEXT(
             "Problem",
             "The value of %1 cannot be written so that it reads back the same: it needs quotes and holds both kinds"),
         std::string(key)});
  }
  const std::string keyLine = std::string(key) + "=" + *written;

  const auto range = FindSection(section);
  if (!range) {
    // A blank line keeps the new section apart from the one above it.
    if (!Lines_.empty() && !TrimBlanks(Lines_.back().Content).empty()) InsertLine(Lines_.size(), "");
    InsertLine(Lines_.size(), "[" + std::string(section) + "]");
    InsertLine(Lines_.size(), keyLine);
    return {};
  }

  std::size_t after = range->Header + 1;  // where a new key goes
  for (std::size_t i = range->Begin; i < range->End; ++i) {
    const std::string_view content = LineContent(i);
    const auto line = KeyLine(content);
    if (!line) continue;
    if (EqualIgnoringAsciiCase(line->Key, key)) {
      if (ReadValue(content.substr(line->ValueStart)) == value) return {};
      // Keep the line's own spelling of the key and its blanks around "=";
      // an empty value leaves nothing after the "=".
      std::size_t keep = line->ValueStart;
      if (!value.empty()) {
        while (keep < content.size() && IsBlank(content[keep])) ++keep;
        if (keep == content.size()) keep = line->ValueStart;  // the old value was empty
      }
      std::string& stored = Lines_[i].Content;
      stored.resize(stored.size() - content.size() + keep);
      stored += *written;
      return {};
    }
    after = i + 1;
  }
  InsertLine(after, keyLine);
  return {};
}

std::string TIniFile::Text() const {
  std::string bytes;
  for (const TLine& line : Lines_) {
    bytes += line.Content;
    bytes += line.End;
  }
  return bytes;
}

TResult TIniFile::Save(const std::string& path) const {
  // Through a symbolic link the file it points to is replaced, in its own
  // directory, so the link stays a link.
  const TResultOf<std::string> target = FollowLinks(path);
  if (target.Failed()) return target.Problem();
  return ReplaceFileAtomically(target.Value(), Text());
}

}  // namespace tolvane
