// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/default_editor.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/command_words.h"

namespace tolvane {
namespace {

// Picks an editor to start: the user's environment settings come first, then the caller's
// alternative, then a few common editors, and the first that access() finds executable wins. The
// search reads variables only through the lookup it is given; CheckDefaultEditor runs it on the
// real process environment and turns an empty result into a problem.
bool IsRunnable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// `program` as it would be run: itself when it holds a slash, else the first
// runnable file of that name in the folders of `path`.
std::optional<std::string> Resolve(const std::string& program, std::string_view path) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    if (IsRunnable(program)) return program;
    return std::nullopt;
  }
  while (true) {
    const std::size_t colon = path.find(':');
    // Without a colon left, substr takes the whole rest, so the last folder is tried before the
    // loop ends.
    std::string folder(path.substr(0, colon));
    // An empty part of the list means the current folder: "/usr/bin::/bin" tries "." second.
    if (folder.empty()) folder = ".";
    if (const std::string candidate = folder + "/" + program; IsRunnable(candidate)) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    path.remove_prefix(colon + 1);
  }
}

}  // namespace

std::optional<std::string> FindDefaultEditor(const TEnvironmentLookup& environment, const std::string& alternative) {
  // The fallback list serves only an unset PATH; one set to an empty text stays empty and searches
  // just ".".
  const std::string path = environment("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    const std::optional<std::string> value = environment(variable);
    if (!value) continue;
    const std::vector<std::string> words = SplitCommandWords(*value);
    if (words.empty()) continue;
    // Only the first word is looked up, so "vi -R" gives the path of vi; if it is not found, the
    // next variable gets its turn.
    if (std::optional<std::string> found = Resolve(words.front(), path)) return found;
  }
  // Checked as given, without a search through PATH; an empty text fails here and falls through.
  if (IsRunnable(alternative)) return alternative;
  for (const char* fallback : {"nano", "nano-tiny", "vi"}) {
    if (std::optional<std::string> found = Resolve(fallback, path)) return found;
  }
  return std::nullopt;
}

std::optional<std::string> ProcessEnvironment(std::string_view name) {
  // getenv needs a closing NUL, which a string_view does not promise, hence the temporary string.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

TResult CheckDefaultEditor() {
  if (FindDefaultEditor(ProcessEnvironment)) return {};
  return MakeProblem(TProblemKind::NotSet, {}, 0, kNoEditorFound);
}

}  // namespace tolvane
