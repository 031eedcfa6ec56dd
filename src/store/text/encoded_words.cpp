// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/text/encoded_words.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "common/ascii_text.h"
#include "store/text/charsets.h"

namespace tolvane {
namespace {

bool IsLinearWhiteSpace(std::string_view gap) { return gap.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A character of a charset or language name: printable ASCII but the blank
// and the especials of RFC 2047, and "*", which starts the language.
bool IsTokenChar(char c) {
  if (c <= ' ' || c >= 127) return false;  // also every byte above 127 where char is signed
  return std::string_view("()<>@,;:\"/[]?.=*").find(c) == std::string_view::npos;
}

// A character that may stand in encoded text: printable ASCII but "?".
bool IsEncodedChar(char c) { return c > ' ' && c < 127 && c != '?'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

struct TWord {
  std::size_t Begin = 0;      // the "=?"
  std::size_t End = 0;        // after the "?=", or the end of a cut text
  std::string_view Charset;   // without the language
  char Encoding = 0;          // 'Q' or 'B'
  std::size_t TextBegin = 0;  // the encoded text
  std::string_view Text;
  bool Complete = true;  // false: the text ends inside the word
};

// The encoded-word that starts at `begin` (at a "=?"), or nothing when none
// stands there. With `cut`, a word that runs into the end of `text` after its
// encoding letter is taken as unfinished.
std::optional<TWord> ParseWord(std::string_view text, std::size_t begin, bool cut) {
  TWord word;
  word.Begin = begin;
  std::size_t at = begin + 2;
  auto skipToken = [&] {
    const std::size_t from = at;
    while (at < text.size() && IsTokenChar(text[at])) ++at;
    return text.substr(from, at - from);
  };
  word.Charset = skipToken();
  if (word.Charset.empty()) return std::nullopt;
  if (at < text.size() && text[at] == '*') {
    ++at;
    if (skipToken().empty()) return std::nullopt;  // the language, not used
  }
  if (at >= text.size() || text[at] != '?') return std::nullopt;
  ++at;
  if (at >= text.size()) return std::nullopt;
  word.Encoding = AsciiUpper(text[at]);
  if (word.Encoding != 'Q' && word.Encoding != 'B') return std::nullopt;
  ++at;
  if (at >= text.size() || text[at] != '?') return std::nullopt;
  word.TextBegin = ++at;
  while (at < text.size() && IsEncodedChar(text[at])) ++at;
  word.Text = text.substr(word.TextBegin, at - word.TextBegin);
  // What may follow is the closing "?=", or, in a cut text, the end of the
  // text right after the encoded text or its "?".
  const bool closed = at + 1 < text.size() && text[at] == '?' && text[at + 1] == '=';
  const bool runsOut = at == text.size() || (at + 1 == text.size() && text[at] == '?');
  if (closed) {
    word.End = at + 2;
  } else if (cut && runsOut) {
    word.End = text.size();
    word.Complete = false;
  } else {
    return std::nullopt;
  }
  return word;
}

// Showing the first `Bytes` decoded bytes of an unfinished word leaves its
// encoded text as written from `Raw` on.
struct TStop {
  std::size_t Bytes;
  std::size_t Raw;
};

// Appends the bytes of Q or B encoded text to `bytes`; false for text that
// is not valid. With `stops`, the text may end inside an escape or a base64
// group: decoding stops before a cut escape, a cut group gives the bytes it
// holds, and `stops` gets every place where the shown bytes may end.
bool DecodeText(char encoding, std::string_view text, std::string& bytes, std::vector<TStop>* stops) {
  if (encoding == 'Q') {
    for (std::size_t at = 0; at < text.size();) {
      const char c = text[at];
      if (c == '=') {
        if (at + 2 >= text.size()) return stops != nullptr;  // cut inside the escape
        const int high = HexValue(text[at + 1]);
        const int low = HexValue(text[at + 2]);
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
        at += 3;
      } else {
        bytes += c == '_' ? ' ' : c;
        ++at;
      }
      if (stops) stops->push_back({bytes.size(), at});
    }
    return true;
  }
  for (std::size_t group = 0; group < text.size(); group += 4) {
    const std::string_view chars = text.substr(group, 4);
    std::size_t values = 0;  // base64 characters before any padding
    unsigned bits = 0;
    for (const char c : chars) {
      if (c == '=') break;
      const int value = Base64Value(c);
      if (value < 0) return false;
      bits = (bits << 6) | static_cast<unsigned>(value);
      ++values;
    }
    // Padding only at the end of the last group: "xx==" or "xxx=" (cut
    // short in a cut text).
    const bool padded = values < chars.size();
    if (padded && (group + chars.size() < text.size() || values < 2 || (chars.size() < 4 && stops == nullptr) ||
                   chars.substr(values).find_first_not_of('=') != std::string_view::npos)) {
      return false;
    }
    // A missing padding is forgiven; a lone character cannot be a byte.
    if (values == 1) return stops != nullptr;
    bits <<= 6 * (4 - values);
    const std::size_t count = values - 1;
    const std::size_t first = bytes.size();
    for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>((bits >> (16 - 8 * i)) & 0xFF);
    if (stops) {
      // Bytes shown from part of a group leave the whole group as written.
      for (std::size_t i = 1; i < count; ++i) stops->push_back({first + i, group});
      stops->push_back({bytes.size(), group + chars.size()});
    }
  }
  return true;
}

// A word as it is shown: its decoded text (nothing: left as written) and,
// for an unfinished word, where the part left as written begins.
struct TShown {
  std::optional<std::string> Utf8;
  std::size_t RestBegin = 0;
};

// The whole characters an unfinished word decodes to, and the rest of it.
TShown ShowUnfinished(const TWord& word) {
  TShown shown;
  std::string bytes;
  std::vector<TStop> stops;
  if (!DecodeText(word.Encoding, word.Text, bytes, &stops)) return shown;
  std::size_t count = stops.size();  // the stops that are shown
  // Step back to a stop until what is shown converts whole.
  while (count > 0) {
    const std::size_t size = stops[count - 1].Bytes;
    std::optional<TConverted> converted = ConvertToUtf8(word.Charset, std::string_view(bytes).substr(0, size));
    if (!converted) return shown;
    if (converted->Used == size) {
      shown.Utf8 = std::move(converted->Utf8);
      break;
    }
    const auto before =
        std::upper_bound(stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(count), converted->Used,
                         [](std::size_t used, const TStop& stop) { return used < stop.Bytes; });
    count = static_cast<std::size_t>(before - stops.begin());
  }
  if (count == 0) return shown;  // nothing decodes: the word stays as it is
  shown.RestBegin = word.TextBegin + stops[count - 1].Raw;
  return shown;
}

std::string Decode(std::string_view text, bool cut) {
  if (text.find("=?") == std::string_view::npos) return std::string(text);
  std::vector<TWord> words;
  for (std::size_t at = text.find("=?"); at != std::string_view::npos;) {
    if (std::optional<TWord> word = ParseWord(text, at, cut)) {
      words.push_back(*word);
      at = text.find("=?", word->End);
    } else {
      at = text.find("=?", at + 1);
    }
  }

  std::vector<TShown> shown(words.size());
  std::vector<std::optional<std::string>> bytes(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!words[i].Complete) {
      shown[i] = ShowUnfinished(words[i]);
      continue;
    }
    shown[i].RestBegin = words[i].End;
    std::string decoded;
    if (DecodeText(words[i].Encoding, words[i].Text, decoded, nullptr)) bytes[i] = std::move(decoded);
  }
  auto joined = [&](std::size_t i) {  // words i and i + 1 stand next to each other
    return IsLinearWhiteSpace(text.substr(words[i].End, words[i + 1].Begin - words[i].End));
  };
  // Neighbouring words of one charset are converted together, so that a
  // character split between them comes out whole; if that fails, each word
  // on its own.
  for (std::size_t first = 0; first < words.size();) {
    std::size_t end = first + 1;
    if (!bytes[first]) {
      first = end;
      continue;
    }
    std::string run = *bytes[first];
    while (end < words.size() && bytes[end] && joined(end - 1) &&
           EqualIgnoringAsciiCase(words[end].Charset, words[first].Charset)) {
      run += *bytes[end++];
    }
    if (std::optional<TConverted> converted = ConvertToUtf8(words[first].Charset, run);
        converted && converted->Used == run.size()) {
      shown[first].Utf8 = std::move(converted->Utf8);
      for (std::size_t i = first + 1; i < end; ++i) shown[i].Utf8 = std::string();
    } else if (end > first + 1) {
      for (std::size_t i = first; i < end; ++i) {
        if (std::optional<TConverted> alone = ConvertToUtf8(words[i].Charset, *bytes[i]);
            alone && alone->Used == bytes[i]->size()) {
          shown[i].Utf8 = std::move(alone->Utf8);
        }
      }
    }
    first = end;
  }

  std::string result;
  result.reserve(text.size());
  std::size_t at = 0;
  bool afterDecoded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const TWord& word = words[i];
    const std::string_view gap = text.substr(at, word.Begin - at);
    if (shown[i].Utf8) {
      if (!(afterDecoded && IsLinearWhiteSpace(gap))) result += gap;
      BlankControls(*shown[i].Utf8);
      result += *shown[i].Utf8;
      result += text.substr(shown[i].RestBegin, word.End - shown[i].RestBegin);
    } else {
      result += text.substr(at, word.End - at);
    }
    afterDecoded = shown[i].Utf8.has_value();
    at = word.End;
  }
  result += text.substr(at);
  return result;
}

}  // namespace

std::string DecodeEncodedWords(std::string_view text) { return Decode(text, false); }

std::string DecodeCutEncodedWords(std::string_view text) { return Decode(text, true); }

std::string DecodeHeaderValue(std::string_view value) {
  std::string text = ValidUtf8Prefix(value) == value.size() ? std::string(value) : Utf8OrWindows1252(value);
  return HasEncodedWord(text) ? DecodeEncodedWords(text) : text;
}

}  // namespace tolvane
