// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a command setting (editor, viewer, compress command) into the
// words of an argument vector, so programs start without a shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The words of `command`, split at blanks and tabs. Single and double quotes
// group characters, blanks included, into a word and are removed; quoted and
// plain parts that touch make one word, and a quote that is never closed runs
// to the end. Nothing is expanded (no variables, "~" or wildcards) and a
// backslash is an ordinary character, so "C:\Tools\ed.exe" stays as typed.
// An empty pair of quotes is an empty word; blanks alone give no words.
[[nodiscard]] std::vector<std::string> SplitCommandWords(std::string_view command);

// Where in `command` a quote opens that is never closed (0-based), or
// nothing: such a command is refused rather than split, since its last word
// would run on unseen ("zip -jm \"" would pack into a hidden ".zip").
[[nodiscard]] std::optional<std::size_t> FindUnclosedQuote(std::string_view command);

}  // namespace tolvane
