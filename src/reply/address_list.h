// SPDX-License-Identifier: GPL-3.0-or-later
// Lists of mailboxes in header values ("Ann <a@x>, \"Lee, Bo\" <b@y>"),
// split the way RFC 5322 reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The pieces of `value` between the commas that stand outside quoted
// strings, angle brackets and comments (which nest); a backslash in a quoted
// string or a comment takes the next character as it is.
[[nodiscard]] std::vector<std::string_view> SplitAtListCommas(std::string_view value);

// The address of one mailbox: from after the first "<" up to the last ">"
// (empty when there is no ">" after it), or the whole text without a "<".
[[nodiscard]] std::string MailboxAddress(std::string_view mailbox);

// The mailboxes of a list, blanks at their ends taken off: the pieces
// between list commas when every piece holds an address of its own (in
// angle brackets, or bare with an "@"); otherwise ("Smith, John <j@x>") the
// whole value as one mailbox.
[[nodiscard]] std::vector<std::string_view> Mailboxes(std::string_view value);

}  // namespace tolvane
