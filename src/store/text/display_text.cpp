// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/text/display_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

#include "common/ascii_text.h"
#include "common/file_io.h"
#include "store/text/charsets.h"
#include "store/text/encoded_words.h"
#include "store/text/mime/article_text.h"

namespace tolvane {
namespace {

// The Content-Type header's value with its continuation lines joined, or
// nothing when the header part has none.
[[nodiscard]] std::optional<std::string> ContentTypeValue(std::string_view bytes) {
  constexpr std::string_view kName = "content-type:";
  std::optional<std::string> value;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) break;  // the end of the header part
    if (value) {
      if (!IsBlank(line.front())) break;
      *value += ' ';
      *value += line;
    } else if (StartsWithIgnoringAsciiCase(line, kName)) {
      value = std::string(line.substr(kName.size()));
    }
  }
  return value;
}

// The value of the parameter "charset" in a Content-Type value.
[[nodiscard]] std::string CharsetParameter(std::string_view value) {
  constexpr std::string_view kName = "charset";
  for (std::size_t at = 0; at + kName.size() <= value.size(); ++at) {
    if (!StartsWithIgnoringAsciiCase(value.substr(at), kName)) continue;
    // A parameter name stands after ';' and blanks, never inside a word.
    std::size_t before = at;
    while (before > 0 && IsBlank(value[before - 1])) --before;
    if (before == 0 || value[before - 1] != ';') continue;
    std::size_t pos = at + kName.size();
    while (pos < value.size() && IsBlank(value[pos])) ++pos;
    if (pos >= value.size() || value[pos] != '=') continue;
    ++pos;
    while (pos < value.size() && IsBlank(value[pos])) ++pos;
    if (pos < value.size() && value[pos] == '"') {
      const std::size_t close = value.find('"', pos + 1);
      return std::string(value.substr(pos + 1, close == std::string_view::npos ? close : close - pos - 1));
    }
    std::size_t stop = pos;
    while (stop < value.size() && value[stop] != ';' && !IsBlank(value[stop])) ++stop;
    return std::string(value.substr(pos, stop - pos));
  }
  return {};
}

}  // namespace

std::string LineFeedsOnly(std::string text) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    text[kept++] = text[i];
  }
  text.resize(kept);
  return text;
}

TCharsetText TextInCharset(std::string_view bytes, std::string_view charset) {
  TCharsetText text;
  if (!charset.empty()) {
    if (std::optional<TConverted> converted = DecodeInCharset(charset, bytes)) {
      text.Utf8 = std::move(converted->Utf8);
      text.Replaced = converted->Replaced;
      return text;
    }
    text.UnknownCharset = true;
  }
  text.Utf8 = Utf8OrWindows1252(bytes);
  return text;
}

std::string HeaderBytesAsUtf8(std::string_view bytes, std::string_view charset) {
  // ASCII without an escape is ASCII in every charset a header is read in;
  // UTF-7 would read "+AOk-" in an encoded-word as a letter.
  const bool plain = std::all_of(bytes.begin(), bytes.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\x1b'; });
  if (!charset.empty() && !plain) {
    std::optional<TConverted> converted = ConvertToUtf8(charset, bytes);
    if (converted && converted->Used == bytes.size()) return std::move(converted->Utf8);
  }
  return Utf8OrWindows1252(bytes);
}

namespace {

// The length of the longest line of `text`, its line feed left out.
[[nodiscard]] std::size_t LongestLine(std::string_view text) {
  std::size_t longest = 0;
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    const std::size_t length = feed == std::string_view::npos ? text.size() : feed;
    longest = std::max(longest, length);
    text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
  }
  return longest;
}

[[nodiscard]] TProblem FileProblem(TProblemKind kind, const std::string& path, TProblemText text) {
  return MakeProblem(kind, path, 0, std::move(text));
}

}  // namespace

TResultOf<std::string> ReadDisplayFile(const std::string& path) {
  const TResultOf<TDescriptor> fd =
      OpenRegularFile(path, O_RDONLY, TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the file"));
  if (fd.Failed()) return fd.Problem();
  struct stat status {};
  if (::fstat(fd.Value().Get(), &status) != 0) {
    return FileProblem(
        TProblemKind::CannotOpen, path,
        TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the file: %1"), SystemErrorText(errno)));
  }
  // The texts say what the reader sees, for the article window's message.
  if (status.st_size < 1)
    return FileProblem(TProblemKind::BadFormat, path, TOLVANE_PROBLEM_TEXT("Problem", "the article has no text"));
  if (static_cast<std::uint64_t>(status.st_size) > kMaxDisplayBytes) {
    return FileProblem(TProblemKind::BadFormat, path,
                       TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "its text is %1, more than the window shows (%2)"),
                                    SizeText(static_cast<std::uint64_t>(status.st_size)), SizeText(kMaxDisplayBytes)));
  }
  const auto length = static_cast<std::size_t>(status.st_size);
  std::string bytes;
  try {
    bytes.resize(length);
  } catch (const std::bad_alloc&) {
    return FileProblem(TProblemKind::OutOfMemory, path,
                       TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory for the file"));
  }
  ssize_t got = 0;
  do {
    got = ::read(fd.Value().Get(), bytes.data(), length);
  } while (got < 0 && errno == EINTR);
  if (got != static_cast<ssize_t>(length)) {
    return FileProblem(
        TProblemKind::CannotRead, path,
        got < 0 ? TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the file: %1"), SystemErrorText(errno))
                : TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The file ended early")));
  }
  if (const std::size_t longest = LongestLine(bytes); longest > kMaxDisplayLineBytes) {
    return FileProblem(
        TProblemKind::BadFormat, path,
        TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "it has a line of %1, longer than the window shows (%2)"),
                     SizeText(longest), SizeText(kMaxDisplayLineBytes)));
  }
  return bytes;
}

std::string DeclaredCharset(std::string_view bytes) {
  const std::optional<std::string> value = ContentTypeValue(bytes);
  return value ? CharsetParameter(*value) : std::string();
}

std::string DecodeHeaderLines(std::string_view lines) {
  std::string out;
  out.reserve(lines.size());
  // Each header with its continuation lines is decoded at once, so words
  // on either side of a fold join as they should.
  std::size_t start = 0;
  while (start < lines.size()) {
    std::size_t end = start;
    do {
      const std::size_t feed = lines.find('\n', end);
      end = feed == std::string_view::npos ? lines.size() : feed + 1;
    } while (end < lines.size() && IsBlank(lines[end]));
    const std::string_view header = lines.substr(start, end - start);
    if (HasEncodedWord(header)) {
      out += DecodeEncodedWords(header);
    } else {
      out += header;
    }
    start = end;
  }
  return out;
}

std::string DisplayText(std::string_view bytes) {
  std::string text = LineFeedsOnly(TextInCharset(bytes, DeclaredCharset(bytes)).Utf8);
  const std::size_t blank = text.starts_with('\n') ? 0 : text.find("\n\n");
  const std::size_t headerEnd = blank == std::string::npos ? text.size() : blank + (blank == 0 ? 0 : 1);
  return DecodeHeaderLines(std::string_view(text).substr(0, headerEnd)) + text.substr(headerEnd);
}

namespace {

// The name of a header line "Name: value": printable characters other than
// a blank or a colon, then the colon. Empty when the line is no header.
[[nodiscard]] std::string_view HeaderName(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos) return {};
  for (const char c : line.substr(0, colon)) {
    if (c <= ' ' || c == 0x7F) return {};
  }
  return line.substr(0, colon);
}

// One header with its continuation lines joined: each fold's line feed and
// the blanks around it made one space, and no blank at its end.
void AppendUnfolded(std::string& out, std::string_view header) {
  std::size_t start = 0;
  while (start < header.size()) {
    std::size_t end = header.find('\n', start);
    if (end == std::string_view::npos) end = header.size();
    std::string_view line = header.substr(start, end - start);
    if (start > 0) {
      while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
      while (!out.empty() && IsBlank(out.back())) out.pop_back();
      if (line.empty()) {
        start = end + 1;
        continue;
      }
      out += ' ';
    }
    out += line;
    start = end + 1;
  }
  while (!out.empty() && IsBlank(out.back())) out.pop_back();
  out += '\n';
}

}  // namespace

std::string ShortHeaders(std::string_view display) {
  const std::size_t blank = display.starts_with('\n') ? 0 : display.find("\n\n");
  if (blank == 0) return std::string(display);
  const std::size_t headerEnd = blank == std::string_view::npos ? display.size() : blank + 1;
  // The headers of the block, each with its continuation lines.
  struct THeader {
    std::string_view Name;
    std::string_view Text;
  };
  std::vector<THeader> headers;
  std::size_t start = 0;
  while (start < headerEnd) {
    std::size_t end = start;
    do {
      const std::size_t feed = display.find('\n', end);
      end = feed == std::string_view::npos || feed >= headerEnd ? headerEnd : feed + 1;
    } while (end < headerEnd && IsBlank(display[end]));
    std::string_view header = display.substr(start, end - start);
    if (header.ends_with('\n')) header.remove_suffix(1);
    const std::string_view name = HeaderName(header);
    // A mailbox article's separator line stands before its headers.
    const bool separator = start == 0 && header.starts_with("From ");
    if (name.empty() && !separator) return std::string(display);  // not a header block
    if (!separator) headers.push_back({name, header});
    start = end;
  }
  std::string out;
  out.reserve(display.size());
  for (const std::string_view wanted : kShortHeaderNames) {
    for (const THeader& header : headers) {
      if (EqualIgnoringAsciiCase(header.Name, wanted)) AppendUnfolded(out, header.Text);
    }
  }
  out += display.substr(headerEnd);
  return out;
}

}  // namespace tolvane
