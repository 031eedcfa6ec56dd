// SPDX-License-Identifier: GPL-3.0-or-later
#include "reply/message_headers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <unordered_set>
#include <vector>

#include "app/settings.h"
#include "common/ascii_text.h"
#include "reply/address_list.h"
#include "store/text/encoded_words.h"

#ifndef TOLVANE_VERSION
#error "TOLVANE_VERSION must be defined by the build"
#endif

namespace tolvane {
namespace {

// The line length RFC 5322 asks header lines to keep within.
constexpr std::size_t kFoldedLine = 78;

// The characters a display name may not carry outside quotes.
constexpr std::string_view kNameSpecials = "()<>[]:;@\\,.\"";

// Puts a backslash before each quote mark and backslash, so that Al "Bo" comes out as "Al \"Bo\""
// and the outer quotes stay the ones that delimit the name.
std::string Quoted(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

// A display name as it may stand before "<address>".
std::string PhraseOf(std::string_view name) {
  name = TrimBlanks(name);
  // A name that already has its quotes is passed on as it stands, or it would be quoted twice. The
  // size test matters for a lone quote mark, which is both front and back: it is no quoted name
  // and goes on to Quoted.
  const bool quoted = name.size() >= 2 && name.front() == '"' && name.back() == '"';
  if (quoted || name.find_first_of(kNameSpecials) == std::string_view::npos) return std::string(name);
  return Quoted(name);
}

// Where the header lines of `message` end: after the line end before the
// empty line, or the whole text when there is none.
std::size_t HeaderEnd(std::string_view message) {
  // The header part is empty here. Returning 0 makes WithDoneHeaders put its lines before the
  // leading empty line, so they still become headers.
  if (message.starts_with('\n')) return 0;
  const std::size_t blank = message.find("\n\n");
  // The first of the two LFs belongs to the last header line: for "A: b\n\nHi" the pair is found
  // at 4 and the result is 5, so the remainder starts with the LF of the empty line.
  return blank == std::string_view::npos ? message.size() : blank + 1;
}

// The name has to start the line with the colon right behind it, so "Date" is not found in
// "Date-Sent: x" nor in a continuation line, which starts with a blank.
bool HasField(std::string_view header, std::string_view name) {
  for (std::size_t at = 0; at < header.size();) {
    const std::size_t feed = header.find('\n', at);
    const std::size_t end = feed == std::string_view::npos ? header.size() : feed + 1;
    const std::string_view line = header.substr(at, end - at);
    if (line.size() > name.size() && line[name.size()] == ':' &&
        EqualIgnoringAsciiCase(line.substr(0, name.size()), name)) {
      return true;
    }
    at = end;
  }
  return false;
}

// "Mon" ... "Sun" and "Jan" ... "Dec": English whatever the locale says.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The remainders come lowest digit first, so each is inserted at the front: 71 gives "z", then
// "1z". The loop tests at its end so that 0 yields "0" and not an empty text.
std::string Base36(std::uint64_t value) {
  constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 36]);
    value /= 36;
  } while (value != 0);
  return text;
}

}  // namespace

// Trimming here is what lets FromValue test for empty(): a setting that holds only blanks counts
// as not set.
TIdentity IdentityOf(const Settings& settings) {
  return {std::string(TrimBlanks(settings.Name)), std::string(TrimBlanks(settings.Address)),
          std::string(TrimBlanks(settings.Organization))};
}

std::string FromValue(const TIdentity& identity) {
  if (identity.Address.empty()) return {};
  if (identity.Name.empty()) return identity.Address;
  return PhraseOf(identity.Name) + " <" + identity.Address + ">";
}

TMessageStamp CurrentStamp() {
  std::random_device source;
  // One draw gives 32 bits, so two are combined, the first moved to the upper half. The cast comes
  // before the shift because shifting a 32-bit value by 32 is undefined.
  const std::uint64_t random = (static_cast<std::uint64_t>(source()) << 32) ^ source();
  return {std::time(nullptr), random};
}

std::string MessageDate(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // tm_gmtoff is in seconds east of UTC. The sign is split off before hours and minutes are taken,
  // so that neither part prints a minus of its own: -12600 becomes -210 minutes, then '-', 3 and
  // 30, printed as "-0330".
  const long offset = local.tm_gmtoff / 60;
  const long minutes = offset < 0 ? -offset : offset;
  char text[64];
  // The day and month names go to %s through data(), which works because the views cover whole
  // string literals and so end in a NUL. The remainders keep both indexes inside their arrays.
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                kWeekdays[static_cast<std::size_t>(local.tm_wday) % 7].data(), local.tm_mday,
                kMonths[static_cast<std::size_t>(local.tm_mon) % 12].data(), local.tm_year + 1900, local.tm_hour,
                local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return text;
}

std::string NewMessageId(const TMessageStamp& stamp, std::string_view address) {
  // The last '@' is the one before the domain; a quoted local part may hold others.
  const std::size_t at = address.rfind('@');
  if (at == std::string_view::npos) return {};
  const std::string_view domain = TrimBlanks(address.substr(at + 1));
  // These characters would break the "<...@...>" form. The empty result tells WithDoneHeaders to
  // leave the Message-ID line out.
  if (domain.empty() || domain.find_first_of("<>() \t") != std::string_view::npos) return {};
  // Sixteen hex digits, zeros in front included, and the closing NUL.
  char random[17];
  std::snprintf(random, sizeof random, "%016llx", static_cast<unsigned long long>(stamp.Random));
  return "<" + Base36(static_cast<std::uint64_t>(stamp.Now)) + "." + random + "@" + std::string(domain) + ">";
}

std::string UserAgent() { return "Tolvane/" TOLVANE_VERSION; }

std::string WithDoneHeaders(std::string_view message, const TMessageStamp& stamp, std::string_view address) {
  // Fields are looked for in the header part alone, so a body line such as "Date: tomorrow" does
  // not keep the real Date line from being added.
  const std::size_t end = HeaderEnd(message);
  const std::string_view header = message.substr(0, end);
  std::string added;
  if (!HasField(header, "Date")) added += "Date: " + MessageDate(stamp.Now) + "\n";
  if (const std::string id = NewMessageId(stamp, address); !id.empty() && !HasField(header, "Message-ID")) {
    added += "Message-ID: " + id + "\n";
  }
  if (!HasField(header, "User-Agent")) added += "User-Agent: " + UserAgent() + "\n";
  std::string out(header);
  // A last header line without its line end still ends before the new ones.
  if (!out.empty() && !out.ends_with('\n')) out += '\n';
  out += added;
  // Starts with the empty line, or is empty when the message has no empty line.
  out += message.substr(end);
  return out;
}

std::string FoldedReferencesLine(std::string_view value) {
  std::string line = "References: " + std::string(value);
  // A line that fits keeps the blanks of `value`; once folded, each run of blanks between IDs
  // becomes one blank or a line break.
  if (line.size() <= kFoldedLine) return line;
  line = "References:";
  std::size_t length = line.size();
  for (std::size_t at = 0; at < value.size();) {
    const std::size_t begin = value.find_first_not_of(" \t", at);
    if (begin == std::string_view::npos) break;
    std::size_t stop = value.find_first_of(" \t", begin);
    if (stop == std::string_view::npos) stop = value.size();
    const std::string_view id = value.substr(begin, stop - begin);
    // The first ID stays on the name's line; each other one that would
    // pass the limit starts a continuation line.
    if (length > std::string_view("References:").size() && length + 1 + id.size() > kFoldedLine) {
      // `length` counts the current output line. With two IDs of 40 characters the first brings it
      // to 11 + 1 + 40 = 52; the second would make 93, so it starts a new line. The blank added
      // below then marks that line as a continuation. An ID too long for the limit stands on its
      // line whole.
      line += "\n";
      length = 0;
    }
    line += ' ';
    line += id;
    length += 1 + id.size();
    at = stop;
  }
  return line;
}

std::string RecipientValue(std::string_view value) {
  if (value.ends_with('\n')) value.remove_suffix(1);
  std::string shown;
  for (const std::string_view mailbox : Mailboxes(value)) {
    if (MailboxAddress(mailbox).empty()) continue;
    std::string text;
    const std::size_t open = mailbox.find('<');
    if (open == std::string_view::npos) {
      text = DecodeEncodedWords(mailbox);  // an address, perhaps with its name in a comment
    } else {
      // Decoding comes before PhraseOf because it can bring out characters that need quotes: an
      // encoded "Doe, Jane" has no bare comma until it is decoded, and left unquoted the comma
      // would read as the end of a mailbox.
      const std::string name = PhraseOf(DecodeEncodedWords(mailbox.substr(0, open)));
      text = name.empty() ? std::string(mailbox.substr(open)) : name + " " + std::string(mailbox.substr(open));
    }
    if (!shown.empty()) shown += ", ";
    shown += text;
  }
  return shown;
}

std::string ReplyAllCc(std::string_view to, std::string_view cc, std::string_view own, std::string_view replyTo) {
  // Holds the lowered addresses to leave out: `own` and those of `replyTo` from the start, then
  // each one as it is met below.
  std::unordered_set<std::string> left;
  if (!TrimBlanks(own).empty()) left.insert(AsciiLowered(TrimBlanks(own)));
  for (const std::string_view mailbox : Mailboxes(replyTo))
    left.insert(AsciiLowered(TrimBlanks(MailboxAddress(mailbox))));
  std::string kept;
  for (const std::string_view list : {to, cc}) {
    for (const std::string_view mailbox : Mailboxes(list)) {
      const std::string address = AsciiLowered(TrimBlanks(MailboxAddress(mailbox)));
      if (address.empty() || !left.insert(address).second) continue;
      const std::string shown = RecipientValue(mailbox);
      if (shown.empty()) continue;
      if (!kept.empty()) kept += ", ";
      kept += shown;
    }
  }
  return kept;
}

}  // namespace tolvane
