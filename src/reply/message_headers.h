// SPDX-License-Identifier: GPL-3.0-or-later
// The header lines every outgoing message carries besides its recipients
// and subject: the user's identity (From, Organization), the lines added at
// Done (Date, Message-ID, User-Agent), and the forms of the reply headers
// (References folded, the Cc of a reply to all, a mailbox shown with its
// name).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace tolvane {

struct Settings;

// The user as the messages name them; Address empty means no From and no
// Message-ID is written.
struct TIdentity {
  std::string Name;
  std::string Address;
  std::string Organization;
};

[[nodiscard]] TIdentity IdentityOf(const Settings& settings);

// "Name <Address>", the name in quotes when it holds a character that a
// name may not carry bare ("Doe, Jane"); the bare address without a name;
// "" without an address. A name that is not ASCII stays as it is here: the
// message goes out as MIME, which encodes it (AsOutgoingMessage).
[[nodiscard]] std::string FromValue(const TIdentity& identity);

// What Done needs to date and name a message: the time and a random number.
struct TMessageStamp {
  std::time_t Now = 0;
  std::uint64_t Random = 0;
};

// This moment and a random number from the system's source.
[[nodiscard]] TMessageStamp CurrentStamp();

// The RFC 5322 date of `when` in the local time zone, with its weekday,
// seconds and the zone's offset, in English whatever the locale:
// "Mon, 04 Jan 2027 08:49:01 +0100".
[[nodiscard]] std::string MessageDate(std::time_t when);

// A new Message-ID "<TIME.RANDOM@DOMAIN>" with the address's domain, or ""
// when the address has none.
[[nodiscard]] std::string NewMessageId(const TMessageStamp& stamp, std::string_view address);

// "Tolvane/VERSION".
[[nodiscard]] std::string UserAgent();

// `message` (header lines, an empty line, the body; LF line ends) with
// Date, Message-ID (when the address has a domain) and User-Agent added at
// the end of its header lines, each unless the header has a field of that
// name already (in any letter case): the user's own edits win.
[[nodiscard]] std::string WithDoneHeaders(std::string_view message, const TMessageStamp& stamp,
                                          std::string_view address);

// The header line "References: VALUE" (without its line end), folded
// between message IDs so that its lines stay within 78 characters where
// the IDs allow; a value that fits stays as it is.
[[nodiscard]] std::string FoldedReferencesLine(std::string_view value);

// A From, Reply-To, To or Cc value as a recipient field shows it: the
// mailboxes with their names, encoded-words decoded, a decoded name that
// needs quotes quoted. "" when the value holds no address that
// ExtractAddress can take.
[[nodiscard]] std::string RecipientValue(std::string_view value);

// The Cc of a reply to all: the mailboxes of the answered `to` and `cc`
// (as RecipientValue shows them), less those whose address is `own` or is
// already among the addresses of `replyTo`, and each address once.
// Addresses compare without regard to letter case.
[[nodiscard]] std::string ReplyAllCc(std::string_view to, std::string_view cc, std::string_view own,
                                     std::string_view replyTo);

}  // namespace tolvane
