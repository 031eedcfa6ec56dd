// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the INI file. Parsing and writing back gives the same
// bytes; setting a key either is refused and changes nothing, or reads back
// as set while every other line stays byte for byte and another key (the
// probe) reads as before.
//
// Input: section, key, value, probe section and probe key, each ended by a
// NUL byte, then the file's bytes; missing fields are empty.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ini_file.h"

using namespace tolvane;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The next NUL-ended field of `input`, taken off its front.
std::string_view TakeField(std::string_view& input) {
  const auto nul = input.find('\0');
  const std::string_view field = input.substr(0, nul);
  input = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
  return field;
}

struct TLine {
  std::string_view Content;
  std::string_view End;
  [[nodiscard]] bool operator==(const TLine&) const = default;
};

// The lines as the file splits them: at each line feed, with a CR before it
// as part of the line end.
std::vector<TLine> SplitLines(std::string_view text) {
  std::vector<TLine> lines;
  while (!text.empty()) {
    const auto feed = text.find('\n');
    if (feed == std::string_view::npos) {
      lines.push_back({text, {}});
      break;
    }
    const std::size_t content = feed > 0 && text[feed - 1] == '\r' ? feed - 1 : feed;
    lines.push_back({text.substr(0, content), text.substr(content, feed + 1 - content)});
    text.remove_prefix(feed + 1);
  }
  return lines;
}

bool SameName(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view section = TakeField(input);
  const std::string_view key = TakeField(input);
  const std::string_view value = TakeField(input);
  const std::string_view probeSection = TakeField(input);
  const std::string_view probeKey = TakeField(input);
  const std::string_view bytes = input;

  TIniFile ini;
  ini.Parse(bytes);
  Check(ini.Text() == bytes);
  const std::optional<std::string> probeBefore = ini.Find(probeSection, probeKey);

  const TResult set = ini.Set(section, key, value);
  const std::string after = ini.Text();
  if (set.Failed()) {
    Check(after == bytes);
    return 0;
  }
  TIniFile again;
  again.Parse(after);
  Check(again.Text() == after);
  Check(again.Find(section, key) == std::string(value));
  if (!(SameName(probeSection, section) && SameName(probeKey, key))) {
    Check(again.Find(probeSection, probeKey) == probeBefore);
  }

  // Old and new lines agree but for one stretch: at most one old line
  // there, either the key's line with a new value or a last line that got
  // a line end with its content unchanged, and up to three new lines (a
  // blank line, a header and the key line).
  const std::vector<TLine> old = SplitLines(bytes);
  const std::vector<TLine> now = SplitLines(after);
  std::size_t front = 0;
  while (front < old.size() && front < now.size() && old[front] == now[front]) ++front;
  std::size_t back = 0;
  while (back < old.size() - front && back < now.size() - front &&
         old[old.size() - 1 - back] == now[now.size() - 1 - back]) {
    ++back;
  }
  const std::size_t oldChanged = old.size() - front - back;
  const std::size_t newChanged = now.size() - front - back;
  Check(oldChanged <= 1);
  Check(newChanged >= oldChanged && newChanged <= oldChanged + 3);
  if (oldChanged == 1) {
    const TLine& was = old[front];
    const TLine& is = now[front];
    const bool valueChanged = newChanged == 1 && was.End == is.End;
    const bool endAdded = was.End.empty() && !is.End.empty() && was.Content == is.Content;
    Check(valueChanged || endAdded);
  }
  return 0;
}
