// SPDX-License-Identifier: GPL-3.0-or-later
// The include graph of src/. Each folder is its own library linking only the
// folders below it, but every header sits under one include root, so a wrong
// #include would still compile. This reads every #include under src/ and
// fails on one that crosses an edge of the graph
//   common <- store, app, platform <- packet, reply <- cli, ui
// or that pulls in Qt outside src/ui. The graph is the one the libraries
// link by: the table is written from TOLVANE_LAYERS in src/CMakeLists.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {
namespace {

// What each folder may include, itself among them. cli and ui stand on top:
// they may include everything below them, but not each other.
const std::map<std::string, std::set<std::string>, std::less<>> kMayInclude = {
#include "layers_table.inc"
};

struct TInclude {
  char Open;  // '"' or '<'
  std::string Name;
};

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The header named by an #include line, or nothing for any other line.
std::optional<TInclude> ParseInclude(std::string_view line) {
  line = SkipBlanks(line);
  if (!line.starts_with('#')) return std::nullopt;
  line = SkipBlanks(line.substr(1));
  if (!line.starts_with("include")) return std::nullopt;
  line = SkipBlanks(line.substr(7));
  if (line.empty() || (line.front() != '"' && line.front() != '<')) return std::nullopt;
  const char open = line.front();
  const auto close = line.find(open == '"' ? '"' : '>', 1);
  if (close == std::string_view::npos) return std::nullopt;
  return TInclude{open, std::string(line.substr(1, close - 1))};
}

bool IsQtHeader(std::string_view name) { return name.starts_with('Q') || name.starts_with("qt"); }

// Why `line` of a file in folder `folder` of src/ breaks the graph, or
// nothing when it does not.
std::optional<std::string> Violation(std::string_view folder, std::string_view line) {
  const std::optional<TInclude> include = ParseInclude(line);
  if (!include) return std::nullopt;
  const auto allowed = kMayInclude.find(folder);
  if (allowed == kMayInclude.end()) {
    return "src/" + std::string(folder) + " is not in the layer graph; give it its place there";
  }
  if (folder != "ui" && IsQtHeader(include->Name)) {
    return "Qt header " + include->Name + " outside src/ui";
  }
  if (include->Open == '<') return std::nullopt;
  // A name without a folder is found beside the including file.
  const auto slash = include->Name.find('/');
  const std::string target = slash == std::string::npos ? std::string(folder) : include->Name.substr(0, slash);
  if (allowed->second.contains(target)) return std::nullopt;
  return "src/" + std::string(folder) + " may not include \"" + include->Name + "\"";
}

TEST(Layers, TheRuleItself) {
  struct TCase {
    const char* Name;
    const char* Folder;
    const char* Line;
    bool Breaks;
  };
  const std::vector<TCase> cases = {
      {"common includes itself", "common", "#include \"common/paths.h\"", false},
      {"common includes nothing above it", "common", "#include \"store/group.h\"", true},
      {"store stands on common", "store", "#include \"common/problem.h\"", false},
      {"store does not include packet", "store", "#include \"packet/areas_file.h\"", true},
      {"app and store are apart", "app", "#include \"store/group.h\"", true},
      {"platform does not include reply", "platform", "#include \"reply/batch.h\"", true},
      {"packet stands on store", "packet", "#include \"store/group.h\"", false},
      {"packet does not link app", "packet", "#include \"app/settings.h\"", true},
      {"packet does not link platform", "packet", "#include \"platform/launcher.h\"", true},
      {"reply stands on app and platform", "reply", "#include \"platform/launcher.h\"", false},
      {"reply and packet are apart", "reply", "#include \"packet/areas_file.h\"", true},
      {"cli includes the core", "cli", "#include \"packet/areas_file.h\"", false},
      {"cli does not include ui", "cli", "#include \"ui/main_window.h\"", true},
      {"ui does not include cli", "ui", "#include \"cli/commands.h\"", true},
      {"ui includes reply", "ui", "#include \"reply/reply_info.h\"", false},
      {"blanks around the hash", "common", "  #  include  \"store/group.h\"", true},
      {"a name without a folder is the file's own", "store", "#include \"group.h\"", false},
      {"a way out through ..", "store", "#include \"../ui/window.h\"", true},
      {"a commented-out include", "common", "// #include \"ui/window.h\"", false},
      {"a standard header", "common", "#include <queue>", false},
      {"Qt in the core", "platform", "#include <QProcess>", true},
      {"a Qt module header in the core", "store", "#include <QtCore/QString>", true},
      {"Qt in ui", "ui", "#include <QWidget>", false},
      {"a folder outside the graph", "gui", "#include \"common/paths.h\"", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Violation(c.Folder, c.Line).has_value(), c.Breaks) << c.Folder << ": " << c.Line;
  }
}

bool IsSourceFile(const std::filesystem::path& path) {
  static const std::set<std::string, std::less<>> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl", ".inc"};
  return kExtensions.contains(path.extension().string());
}

TEST(Layers, EveryIncludeUnderSrcKeepsToTheGraph) {
  const std::filesystem::path root = TOLVANE_SOURCE_DIR;
  ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
  std::vector<std::string> read;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !IsSourceFile(entry.path())) continue;
    const std::filesystem::path relative = entry.path().lexically_relative(root);
    // A file directly in src/ belongs to no folder, which the graph refuses.
    const std::string folder = relative.has_parent_path() ? relative.begin()->string() : std::string();
    std::ifstream file(entry.path());
    ASSERT_TRUE(file) << entry.path();
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      if (const auto why = Violation(folder, line)) {
        ADD_FAILURE() << "src/" << relative.string() << ":" << number << ": " << *why;
      }
    }
    read.push_back(relative.generic_string());
  }
  // A scan that found nothing would pass whatever the sources say.
  for (const char* known : {"common/problem.h", "store/index/line_scan_loops.inc"}) {
    EXPECT_NE(std::find(read.begin(), read.end(), known), read.end()) << known;
  }
}

// GMime and GLib are the MIME reader module's own business: only its
// sources in src/store/text/mime include them, or the header that wraps them, so
// no window, no command, no core header and not the store's loader of the
// module sees a GMime type.
TEST(Layers, GMimeStaysInsideTheStoresMimeFolder) {
  const std::filesystem::path root = TOLVANE_SOURCE_DIR;
  bool sawGMime = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !IsSourceFile(entry.path())) continue;
    const std::string relative = entry.path().lexically_relative(root).generic_string();
    // The module's sources, and the one header that wraps GMime for them.
    static const std::set<std::string, std::less<>> kModule = {
        "store/text/mime/mime_reader.cpp", "store/text/mime/html_text.cpp", "store/text/mime/flowed_text.cpp",
        "store/text/mime/gmime_objects.h"};
    const bool inside = kModule.contains(relative);
    std::ifstream file(entry.path());
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      const std::optional<TInclude> include = ParseInclude(line);
      if (!include) continue;
      const std::string& name = include->Name;
      const bool gmime = name.starts_with("gmime/") || name.starts_with("glib") || name.starts_with("gio/") ||
                         name == "store/text/mime/gmime_objects.h";
      sawGMime = sawGMime || gmime;
      if (gmime && !inside)
        ADD_FAILURE() << "src/" << relative << ":" << number << ": " << name << " outside the MIME reader module";
    }
  }
  EXPECT_TRUE(sawGMime) << "the scan found GMime nowhere";
}

}  // namespace
}  // namespace tolvane
