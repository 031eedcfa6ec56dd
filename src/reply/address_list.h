// SPDX-License-Identifier: GPL-3.0-or-later
// Lists of mailboxes in header values ("Ann <a@x>, \"Lee, Bo\" <b@y>"),
// split the way RFC 5322 reads them.
#pragma once

#include <string_view>
#include <vector>

namespace tolvane {

// The pieces of `value` between the commas that stand outside quoted
// strings, angle brackets and comments (which nest); a backslash in a quoted
// string or a comment takes the next character as it is.
[[nodiscard]] std::vector<std::string_view> SplitAtListCommas(std::string_view value);

}  // namespace tolvane
