// SPDX-License-Identifier: GPL-3.0-or-later
// Outgoing messages as MIME says they must be when they hold more than
// ASCII: the body's charset declared, and the non-ASCII words of header
// values written as RFC 2047 encoded-words, so that every reader shows
// them as the user wrote them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// The longest line, without its line end, that a header field holding
// encoded-words is folded to; RFC 2047 asks for 76.
inline constexpr std::size_t kMaxEncodedLine = 76;

// `message` (header lines, an empty line, the body; lines end with LF) as it
// goes out. All ASCII: unchanged, byte for byte. Otherwise:
// - in Subject, Comments, Keywords, Organization, Summary and X- fields,
//   the words with bytes above 127 are encoded; in From, To, Cc, Bcc,
//   Reply-To and Sender the names are (a display name, a quoted name, a
//   comment after an address), never an address; other fields (Newsgroups,
//   References, ...) stay as written. A field that is changed is unfolded
//   and folded again at blanks, within kMaxEncodedLine where its words
//   allow;
// - the charset of a value is UTF-8 when it is valid UTF-8, else
//   windows-1252; the same rule for the body gives its charset;
// - "MIME-Version: 1.0", "Content-Type: text/plain; charset=..." and
//   "Content-Transfer-Encoding: 8bit" end the header lines, each unless the
//   header already has a field of that name.
// The header lines are those before the first empty line (all of them when
// there is none).
[[nodiscard]] std::string AsOutgoingMessage(std::string_view message);

// `text` (one unstructured header value, unfolded) with its non-ASCII words
// as encoded-words, folded for a field whose "Name:" takes `nameLength`
// bytes; no line end at the end.
[[nodiscard]] std::string EncodeUnstructured(std::string_view text, std::size_t nameLength);

// The same for a list of mailboxes: names encoded, addresses as they are.
[[nodiscard]] std::string EncodeAddressList(std::string_view text, std::size_t nameLength);

}  // namespace tolvane
