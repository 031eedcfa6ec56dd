// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/text/charsets.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>
#include <vector>

#include "common/ascii_text.h"

namespace tolvane {
namespace {

// A name that iconv may be asked about: letters, digits and the punctuation
// of charset names, never its "//" suffixes.
[[nodiscard]] bool IsCharsetName(std::string_view name) {
  if (name.empty() || name.size() > 40) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == ':' || c == '+';
  });
}

// iconv converters to UTF-8 by charset name, opened once per thread; a name
// iconv does not know is remembered too. Kept small, since a packet could
// name any number of charsets.
class TConverters {
 public:
  TConverters() = default;
  TConverters(const TConverters&) = delete;
  TConverters& operator=(const TConverters&) = delete;
  ~TConverters() {
    for (auto& [name, converter] : Open_) Close(converter);
  }

  // The converter for `charset`, reset to its initial state, or nothing.
  std::optional<iconv_t> Get(std::string_view charset) {
    std::string name(charset);
    std::transform(name.begin(), name.end(), name.begin(), AsciiUpper);
    auto found = std::find_if(Open_.begin(), Open_.end(), [&](const auto& open) { return open.first == name; });
    if (found == Open_.end()) {
      if (Open_.size() == kMaxOpen) {
        Close(Open_.front().second);
        Open_.erase(Open_.begin());
      }
      Open_.emplace_back(name, iconv_open("UTF-8", name.c_str()));
      found = Open_.end() - 1;
    }
    if (found->second == kNone) return std::nullopt;
    iconv(found->second, nullptr, nullptr, nullptr, nullptr);
    return found->second;
  }

 private:
  static constexpr std::size_t kMaxOpen = 16;
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

  static void Close(iconv_t converter) {
    if (converter != kNone) iconv_close(converter);
  }

  std::vector<std::pair<std::string, iconv_t>> Open_;
};

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stand
// for the control characters of the same value, as browsers read them.
constexpr std::array<char16_t, 32> kWindows1252High = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendWindows1252(std::string& out, unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) {
    AppendUtf8(out, kWindows1252High[byte - 0x80]);
  } else {
    AppendUtf8(out, byte);
  }
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf8OrWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    if (length == 0) {
      AppendWindows1252(out, static_cast<unsigned char>(bytes.front()));
      bytes.remove_prefix(1);
    } else {
      out.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
    }
  }
  return out;
}

std::string Windows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) AppendWindows1252(out, static_cast<unsigned char>(c));
  return out;
}

void BlankControls(std::string& utf8) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool c1 = IsC1ControlAt(utf8, i);
    if (c1) ++i;
    utf8[kept++] = c1 || IsAsciiControl(utf8[i]) ? ' ' : utf8[i];
  }
  utf8.resize(kept);
}

std::size_t CutOnCharacter(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  // Step back over continuation bytes to the lead byte of the character that
  // the cut would split; bytes that are not UTF-8 are cut where they fall.
  std::size_t cut = limit;
  std::size_t back = 0;
  while (back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
    --cut;
    ++back;
  }
  const auto lead = static_cast<unsigned char>(text[cut]);
  if (back > 0 && (lead & 0xC0) == 0xC0) return cut;
  return limit;
}

std::size_t Utf8SequenceLength(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  if (at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  }
  return length;
}

std::size_t ValidUtf8Prefix(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t length = Utf8SequenceLength(bytes.substr(at));
    if (length == 0) break;
    at += length;
  }
  return at;
}

std::optional<TConverted> ConvertToUtf8(std::string_view charset, std::string_view bytes) {
  TConverted result;
  // The common charsets without iconv: most text that declares one at all
  // is in UTF-8.
  if (EqualIgnoringAsciiCase(charset, "UTF-8") || EqualIgnoringAsciiCase(charset, "US-ASCII")) {
    result.Used =
        EqualIgnoringAsciiCase(charset, "UTF-8")
            ? ValidUtf8Prefix(bytes)
            : static_cast<std::size_t>(std::find_if(bytes.begin(), bytes.end(),
                                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
                                       bytes.begin());
    result.Utf8 = bytes.substr(0, result.Used);
    return result;
  }
  if (!IsCharsetName(charset)) return std::nullopt;
  thread_local TConverters converters;
  const std::optional<iconv_t> converter = converters.Get(charset);
  if (!converter) return std::nullopt;
  // iconv's interface takes the input as char** without changing it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  std::string out(bytes.size() * 2 + 16, '\0');
  std::size_t produced = 0;
  // A null input flushes the state of a stateful charset (ISO-2022-JP).
  for (bool flushing = false;;) {
    char* outAt = out.data() + produced;
    std::size_t outLeft = out.size() - produced;
    const std::size_t done = flushing ? iconv(*converter, nullptr, nullptr, &outAt, &outLeft)
                                      : iconv(*converter, &in, &inLeft, &outAt, &outLeft);
    const int error = errno;
    produced = static_cast<std::size_t>(outAt - out.data());
    if (done == static_cast<std::size_t>(-1) && error == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    // Done, or stopped before a byte that is invalid or cut short.
    if (flushing) break;
    flushing = true;
  }
  out.resize(produced);
  result.Utf8 = std::move(out);
  result.Used = bytes.size() - inLeft;
  return result;
}

}  // namespace tolvane
