// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/text/mail_date.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/ascii_text.h"

namespace tolvane {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr TUtcSeconds kSecondsPerDay = 86400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return AsciiLower(c) >= 'a' && AsciiLower(c) <= 'z'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return !text.empty();
}

int Number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// The first three letters of a name, lowered, as one number; indexing
// reads a date for every article, so names are compared so.
constexpr std::uint32_t NameKey(std::string_view name) {
  return static_cast<std::uint32_t>(AsciiLower(name[0])) << 16 | static_cast<std::uint32_t>(AsciiLower(name[1])) << 8 |
         static_cast<std::uint32_t>(AsciiLower(name[2]));
}

template <std::size_t N>
constexpr std::array<std::uint32_t, N> NameKeys(const std::array<std::string_view, N>& names) {
  std::array<std::uint32_t, N> keys{};
  for (std::size_t i = 0; i < N; ++i) keys[i] = NameKey(names[i]);
  return keys;
}
constexpr auto kWeekdayKeys = NameKeys(kWeekdays);
constexpr auto kMonthKeys = NameKeys(kMonths);

// The index of `name` among the names of `keys` by its first three letters,
// in any letter case ("Dec", "DEC", "December"); -1 when it is none of them.
template <std::size_t N>
int NameIndex(const std::array<std::uint32_t, N>& keys, std::string_view name) {
  if (name.size() < 3) return -1;
  for (const char c : name) {
    if (!IsLetter(c)) return -1;
  }
  const std::uint32_t key = NameKey(name);
  for (std::size_t i = 0; i < N; ++i) {
    if (key == keys[i]) return static_cast<int>(i);
  }
  return -1;
}

// NameIndex for the three bytes at p, found in one step: with the 0x20 bit
// set, only letters become the lowered letters the keys are made of; the
// key times `multiplier`, its top five bits, is the key's own slot of 32.
template <std::size_t N>
struct TNameSlots {
  std::uint32_t Multiplier = 0;
  std::array<std::uint32_t, 32> Keys{};  // 0 in a slot of no name
  std::array<int, 32> Indexes{};

  constexpr TNameSlots(const std::array<std::uint32_t, N>& keys, std::uint32_t multiplier) : Multiplier(multiplier) {
    for (std::size_t i = 0; i < N; ++i) {
      const std::size_t slot = SlotOf(keys[i]);
      if (Keys[slot] != 0) throw "two names share a slot";  // fails the constant evaluation
      Keys[slot] = keys[i];
      Indexes[slot] = static_cast<int>(i);
    }
  }
  [[nodiscard]] constexpr std::size_t SlotOf(std::uint32_t key) const {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(key * Multiplier) >> 27);
  }
  [[nodiscard]] int IndexAt(const char* p) const {
    const auto lowered = [p](int k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(p[k]) | 0x20); };
    const std::uint32_t key = lowered(0) << 16 | lowered(1) << 8 | lowered(2);
    const std::size_t slot = SlotOf(key);
    return Keys[slot] == key ? Indexes[slot] : -1;
  }
};
constexpr TNameSlots<7> kWeekdaySlots(kWeekdayKeys, 0xF75);
constexpr TNameSlots<12> kMonthSlots(kMonthKeys, 0x50F00);

bool IsLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) {  // month 1 to 12
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar, and
// back (the well-known era arithmetic, valid far beyond years 1 to 9999).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct TCivil {
  std::int64_t Year;
  int Month;  // 1 to 12
  int Day;    // 1 to 31
};

TCivil CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// The first words of a Date value, as many as a date is read from (a
// weekday and five more): comments (which nest) dropped, split at blanks
// and commas. Held in place, since indexing reads the date of every
// article.
struct TDateWords {
  static constexpr std::size_t kMost = 6;
  std::array<std::string_view, kMost> Words;
  std::size_t Count = 0;

  [[nodiscard]] std::size_t size() const { return Count; }
  const std::string_view& operator[](std::size_t i) const { return Words[i]; }
};

TDateWords DateWords(std::string_view value) {
  TDateWords words;
  int comments = 0;
  std::size_t start = std::string_view::npos;
  auto close = [&](std::size_t at) {
    if (start != std::string_view::npos) words.Words[words.Count++] = value.substr(start, at - start);
    start = std::string_view::npos;
  };
  for (std::size_t i = 0; i < value.size() && words.Count < TDateWords::kMost; ++i) {
    const char c = value[i];
    if (comments > 0) {
      if (c == '\\') {
        ++i;
      } else if (c == '(') {
        ++comments;
      } else if (c == ')') {
        --comments;
      }
      continue;
    }
    if (c == '(') {
      close(i);
      comments = 1;
    } else if (IsSpace(c) || c == ',') {
      close(i);
    } else if (start == std::string_view::npos) {
      start = i;
    }
  }
  if (words.Count < TDateWords::kMost) close(value.size());
  return words;
}

// Hours and minutes east of UTC, in minutes, of a zone word: "+0100",
// "-0500", or a name. The names of North American zones have their offsets;
// UT, GMT, the military letters and any other name count as UTC, as mail
// has long read them.
std::optional<int> ZoneMinutes(std::string_view zone) {
  if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-') && AllDigits(zone.substr(1))) {
    const int hours = Number(zone.substr(1, 2));
    const int minutes = Number(zone.substr(3, 2));
    if (minutes > 59) return std::nullopt;
    return (zone[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
  }
  if (zone.empty() || zone.size() > 5) return std::nullopt;
  for (const char c : zone) {
    if (!IsLetter(c)) return std::nullopt;
  }
  if (zone.size() != 3) return 0;
  struct TNamed {
    std::uint32_t Key;
    int Hours;
  };
  constexpr std::array<TNamed, 8> kNamed = {{{NameKey("EST"), -5},
                                             {NameKey("EDT"), -4},
                                             {NameKey("CST"), -6},
                                             {NameKey("CDT"), -5},
                                             {NameKey("MST"), -7},
                                             {NameKey("MDT"), -6},
                                             {NameKey("PST"), -8},
                                             {NameKey("PDT"), -7}}};
  const std::uint32_t key = NameKey(zone);
  for (const TNamed& named : kNamed) {
    if (key == named.Key) return named.Hours * 60;
  }
  return 0;
}

struct TClock {
  int Hour;
  int Minute;
  int Second;
};

// "17:04:16" or "17:04".
std::optional<TClock> ParseClock(std::string_view word) {
  std::array<int, 3> parts = {0, 0, 0};
  std::size_t count = 0;
  while (count < parts.size()) {
    const std::size_t colon = word.find(':');
    const std::string_view part = word.substr(0, colon);
    if (part.size() != 2 && !(count == 0 && part.size() == 1)) return std::nullopt;
    if (!AllDigits(part)) return std::nullopt;
    parts[count++] = Number(part);
    if (colon == std::string_view::npos) break;
    word.remove_prefix(colon + 1);
  }
  if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 60) return std::nullopt;
  return TClock{parts[0], parts[1], parts[2]};
}

// A year of the Date header: four digits as they stand; two-digit years
// from 50 on are of the 1900s, below 50 of the 2000s; three digits add 1900.
std::optional<int> ParseYear(std::string_view word) {
  if (!AllDigits(word) || word.size() < 2 || word.size() > 4) return std::nullopt;
  const int year = Number(word);
  if (word.size() == 2) return year < 50 ? 2000 + year : 1900 + year;
  if (word.size() == 3) return 1900 + year;
  return year;
}

// The number of the `count` digits at p, or -1 when one is no digit.
template <std::size_t count>
int DigitsAt(const char* p) {
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto digit = static_cast<unsigned>(static_cast<unsigned char>(p[i])) - '0';
    if (digit > 9) return -1;
    value = value * 10 + static_cast<int>(digit);
  }
  return value;
}

bool EndsZone(char c) { return IsSpace(c) || c == '(' || c == ','; }

// The bytes from p on that `count` (at most 8) keeps, as one number.
std::uint64_t LowBytes(const char* p, std::size_t count) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, p, 8);
  return count >= 8 ? bytes : bytes & ((std::uint64_t{1} << (8 * count)) - 1);
}

// The form nearly every Date header has, "[Www, ]D[D] Mon YYYY HH:MM:SS
// ZONE ...", read without splitting it into words, since indexing reads
// the date of every article: true, with the moment in `time`, when `value`
// has that form and names a moment as ParseMailDate reads it. False leaves
// the value to the words. A value whose bytes up to the end of the year are
// those of `day` takes its days from it; otherwise `day` becomes this
// value's when its day is one.
bool ParseCommonDate(std::string_view value, TUtcSeconds& time, TMailDateReader::TDay& day) {
  const char* p = value.data();
  const std::size_t n = value.size();
  std::size_t i = 0;
  while (i < n && (p[i] == ' ' || p[i] == '\t')) ++i;
  const std::size_t start = i;
  const bool weekday = i + 5 <= n && p[i + 3] == ',' && p[i + 4] == ' ';
  if (weekday) i += 5;
  // "D Mon YYYY HH:MM:SS" or with two digits of the day.
  const std::size_t dayDigits = i + 1 < n && IsDigit(p[i + 1]) ? 2 : 1;
  if (i + dayDigits + 18 > n) return false;
  // The day's bytes, at most 16 ("Www, DD Mon YYYY"), all readable.
  const std::size_t daySize = i + dayDigits + 9 - start;
  const std::uint64_t head = LowBytes(p + start, 8);
  const std::uint64_t tail = LowBytes(p + start + 8, daySize - 8);
  std::int64_t days = 0;
  i += dayDigits;
  if (day.Known && head == day.Head && tail == day.Tail) {
    days = day.Days;
  } else {
    if (weekday && kWeekdaySlots.IndexAt(p + start) < 0) return false;
    const int dayOfMonth = dayDigits == 2 ? DigitsAt<2>(p + i - 2) : DigitsAt<1>(p + i - 1);
    if (dayOfMonth < 1 || p[i] != ' ' || p[i + 4] != ' ') return false;
    const int month = kMonthSlots.IndexAt(p + i + 1) + 1;
    const int year = DigitsAt<4>(p + i + 5);
    if (month == 0 || year < 0 || dayOfMonth > DaysInMonth(year, month)) return false;
    days = DaysFromCivil(year, month, dayOfMonth);
    day = {head, tail, days, true};
  }
  if (p[i + 9] != ' ' || p[i + 12] != ':' || p[i + 15] != ':') return false;
  const int hour = DigitsAt<2>(p + i + 10);
  const int minute = DigitsAt<2>(p + i + 13);
  const int second = DigitsAt<2>(p + i + 16);
  i += 18;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) return false;
  int zone = 0;
  if (i < n) {
    // One blank, then the zone word, which ends the value or a blank, a
    // comma or a comment ends.
    if (p[i] != ' ') return false;
    std::size_t end = ++i;
    while (end < n && !EndsZone(p[end])) ++end;
    if (end == i) return false;
    const std::string_view word = value.substr(i, end - i);
    const bool utc = (word.size() == 3 && std::memcmp(word.data(), "GMT", 3) == 0) ||
                     (word.size() == 5 && std::memcmp(word.data(), "+0000", 5) == 0);
    if (!utc) {
      const std::optional<int> minutes = ZoneMinutes(word);
      if (!minutes) return false;
      zone = *minutes;
    }
  }
  time = days * kSecondsPerDay + hour * 3600 + minute * 60 + second - zone * 60;
  return true;
}

}  // namespace

std::optional<TUtcSeconds> ParseMailDate(std::string_view value) {
  TMailDateReader reader;
  return reader.Read(value);
}

std::optional<TUtcSeconds> TMailDateReader::Read(std::string_view value) {
  if (TUtcSeconds time = 0; ParseCommonDate(value, time, Day_)) return time;
  const TDateWords words = DateWords(value);
  std::size_t at = 0;
  if (at < words.size() && NameIndex(kWeekdayKeys, words[at]) >= 0) ++at;  // the weekday is not checked
  if (words.size() < at + 4) return std::nullopt;
  const std::string_view dayWord = words[at];
  const int month = NameIndex(kMonthKeys, words[at + 1]) + 1;
  const std::optional<int> year = ParseYear(words[at + 2]);
  const std::optional<TClock> clock = ParseClock(words[at + 3]);
  if (dayWord.size() > 2 || !AllDigits(dayWord) || month == 0 || !year || !clock) return std::nullopt;
  const int day = Number(dayWord);
  if (day < 1 || day > DaysInMonth(*year, month)) return std::nullopt;
  int zone = 0;
  if (words.size() > at + 4) {
    const std::optional<int> minutes = ZoneMinutes(words[at + 4]);
    if (!minutes) return std::nullopt;
    zone = *minutes;
  }
  return DaysFromCivil(*year, month, day) * kSecondsPerDay + clock->Hour * 3600 + clock->Minute * 60 + clock->Second -
         zone * 60;
}

std::string ClassicDate(TUtcSeconds time) {
  const TUtcSeconds earliest = DaysFromCivil(1, 1, 1) * kSecondsPerDay;
  const TUtcSeconds latest = DaysFromCivil(10000, 1, 1) * kSecondsPerDay - 1;
  time = std::clamp(time, earliest, latest);
  std::int64_t days = time / kSecondsPerDay;
  std::int64_t seconds = time % kSecondsPerDay;
  if (seconds < 0) {
    seconds += kSecondsPerDay;
    --days;
  }
  const TCivil civil = CivilFromDays(days);
  // 1970-01-01 was a Thursday.
  const auto weekday = static_cast<std::size_t>(((days % 7) + 11) % 7);
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "%s %s %2d %02d:%02d:%02d %04d", kWeekdays[weekday].data(),
                kMonths[static_cast<std::size_t>(civil.Month - 1)].data(), civil.Day, static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60), static_cast<int>(civil.Year));
  return text.data();
}

bool HasClassicDate(std::string_view line) {
  if (!line.starts_with("From ")) return false;
  std::vector<std::string_view> words;
  for (std::size_t at = 5; at < line.size();) {
    while (at < line.size() && IsSpace(line[at])) ++at;
    const std::size_t end = std::min(line.size(), line.find_first_of(" \t\r\n", at));
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  // The sender, then weekday, month, day, time, and the year after at most
  // one zone word.
  if (words.size() < 6) return false;
  const bool zoneFirst = words.size() >= 7 && !AllDigits(words[5]);
  const std::string_view year = words[zoneFirst ? 6 : 5];
  return NameIndex(kWeekdayKeys, words[1]) >= 0 && NameIndex(kMonthKeys, words[2]) >= 0 && words[3].size() <= 2 &&
         AllDigits(words[3]) && ParseClock(words[4]).has_value() && year.size() == 4 && AllDigits(year);
}

}  // namespace tolvane
