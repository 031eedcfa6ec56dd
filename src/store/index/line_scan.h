// SPDX-License-Identifier: GPL-3.0-or-later
// Wide scans over buffered bytes of a message file, many bytes a step: the
// body line counter, and the header walker that finds the header lines the
// article scanner takes. Each comes in the widest form the processor has
// (AVX2, else SSE2, else a byte at a time), chosen once at run time.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace tolvane {

enum class TScanPath {
  Bytes,  // a byte at a time, on every processor
  Sse2,   // 16 bytes a load
  Avx2,   // 32 bytes a load
};

// Whether this processor (and build) runs `path`.
[[nodiscard]] bool ScanPathRuns(TScanPath path);
// The widest path that runs here.
[[nodiscard]] TScanPath WidestScanPath();

// Whether the `readable` bytes at p begin with `separator` (false for an
// empty one), compared in place: a separator is a few bytes, fewer than a
// call to memcmp costs at each of the line starts that are looked at.
[[nodiscard]] inline bool StartsWithSeparator(const char* p, std::size_t readable, std::string_view separator) {
  if (separator.empty() || readable < separator.size()) return false;
  for (std::size_t i = 0; i < separator.size(); ++i) {
    if (p[i] != separator[i]) return false;
  }
  return true;
}
[[nodiscard]] inline bool StartsWithSeparator(std::string_view bytes, std::string_view separator) {
  return StartsWithSeparator(bytes.data(), bytes.size(), separator);
}

struct TLineCount {
  static constexpr std::size_t kNoStop = std::numeric_limits<std::size_t>::max();
  std::uint64_t LineFeeds = 0;
  std::size_t Stop = kNoStop;  // where a separator line starts
};

// Counts the line feeds in p[0, n). With a separator, stops at the first
// line start p[i + 1] after a line feed at i < n whose bytes begin with it,
// and counts the line feeds before it; p[0] itself is not looked at.
// `readable` (at least n) bytes from p on may be looked at.
[[nodiscard]] TLineCount CountLines(const char* p, std::size_t n, std::size_t readable, std::string_view separator,
                                    TScanPath path = WidestScanPath());

// The header fields the article scanner takes, told by a line's first
// bytes: From: and Subject: as written (the list's fields), and the fields
// of threads (Message-ID:, References:, In-Reply-To:, Date:) in any letter
// case, the blank after the colon optional.
enum class THeaderField { None, Author, Subject, MessageId, References, InReplyTo, Date };

struct THeaderName {
  THeaderField Field = THeaderField::None;
  std::size_t Size = 0;  // of the name with its colon (and, for From: and Subject:, the blank)
};

// The longest name: what a line must show of itself to be told.
inline constexpr std::size_t kLongestHeaderName = 12;  // "In-Reply-To:"

namespace scan_detail {

// Whether the first name.size() bytes at p, each with its 0x20 bit set,
// are `name` (lowercase letters, '-' and ':'): letter case aside, eight
// bytes a compare.
[[nodiscard]] inline bool IsNameFolded(const char* p, std::string_view name) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t bytes = 0;
    std::uint64_t wanted = 0;
    std::memcpy(&bytes, p + i, 8);
    std::memcpy(&wanted, name.data() + i, 8);
    if ((bytes | kBlanks) != wanted) return false;
  }
  for (; i < name.size(); ++i) {
    if (static_cast<char>(p[i] | 0x20) != name[i]) return false;
  }
  return true;
}

// The first eight bytes of `text` in memory order as one number, zeros
// after a shorter text; and the number that keeps the first `count` bytes.
constexpr std::uint64_t Word(std::string_view text) {
  std::array<char, 8> bytes{};
  for (std::size_t i = 0; i < text.size() && i < 8; ++i) bytes[i] = text[i];
  return std::bit_cast<std::uint64_t>(bytes);
}
constexpr std::uint64_t Keep(std::size_t count) {
  std::array<unsigned char, 8> bytes{};
  for (std::size_t i = 0; i < count; ++i) bytes[i] = 0xFF;
  return std::bit_cast<std::uint64_t>(bytes);
}

// HeaderNameAt one byte at a time, for lines of fewer than 16 bytes.
[[nodiscard]] THeaderName ShortHeaderNameAt(const char* p, std::size_t readable);

}  // namespace scan_detail

// The field of the line whose `readable` bytes start at p. The header
// walker asks this of every line that begins with a field's first letter,
// so sixteen bytes are compared as two numbers, without a branch on the
// letter.
[[nodiscard]] inline THeaderName HeaderNameAt(const char* p, std::size_t readable) {
  using scan_detail::Keep;
  using scan_detail::Word;
  if (readable < 16) return scan_detail::ShortHeaderNameAt(p, readable);
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  std::memcpy(&first, p, 8);
  std::memcpy(&second, p + 8, 8);
  const std::uint64_t foldedFirst = first | kBlanks;
  const std::uint64_t foldedSecond = second | kBlanks;
  // Constants, so that no word is made at run time.
  static constexpr std::uint64_t kKeep3 = Keep(3), kKeep4 = Keep(4), kKeep5 = Keep(5), kKeep6 = Keep(6);
  static constexpr std::uint64_t kFrom = Word("From: "), kSubject = Word("Subject:");
  static constexpr std::uint64_t kMessage = Word("message-"), kId = Word("id:");
  static constexpr std::uint64_t kReferenc = Word("referenc"), kEs = Word("es:");
  static constexpr std::uint64_t kInReply = Word("in-reply"), kTo = Word("-to:");
  static constexpr std::uint64_t kDate = Word("date:");
  if ((first & kKeep6) == kFrom) return {THeaderField::Author, 6};
  if (first == kSubject && p[8] == ' ') return {THeaderField::Subject, 9};
  if (foldedFirst == kMessage && (foldedSecond & kKeep3) == kId) return {THeaderField::MessageId, 11};
  if (foldedFirst == kReferenc && (foldedSecond & kKeep3) == kEs) return {THeaderField::References, 11};
  if (foldedFirst == kInReply && (foldedSecond & kKeep4) == kTo) return {THeaderField::InReplyTo, 12};
  if ((foldedFirst & kKeep5) == kDate) return {THeaderField::Date, 5};
  return {};
}

inline THeaderName scan_detail::ShortHeaderNameAt(const char* p, std::size_t readable) {
  const auto named = [&](std::string_view name, THeaderField field, bool exact) {
    const bool same = readable >= name.size() &&
                      (exact ? std::memcmp(p, name.data(), name.size()) == 0 : scan_detail::IsNameFolded(p, name));
    return same ? THeaderName{field, name.size()} : THeaderName{};
  };
  if (readable == 0) return {};
  switch (p[0] | 0x20) {
    case 'f':
      return named("From: ", THeaderField::Author, true);
    case 's':
      return named("Subject: ", THeaderField::Subject, true);
    case 'm':
      return named("message-id:", THeaderField::MessageId, false);
    case 'r':
      return named("references:", THeaderField::References, false);
    case 'i':
      return named("in-reply-to:", THeaderField::InReplyTo, false);
    case 'd':
      return named("date:", THeaderField::Date, false);
    default:
      return {};
  }
}

// The first bytes of the lines that matter to the header walker: the line
// feed of a blank line, letters in either case, and the separator's first
// byte. The wide walkers look at each byte with its 0x20 bit set, so that
// a letter stands for itself in either case, and the line feed as 0x2A
// (which a '*' is too: the walker passes over those).
struct TLineMarks {
  // The marks as the wide walkers compare them: the line feed's, then the
  // first letters of the fields HeaderNameAt tells.
  static constexpr char kFolded[] = {'\n' | 0x20, 'f', 's', 'm', 'r', 'i', 'd'};
  static constexpr std::uint32_t kLetters = 1u << ('f' - 0x60) | 1u << ('s' - 0x60) | 1u << ('m' - 0x60) |
                                            1u << ('r' - 0x60) | 1u << ('i' - 0x60) | 1u << ('d' - 0x60);
  char Separator = '\n';

  [[nodiscard]] bool Has(char c) const {
    const auto folded = static_cast<unsigned char>(c | 0x20);
    return c == '\n' || c == Separator || (folded >= 0x60 && folded < 0x80 && (kLetters >> (folded - 0x60) & 1) != 0);
  }
};

// The marks of the header lines the article scanner takes: the line feed
// of the blank line, the first letters of the fields it takes, and the
// separator's first byte (a line feed again when there is none).
[[nodiscard]] TLineMarks HeaderMarks(std::string_view separator);

// The article scanner's header walker: the first line start t of p[0, n)
// whose line feed p[t - 1] stands at or after `from` and whose line is one
// the scanner takes: the blank line, a line that begins with `separator`
// (when it is not empty) or with the name of a field HeaderNameAt tells, or
// a line that begins with one of their first bytes less than
// kLongestHeaderName bytes before n, which only the caller can tell. n when
// there is none. Looks at p[from, n) only.
[[nodiscard]] std::size_t NextHeaderLine(const char* p, std::size_t from, std::size_t n, std::string_view separator,
                                         TScanPath path = WidestScanPath());

// Where a header field's lines end, as far as a wide scan of the bytes at
// p tells it: of them, the first `looked` are looked at and `readable` may
// be read. Ended, at the first line feed whose next byte (which must be
// readable) is no blank: Extent is one past it, and Folded tells whether
// continuation lines came before it. Otherwise Extent is where a walk one
// line at a time goes on: 0, or the start of a continuation line (Folded
// then set). The byte-at-a-time path leaves all to that walk.
struct TFieldLines {
  std::size_t Extent = 0;
  bool Folded = false;
  bool Ended = false;
};

// The scans of one path, called through with no choice of path on each
// call, for callers that make many short scans.
struct TScanLoops {
  TLineCount (*CountLines)(const char* p, std::size_t n, std::size_t readable, std::string_view separator);
  std::size_t (*NextHeaderLine)(const char* p, std::size_t from, std::size_t n, std::string_view separator);
  TFieldLines (*FieldLines)(const char* p, std::size_t looked, std::size_t readable);
};
[[nodiscard]] const TScanLoops& ScanLoopsOf(TScanPath path);

}  // namespace tolvane
