// SPDX-License-Identifier: GPL-3.0-or-later
// The text of an HTML part, for a message that has no plain text.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The text of `html` (UTF-8): tags dropped, <br>, <p>, <div>, <li> and
// the other block tags a line break each, runs of white space one blank,
// character references and the common named entities decoded, the contents
// of <script>, <style>, <head> and comments dropped. Lines end with a line
// feed; no line starts or ends with a blank, and at most one line in a row
// is empty.
[[nodiscard]] std::string HtmlText(std::string_view html);

}  // namespace tolvane
