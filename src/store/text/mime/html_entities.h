// SPDX-License-Identifier: GPL-3.0-or-later
// HTML5's named character references that libxml2's HTML parser lacks.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The characters of the named reference `name` ("check" for "&check;"),
// when it is one of HTML5's that libxml2 does not know; empty otherwise.
[[nodiscard]] std::u32string Html5Entity(std::string_view name);

}  // namespace tolvane
