// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/text/charsets.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <utility>
#include <vector>

#include "common/ascii_text.h"

namespace tolvane {
namespace {

// A name that iconv may be asked about: letters, digits and the punctuation
// of charset names, never its "//" suffixes.
[[nodiscard]] bool IsCharsetName(std::string_view name) {
  // An empty name is refused since iconv may take it as the charset of the locale. The slash is
  // not in the list below, so a label such as "utf-8//IGNORE" fails here and cannot switch on
  // iconv's own handling of faults.
  if (name.empty() || name.size() > 40) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == ':' || c == '+';
  });
}

// Labels and the charsets they stand for, sorted by label (lower case).
constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
    {"437", "CP437"},
    {"850", "CP850"},
    {"866", "IBM866"},
    {"ansi", "windows-1252"},
    {"ansi_x3.4-1968", "windows-1252"},
    {"arabic", "ISO-8859-6"},
    {"ascii", "windows-1252"},
    {"asmo-708", "ISO-8859-6"},
    {"big-5", "BIG5-HKSCS"},
    {"big5", "BIG5-HKSCS"},
    {"big5-hkscs", "BIG5-HKSCS"},
    {"big5hkscs", "BIG5-HKSCS"},
    {"chinese", "GB18030"},
    {"cn-big5", "BIG5-HKSCS"},
    {"cp-1250", "CP1250"},
    {"cp-1251", "CP1251"},
    {"cp-1252", "windows-1252"},
    {"cp-437", "CP437"},
    {"cp-850", "CP850"},
    {"cp-932", "CP932"},
    {"cp-936", "GB18030"},
    {"cp-949", "CP949"},
    {"cp1250", "CP1250"},
    {"cp1251", "CP1251"},
    {"cp1252", "windows-1252"},
    {"cp1253", "CP1253"},
    {"cp1254", "CP1254"},
    {"cp1255", "CP1255"},
    {"cp1256", "CP1256"},
    {"cp1257", "CP1257"},
    {"cp1258", "CP1258"},
    {"cp437", "CP437"},
    {"cp819", "windows-1252"},
    {"cp850", "CP850"},
    {"cp866", "IBM866"},
    {"cp932", "CP932"},
    {"cp936", "GB18030"},
    {"cp949", "CP949"},
    {"cp950", "BIG5-HKSCS"},
    {"csbig5", "BIG5-HKSCS"},
    {"cseuckr", "CP949"},
    {"cseucpkdfmtjapanese", "EUC-JP"},
    {"csgb2312", "GB18030"},
    {"csibm866", "IBM866"},
    {"csiso2022jp", "ISO-2022-JP"},
    {"csiso58gb231280", "GB18030"},
    {"csiso88596e", "ISO-8859-6"},
    {"csiso88596i", "ISO-8859-6"},
    {"csiso88598e", "ISO-8859-8"},
    {"csiso88598i", "ISO-8859-8"},
    {"csisolatin1", "windows-1252"},
    {"csisolatin2", "ISO-8859-2"},
    {"csisolatin3", "ISO-8859-3"},
    {"csisolatin4", "ISO-8859-4"},
    {"csisolatin5", "CP1254"},
    {"csisolatin6", "ISO-8859-10"},
    {"csisolatin9", "ISO-8859-15"},
    {"csisolatinarabic", "ISO-8859-6"},
    {"csisolatincyrillic", "ISO-8859-5"},
    {"csisolatingreek", "ISO-8859-7"},
    {"csisolatinhebrew", "ISO-8859-8"},
    {"cskoi8r", "KOI8-R"},
    {"csksc56011987", "CP949"},
    {"csmacintosh", "MACINTOSH"},
    {"csshiftjis", "CP932"},
    {"csunicode", "UTF-16LE"},
    {"csunicode11utf7", "UTF-7"},
    {"cyrillic", "ISO-8859-5"},
    {"dos-874", "CP874"},
    {"ecma-114", "ISO-8859-6"},
    {"ecma-118", "ISO-8859-7"},
    {"elot_928", "ISO-8859-7"},
    {"euc-cn", "GB18030"},
    {"euc-jp", "EUC-JP"},
    {"euc-kr", "CP949"},
    {"euc_jp", "EUC-JP"},
    {"eucjp", "EUC-JP"},
    {"gb18030", "GB18030"},
    {"gb2312", "GB18030"},
    {"gb2312-80", "GB18030"},
    {"gb_2312", "GB18030"},
    {"gb_2312-80", "GB18030"},
    {"gbk", "GB18030"},
    {"greek", "ISO-8859-7"},
    {"greek8", "ISO-8859-7"},
    {"hebrew", "ISO-8859-8"},
    {"ibm-1252", "windows-1252"},
    {"ibm-437", "CP437"},
    {"ibm-850", "CP850"},
    {"ibm437", "CP437"},
    {"ibm819", "windows-1252"},
    {"ibm850", "CP850"},
    {"ibm866", "IBM866"},
    {"iso-10646-ucs-2", "UTF-16LE"},
    {"iso-2022-jp", "ISO-2022-JP"},
    {"iso-8859-1", "windows-1252"},
    {"iso-8859-1-windows-3.1-latin-1", "windows-1252"},
    {"iso-8859-10", "ISO-8859-10"},
    {"iso-8859-11", "CP874"},
    {"iso-8859-13", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"},
    {"iso-8859-15", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"iso-8859-2", "ISO-8859-2"},
    {"iso-8859-3", "ISO-8859-3"},
    {"iso-8859-4", "ISO-8859-4"},
    {"iso-8859-5", "ISO-8859-5"},
    {"iso-8859-6", "ISO-8859-6"},
    {"iso-8859-6-e", "ISO-8859-6"},
    {"iso-8859-6-i", "ISO-8859-6"},
    {"iso-8859-7", "ISO-8859-7"},
    {"iso-8859-8", "ISO-8859-8"},
    {"iso-8859-8-e", "ISO-8859-8"},
    {"iso-8859-8-i", "ISO-8859-8"},
    {"iso-8859-9", "CP1254"},
    {"iso-ir-100", "windows-1252"},
    {"iso-ir-101", "ISO-8859-2"},
    {"iso-ir-109", "ISO-8859-3"},
    {"iso-ir-110", "ISO-8859-4"},
    {"iso-ir-126", "ISO-8859-7"},
    {"iso-ir-127", "ISO-8859-6"},
    {"iso-ir-138", "ISO-8859-8"},
    {"iso-ir-144", "ISO-8859-5"},
    {"iso-ir-148", "CP1254"},
    {"iso-ir-149", "CP949"},
    {"iso-ir-157", "ISO-8859-10"},
    {"iso-ir-58", "GB18030"},
    {"iso-latin-1", "windows-1252"},
    {"iso8859-1", "windows-1252"},
    {"iso8859-10", "ISO-8859-10"},
    {"iso8859-11", "CP874"},
    {"iso8859-13", "ISO-8859-13"},
    {"iso8859-14", "ISO-8859-14"},
    {"iso8859-15", "ISO-8859-15"},
    {"iso8859-2", "ISO-8859-2"},
    {"iso8859-3", "ISO-8859-3"},
    {"iso8859-4", "ISO-8859-4"},
    {"iso8859-5", "ISO-8859-5"},
    {"iso8859-6", "ISO-8859-6"},
    {"iso8859-7", "ISO-8859-7"},
    {"iso8859-8", "ISO-8859-8"},
    {"iso8859-9", "CP1254"},
    {"iso88591", "windows-1252"},
    {"iso885910", "ISO-8859-10"},
    {"iso885911", "CP874"},
    {"iso885913", "ISO-8859-13"},
    {"iso885914", "ISO-8859-14"},
    {"iso885915", "ISO-8859-15"},
    {"iso88592", "ISO-8859-2"},
    {"iso88593", "ISO-8859-3"},
    {"iso88594", "ISO-8859-4"},
    {"iso88595", "ISO-8859-5"},
    {"iso88596", "ISO-8859-6"},
    {"iso88597", "ISO-8859-7"},
    {"iso88598", "ISO-8859-8"},
    {"iso88599", "CP1254"},
    {"iso8859_1", "windows-1252"},
    {"iso8859_15", "ISO-8859-15"},
    {"iso8859_2", "ISO-8859-2"},
    {"iso_8859-1", "windows-1252"},
    {"iso_8859-15", "ISO-8859-15"},
    {"iso_8859-1:1987", "windows-1252"},
    {"iso_8859-2", "ISO-8859-2"},
    {"iso_8859-2:1987", "ISO-8859-2"},
    {"iso_8859-3", "ISO-8859-3"},
    {"iso_8859-3:1988", "ISO-8859-3"},
    {"iso_8859-4", "ISO-8859-4"},
    {"iso_8859-4:1988", "ISO-8859-4"},
    {"iso_8859-5", "ISO-8859-5"},
    {"iso_8859-5:1988", "ISO-8859-5"},
    {"iso_8859-6", "ISO-8859-6"},
    {"iso_8859-6:1987", "ISO-8859-6"},
    {"iso_8859-7", "ISO-8859-7"},
    {"iso_8859-7:1987", "ISO-8859-7"},
    {"iso_8859-8", "ISO-8859-8"},
    {"iso_8859-8:1988", "ISO-8859-8"},
    {"iso_8859-9", "CP1254"},
    {"iso_8859-9:1989", "CP1254"},
    {"koi", "KOI8-R"},
    {"koi8", "KOI8-R"},
    {"koi8-r", "KOI8-R"},
    {"koi8-ru", "KOI8-U"},
    {"koi8-u", "KOI8-U"},
    {"koi8_r", "KOI8-R"},
    {"korean", "CP949"},
    {"ks_c_5601", "CP949"},
    {"ks_c_5601-1987", "CP949"},
    {"ks_c_5601-1989", "CP949"},
    {"ksc5601", "CP949"},
    {"ksc_5601", "CP949"},
    {"l1", "windows-1252"},
    {"l2", "ISO-8859-2"},
    {"l3", "ISO-8859-3"},
    {"l4", "ISO-8859-4"},
    {"l5", "CP1254"},
    {"l6", "ISO-8859-10"},
    {"l9", "ISO-8859-15"},
    {"latin-1", "windows-1252"},
    {"latin-2", "ISO-8859-2"},
    {"latin-9", "ISO-8859-15"},
    {"latin1", "windows-1252"},
    {"latin2", "ISO-8859-2"},
    {"latin3", "ISO-8859-3"},
    {"latin4", "ISO-8859-4"},
    {"latin5", "CP1254"},
    {"latin6", "ISO-8859-10"},
    {"latin9", "ISO-8859-15"},
    {"logical", "ISO-8859-8"},
    {"mac", "MACINTOSH"},
    {"macintosh", "MACINTOSH"},
    {"ms932", "CP932"},
    {"ms_kanji", "CP932"},
    {"shift-jis", "CP932"},
    {"shift-jisx0213", "CP932"},
    {"shift_jis", "CP932"},
    {"sjis", "CP932"},
    {"sun_eu_greek", "ISO-8859-7"},
    {"tis-620", "CP874"},
    {"ucs-2", "UTF-16LE"},
    {"uhc", "CP949"},
    {"unicode", "UTF-16LE"},
    {"unicode-1-1-utf-7", "UTF-7"},
    {"unicode-1-1-utf-8", "UTF-8"},
    {"unicode-2-0-utf-7", "UTF-7"},
    {"unicode-utf-8", "UTF-8"},
    {"unicode11utf8", "UTF-8"},
    {"unicode20utf8", "UTF-8"},
    {"unicodefeff", "UTF-16LE"},
    {"unicodefffe", "UTF-16BE"},
    {"us-ascii", "windows-1252"},
    {"us_ascii", "windows-1252"},
    {"utf-16", "UTF-16LE"},
    {"utf-16be", "UTF-16BE"},
    {"utf-16le", "UTF-16LE"},
    {"utf-7", "UTF-7"},
    {"utf-8", "UTF-8"},
    {"utf-8-sig", "UTF-8"},
    {"utf7", "UTF-7"},
    {"utf8", "UTF-8"},
    {"visual", "ISO-8859-8"},
    {"win-1250", "CP1250"},
    {"win-1251", "CP1251"},
    {"win-1252", "windows-1252"},
    {"windows-1250", "CP1250"},
    {"windows-1251", "CP1251"},
    {"windows-1252", "windows-1252"},
    {"windows-1253", "CP1253"},
    {"windows-1254", "CP1254"},
    {"windows-1255", "CP1255"},
    {"windows-1256", "CP1256"},
    {"windows-1257", "CP1257"},
    {"windows-1258", "CP1258"},
    {"windows-31j", "CP932"},
    {"windows-874", "CP874"},
    {"windows-949", "CP949"},
    {"x-ansi", "windows-1252"},
    {"x-big5", "BIG5-HKSCS"},
    {"x-cp1250", "CP1250"},
    {"x-cp1251", "CP1251"},
    {"x-cp1252", "windows-1252"},
    {"x-cp1253", "CP1253"},
    {"x-cp1254", "CP1254"},
    {"x-cp1255", "CP1255"},
    {"x-cp1256", "CP1256"},
    {"x-cp1257", "CP1257"},
    {"x-cp1258", "CP1258"},
    {"x-euc", "EUC-JP"},
    {"x-euc-cn", "GB18030"},
    {"x-euc-jp", "EUC-JP"},
    {"x-gb2312", "GB18030"},
    {"x-gbk", "GB18030"},
    {"x-mac-cyrillic", "MAC-CYRILLIC"},
    {"x-mac-roman", "MACINTOSH"},
    {"x-mac-ukrainian", "MAC-CYRILLIC"},
    {"x-shift-jis", "CP932"},
    {"x-shift_jis", "CP932"},
    {"x-sjis", "CP932"},
    {"x-sjis-open", "CP932"},
    {"x-unicode-2-0-utf-7", "UTF-7"},
    {"x-unicode20utf8", "UTF-8"},
    {"x-user-defined", "x-user-defined"},
    {"x-utf-7", "UTF-7"},
    {"x-utf-8", "UTF-8"},
    {"x-windows-949", "CP949"},
    {"x-x-big5", "BIG5-HKSCS"},
};
// CharsetOfLabel searches this table by halves, so a row out of place would make labels
// unfindable; here it stops the build instead. The order is by byte value: '-' before digits,
// digits before ':', then '_' and the letters, which is why "iso_8859-15" stands before
// "iso_8859-1:1987".
static_assert(std::is_sorted(std::begin(kLabels), std::end(kLabels)));

// The replacement character, as UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// iconv converters to UTF-8 by charset name, opened once per thread; a name
// iconv does not know is remembered too. Kept small, since a packet could
// name any number of charsets.
class TConverters {
 public:
  TConverters() = default;
  // The object owns its iconv handles, and a copy would close each of them a second time.
  TConverters(const TConverters&) = delete;
  TConverters& operator=(const TConverters&) = delete;
  // Convert keeps one of these per thread, so this runs when the thread ends.
  ~TConverters() {
    for (auto& [name, converter] : Open_) Close(converter);
  }

  // The converter for `charset`, reset to its initial state, or nothing.
  std::optional<iconv_t> Get(std::string_view charset) {
    // Names are folded to upper case, so that "koi8-t" and "KOI8-T" share one entry. The copy also
    // gives iconv_open the terminating zero that a string_view lacks.
    std::string name(charset);
    std::transform(name.begin(), name.end(), name.begin(), AsciiUpper);
    auto found = std::find_if(Open_.begin(), Open_.end(), [&](const auto& open) { return open.first == name; });
    if (found == Open_.end()) {
      // When full, the entry opened first makes room, however recently it was used, since a hit
      // does not move an entry. The handle must be closed before its entry is erased. A handle
      // from an earlier Get may die here, so a caller must not keep it across calls.
      if (Open_.size() == kMaxOpen) {
        Close(Open_.front().second);
        Open_.erase(Open_.begin());
      }
      // A failed open returns the value of kNone, which is stored like a handle; the next request
      // for that name is then answered from the list without asking iconv again, until the entry
      // is pushed out.
      Open_.emplace_back(name, iconv_open("UTF-8", name.c_str()));
      found = Open_.end() - 1;
    }
    if (found->second == kNone) return std::nullopt;
    // The last conversion may have stopped at a fault in the middle of a shifted state, as in
    // ISO-2022-JP; without this reset the next text would begin in that state.
    iconv(found->second, nullptr, nullptr, nullptr, nullptr);
    return found->second;
  }

 private:
  static constexpr std::size_t kMaxOpen = 16;
  // The value iconv_open returns on failure. It cannot be constexpr, because a reinterpret_cast is
  // not allowed in a constant expression.
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

  static void Close(iconv_t converter) {
    // Entries for names iconv does not know hold no handle to close.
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
  // Only these 32 bytes differ from Unicode: 0x80 takes entry 0 and gives U+20AC, while 0xE9 goes
  // to the other branch and gives U+00E9. A zero byte comes out as U+FFFD, by the rule in
  // AppendUtf8.
  if (byte >= 0x80 && byte < 0xA0) {
    AppendUtf8(out, kWindows1252High[byte - 0x80]);
  } else {
    AppendUtf8(out, byte);
  }
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
  // Zero, surrogates and values past the end of Unicode become U+FFFD, so what is appended is
  // valid UTF-8 without a zero byte, whatever the caller passes.
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+20AC gives 0xE0|0x2, 0x80|0x02 and 0x80|0x2C, that is
    // E2 82 AC.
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

// The choice is made anew at each position, not once for the text: a whole UTF-8 character is
// copied, and any other byte is read alone as windows-1252. In 63 61 66 E9 the last byte starts no
// whole character and becomes U+00E9, while C3 A9 stays the one character it already is.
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
  // Only a first guess: a byte from 0x80 up grows to two or three bytes, and the string then grows
  // by itself.
  out.reserve(bytes.size());
  for (const char c : bytes) AppendWindows1252(out, static_cast<unsigned char>(c));
  return out;
}

// Works in place. `kept` never passes `i`, so no byte is overwritten before it is read. A C1
// control takes two bytes in UTF-8 and becomes one space, so the text may shrink: 61 C2 85 62 ends
// as "a b", three bytes.
void BlankControls(std::string& utf8) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool c1 = IsC1ControlAt(utf8, i);
    // Steps onto the second byte of the control, so that the pair is written once, as a single
    // space.
    if (c1) ++i;
    utf8[kept++] = c1 || IsAsciiControl(utf8[i]) ? ' ' : utf8[i];
  }
  utf8.resize(kept);
}

// Returns a number of bytes no greater than `limit`. It can be 0 for a text that is not empty,
// when the first character alone is longer than the limit, so a caller that cuts in a loop must
// allow for that.
std::size_t CutOnCharacter(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  // Step back over continuation bytes to the lead byte of the character that
  // the cut would split; bytes that are not UTF-8 are cut where they fall.
  std::size_t cut = limit;
  std::size_t back = 0;
  // text[cut] is the first byte that would be left out, and exists because the text is longer than
  // the limit. If it is a continuation byte, the cut is inside a character. Three steps are
  // enough, as a character has at most three such bytes. For 61 C3 A9 and limit 2, the walk goes
  // from A9 back to C3 and the result is 1.
  while (back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
    --cut;
    ++back;
  }
  const auto lead = static_cast<unsigned char>(text[cut]);
  // With no step taken the cut already lies between characters, and `limit` stands. After steps,
  // only a lead byte (top bits 11) is accepted as the new end.
  if (back > 0 && (lead & 0xC0) == 0xC0) return cut;
  return limit;
}

// Returns 0 where no whole, valid character starts, including one cut short by the end of `bytes`.
// The input must not be empty, since the first byte is read unchecked. Only the second byte ever
// has a narrower range than 80 to BF, which is what `low` and `high` hold.
std::size_t Utf8SequenceLength(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 are left out because they could only spell ASCII in two bytes; like a stray
  // continuation byte they end at the 0 below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    // A smaller second byte would spell a code point below U+10000, which has a shorter form.
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads of the following bytes, which would otherwise run past the end.
  if (bytes.size() < length) return 0;
  if (at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  }
  return length;
}

// Stops at the first fault, so the result equals bytes.size() only when all of it is valid. A
// character cut short at the end is not counted: 61 62 C3 gives 2.
std::size_t ValidUtf8Prefix(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t length = Utf8SequenceLength(bytes.substr(at));
    if (length == 0) break;
    at += length;
  }
  return at;
}

// The result points either into kLabels or into the caller's own label, so it must not outlive
// that label. A label the table lacks comes back trimmed but otherwise as written, which lets
// iconv be tried with it.
std::string_view CharsetOfLabel(std::string_view label) {
  const auto isWhitespace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; };
  while (!label.empty() && isWhitespace(label.front())) label.remove_prefix(1);
  while (!label.empty() && isWhitespace(label.back())) label.remove_suffix(1);
  // No label in the table is this long, so the lowered copy is spared; IsCharsetName later refuses
  // such a name by the same limit.
  if (label.size() > 40) return label;
  const std::string lowered = AsciiLowered(label);
  const auto* found = std::lower_bound(std::begin(kLabels), std::end(kLabels), std::string_view(lowered),
                                       [](const auto& row, std::string_view key) { return row.first < key; });
  // The search gives the first row not less than the key, which need not be a match: "latin7"
  // lands on "latin9", and must be returned as it is.
  if (found != std::end(kLabels) && found->first == lowered) return found->second;
  return label;
}

namespace {

// The length of the fault at the start of `bytes`, which holds no whole
// UTF-8 character there: a lead byte with the continuation bytes that
// could still follow it (the maximal subpart, one U+FFFD as browsers
// count), else one byte.
[[nodiscard]] std::size_t Utf8FaultLength(std::string_view bytes) {
  // The ranges must stay the same as in Utf8SequenceLength, which decides that there is a fault
  // here at all.
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = at(0);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 1;
  }
  std::size_t good = 1;
  // Counts the bytes that could still belong to the character and stops at the first that could
  // not. E2 82 41 gives 2, and the 'A' is read on its own. ED A0 80 gives 1, because A0 is above
  // 9F, so it ends as three faults. The result is at least 1, which keeps the loop in CheckUtf8
  // moving.
  while (good < length && good < bytes.size()) {
    const unsigned char next = at(good);
    if (good == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) break;
    ++good;
  }
  return good;
}

// UTF-8 as it stands, or with each fault as U+FFFD.
TConverted CheckUtf8(std::string_view bytes, bool replace) {
  TConverted result;
  result.Used = ValidUtf8Prefix(bytes);
  // Without `replace` the text ends before the first fault, and Used tells the caller where that
  // was. Text without a fault takes this way in both modes and is copied in one piece.
  if (!replace || result.Used == bytes.size()) {
    result.Utf8 = bytes.substr(0, result.Used);
    return result;
  }
  result.Utf8.reserve(bytes.size() + 16);
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t length = Utf8SequenceLength(bytes.substr(at));
    if (length > 0) {
      result.Utf8.append(bytes.substr(at, length));
      at += length;
    } else {
      result.Utf8 += kReplacement;
      ++result.Replaced;
      at += Utf8FaultLength(bytes.substr(at));
    }
  }
  // Faults count as used here, since each was read past: 61 E2 82 gives "a" and one U+FFFD, with
  // Used 3.
  result.Used = bytes.size();
  return result;
}

// x-user-defined: ASCII as it is, the bytes 0x80 to 0xFF as U+F780 to
// U+F7FF.
TConverted UserDefined(std::string_view bytes) {
  TConverted result;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // The offset is added to the byte itself, not to its distance from 0x80: 0xF700 + 0x80 is
    // U+F780.
    AppendUtf8(result.Utf8, byte < 0x80 ? char32_t{byte} : char32_t{0xF700} + byte);
  }
  result.Used = bytes.size();
  return result;
}

// The bytes one fault takes where the converter stopped at `in`. In the
// double-byte charsets of East Asia a lead byte and the byte after it that
// make no character are one fault, as browsers count them, unless that
// byte is ASCII, which reads on as itself; elsewhere a fault is one byte.
[[nodiscard]] std::size_t FaultLength(std::string_view charset, const char* in, std::size_t left) {
  // Charsets found in kLabels arrive under the spelling of its second column, but a name it lacks,
  // such as "euc-tw", arrives as the label wrote it. Hence the comparison that ignores case.
  static constexpr std::string_view kDoubleByte[] = {"GB18030", "BIG5-HKSCS", "CP932",  "CP949",
                                                     "EUC-JP",  "EUC-KR",     "BIG5",   "GBK",
                                                     "GB2312",  "SHIFT_JIS",  "EUC-CN", "EUC-TW"};
  const auto lead = static_cast<unsigned char>(in[0]);
  // The length is tested first, because a lead byte at the very end has no second byte to look at.
  if (left < 2 || lead < 0x81 || lead > 0xFE || static_cast<unsigned char>(in[1]) < 0x80) return 1;
  for (const std::string_view name : kDoubleByte) {
    if (EqualIgnoringAsciiCase(charset, name)) return 2;
  }
  return 1;
}

// Resolves the label, handles three charsets directly and gives the rest to iconv. With `replace`
// the whole input is read and each fault becomes U+FFFD; without it the result ends before the
// first fault. Nothing is returned only when the name is malformed or iconv does not know it; a
// fault in the text is not a failure.
std::optional<TConverted> Convert(std::string_view label, std::string_view bytes, bool replace) {
  std::string_view charset = CharsetOfLabel(label);
  // The common charsets without iconv: most text that declares one at all
  // is in UTF-8, and much of the rest in windows-1252, where every byte is
  // a character.
  if (charset == "UTF-8") return CheckUtf8(bytes, replace);
  if (charset == "windows-1252") return TConverted{Windows1252(bytes), bytes.size(), 0};
  if (charset == "x-user-defined") return UserDefined(bytes);
  // A byte order mark names the byte order of UTF-16, whatever the label.
  std::size_t orderMark = 0;
  if (charset == "UTF-16LE" || charset == "UTF-16BE") {
    // The mark is taken off below, as a converter told the byte order by name would pass it on as
    // the character U+FEFF.
    if (bytes.starts_with("\xFE\xFF")) charset = "UTF-16BE";
    if (bytes.starts_with("\xFF\xFE")) charset = "UTF-16LE";
    if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE")) orderMark = 2;
    bytes.remove_prefix(orderMark);
  }
  // At this point `charset` may be a label straight from the caller, so it is checked before it
  // reaches iconv_open.
  if (!IsCharsetName(charset)) return std::nullopt;
  // A converter carries state between calls and must not be used by two threads at once; one set
  // per thread needs no lock.
  thread_local TConverters converters;
  const std::optional<iconv_t> converter = converters.Get(charset);
  if (!converter) return std::nullopt;
  TConverted result;
  // iconv's interface takes the input as char** without changing it.
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  // A guess that suits most texts; the loop doubles it as needed. The 16 bytes more keep the size
  // above zero for empty input, where doubling would otherwise never help.
  std::string out(bytes.size() * 2 + 16, '\0');
  std::size_t produced = 0;
  bool faulted = false;
  // A null input flushes the state of a stateful charset (ISO-2022-JP).
  for (bool flushing = false;;) {
    // Worked out afresh on every pass, because a resize may move the buffer.
    char* outAt = out.data() + produced;
    std::size_t outLeft = out.size() - produced;
    const std::size_t done = flushing ? iconv(*converter, nullptr, nullptr, &outAt, &outLeft)
                                      : iconv(*converter, &in, &inLeft, &outAt, &outLeft);
    // Saved at once, before another library call can change errno.
    const int error = errno;
    produced = static_cast<std::size_t>(outAt - out.data());
    // Only the output ran full. iconv has already moved `in` and `inLeft` past what it converted,
    // so the next pass goes on from there, whether converting or flushing.
    if (done == static_cast<std::size_t>(-1) && error == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (!flushing && done == static_cast<std::size_t>(-1) && inLeft > 0) {
      // Stopped before a byte that is invalid (EILSEQ) or a sequence cut
      // short at the end (EINVAL).
      if (!faulted) result.Used = bytes.size() - inLeft;
      faulted = true;
      if (replace) {
        // One doubling is enough: the buffer is never shorter than 16 bytes, and the replacement
        // takes three.
        if (out.size() - produced < kReplacement.size()) out.resize(out.size() * 2);
        out.replace(produced, kReplacement.size(), kReplacement);
        produced += kReplacement.size();
        ++result.Replaced;
        // An invalid sequence is stepped over and the conversion goes on behind it with the same
        // converter.
        if (error == EILSEQ) {
          const std::size_t skip = FaultLength(charset, in, inLeft);
          in += skip;
          inLeft -= skip;
          continue;
        }
        // What is left is the start of a character that the input ends in. It is dropped whole, as
        // the one fault just counted.
        inLeft = 0;
      }
    }
    // Done, or stopped at a fault that is not read past.
    if (flushing) break;
    // One more pass flushes the converter, also after a fault that ended the conversion, so that
    // the text before it is complete.
    flushing = true;
  }
  // Cuts off the zeros the buffer was filled with beyond the converted text.
  out.resize(produced);
  result.Utf8 = std::move(out);
  if (!faulted) result.Used = bytes.size() - inLeft;
  // `bytes` no longer holds the order mark here, so its two bytes are added next: FF FE 41 00
  // counts 2 and then 4, the length the caller passed.
  if (replace) result.Used = bytes.size();
  result.Used += orderMark;  // a byte order mark taken off counts as converted
  return result;
}

}  // namespace

// Strict reading: the caller learns from Used whether everything was converted. For 61 FF 62
// labelled "utf-8" the text is "a" and Used is 1.
std::optional<TConverted> ConvertToUtf8(std::string_view label, std::string_view bytes) {
  return Convert(label, bytes, false);
}

// Lenient reading, to the end of the input: the same 61 FF 62 gives "a", U+FFFD and "b", with Used
// 3 and the fault counted in Replaced.
std::optional<TConverted> DecodeInCharset(std::string_view label, std::string_view bytes) {
  return Convert(label, bytes, true);
}

}  // namespace tolvane
