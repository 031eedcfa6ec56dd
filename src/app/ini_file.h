// SPDX-License-Identifier: GPL-3.0-or-later
// A profile file ("INI file") held as its lines: sections "[Name]" and
// "key=value" lines. Reading follows the Windows profile rules, except that
// quotes are dropped only around one quoted string; writing a key changes
// only that key's line (or adds one), so every other byte of the file,
// comments and lines we do not understand included, survives a save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"

namespace tolvane {

// The largest profile file that is read.
inline constexpr std::uint64_t kMaxIniBytes = 1 << 20;

class TIniFile {
 public:
  // Reads the file at `path`. A missing file is an empty profile, not a
  // problem; a file that exists but cannot be read is, and so is one larger
  // than kMaxIniBytes (kind Refused), which leaves the profile empty.
  TResult Load(const std::string& path);
  // Takes the profile from the bytes of a file.
  void Parse(std::string_view bytes);

  // The value of `key` in `section`, both found regardless of ASCII letter
  // case, or nothing when the section or the key is missing. Blanks around
  // the key and the value do not count, and a value that is one quoted
  // string (a double or single quote at each end and none of that kind
  // between them) loses that pair of quotes; "zip" -j "x" keeps all of
  // its quotes. Keys before the first
  // section belong to none; where a section or a key appears twice, the
  // first one counts.
  [[nodiscard]] std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // The same, with "" for a missing section or key.
  [[nodiscard]] std::string Get(std::string_view section, std::string_view key) const;

  // Gives `key` in `section` the value `value`. An existing key line keeps
  // its spelling of the key and the blanks around its "=", and the new value
  // takes the old one's place; a line whose value already reads as `value`
  // is left exactly as it is. A missing key goes after the last key line of
  // its section, a missing section at the end of the profile. New lines take
  // the line end the file already uses (LF for an empty one). An empty value
  // leaves nothing after the "=". A value that would not read back the same
  // (blanks at either end, or one quoted string) is written inside double
  // quotes, or inside single quotes when it holds a double one; one that
  // holds both kinds is refused, as no quoting would give it back. A value
  // holding a line break is refused, since it would break the file into
  // other lines; so is a key or section that would not be found again: a
  // key holding a line break or "=", beginning with ";", "#" or "[", empty
  // or with blanks at an end, and a section holding a line break or "]" or
  // with blanks at an end.
  TResult Set(std::string_view section, std::string_view key, std::string_view value);

  // The bytes of the profile as it stands.
  [[nodiscard]] std::string Text() const;
  // Writes the profile to `path` through a temporary file renamed over it;
  // when `path` is a symbolic link, over the file it points to, so the link
  // stays.
  TResult Save(const std::string& path) const;

 private:
  struct TLine {
    std::string Content;  // without the line end
    std::string End;      // "\n", "\r\n", or "" for a last line without one
  };
  // The lines of a section's body: [Begin, End).
  struct TRange {
    std::size_t Header;
    std::size_t Begin;
    std::size_t End;
  };

  [[nodiscard]] std::optional<TRange> FindSection(std::string_view section) const;
  [[nodiscard]] std::string_view LineContent(std::size_t index) const;
  [[nodiscard]] std::string NewLineEnd() const;
  // Inserts a line before line `index`, first giving the line above it a
  // line end when it has none (a last line without a line feed).
  void InsertLine(std::size_t index, std::string content);

  std::vector<TLine> Lines_;
};

}  // namespace tolvane
