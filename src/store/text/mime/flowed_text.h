// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the format=flowed form (lines that end with a blank continue on
// the next one), reflowed for the reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// The width reflowed paragraphs are wrapped to, in characters.
inline constexpr std::size_t kFlowedWidth = 76;

// `text` (UTF-8, lines ending with a line feed) with each run of flowed
// lines of one quote depth joined and wrapped at blanks to kFlowedWidth
// characters, its quote marks ("> " for each level) in front of every line.
// Space-stuffing is undone; with `deleteSpace` (delsp=yes) the blank that
// marks a flowed line is no part of the text. Fixed lines, words longer
// than the width and everything from the signature line "-- " on stay as
// they are.
[[nodiscard]] std::string ReflowText(std::string_view text, bool deleteSpace);

}  // namespace tolvane
