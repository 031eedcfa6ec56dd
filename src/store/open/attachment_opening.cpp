// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/open/attachment_opening.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/ascii_text.h"
#include "common/directories.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "store/open/content_type.h"
#include "store/text/mime/article_text.h"
#include "store/text/mime/attachments.h"

namespace tolvane {
namespace {

// The passive types, each with the extensions its files carry. Nothing
// here runs code where the desktop opens it: no HTML or SVG (scripts), no
// office documents (macros), no archives, programs or scripts.
struct TPassiveType {
  // Compared byte for byte with the media type found in the content, so it must be spelled in
  // lower case, just as libmagic gives it.
  std::string_view Type;
  // Must be lower case, since Extension lowers a name's ending before HasWord looks for it here.
  std::string_view Extensions;  // blank-separated, without dots
};
// CheckOpenable decides by the first row whose type matches, so a type needs all its extensions in
// one row; a second row for it would never be reached. Formats known under two type names, such as
// bmp and wav, have a row for each name.
constexpr TPassiveType kPassiveTypes[] = {
    {"image/png", "png"},        {"image/jpeg", "jpg jpeg jpe"}, {"image/gif", "gif"},
    {"image/webp", "webp"},      {"image/bmp", "bmp"},           {"image/x-ms-bmp", "bmp"},
    {"image/tiff", "tif tiff"},  {"application/pdf", "pdf"},     {"text/plain", "txt text log asc"},
    {"audio/mpeg", "mp3"},       {"audio/ogg", "ogg oga opus"},  {"audio/flac", "flac"},
    {"audio/x-wav", "wav"},      {"audio/wav", "wav"},           {"audio/x-m4a", "m4a"},
    {"video/mp4", "mp4 m4v"},    {"video/webm", "webm"},         {"video/ogg", "ogv ogg"},
    {"video/x-matroska", "mkv"}, {"video/quicktime", "mov"},     {"video/mpeg", "mpg mpeg"},
};

// The extension of a file name, lower case, without its dot; "" without one.
std::string Extension(std::string_view name) {
  // Only the last dot counts: "scan.tar.PNG" gives "png". WriteAttachmentToOpen passes a whole
  // path, so a name without a dot under "/home/user/.cache" gives "cache/tolvane-open/notes",
  // which no row holds.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return AsciiLowered(name.substr(dot + 1));
}

// Compares whole words, so "jp" is not found in "jpg jpeg jpe". An empty word is not found either
// as long as the list has single blanks between its words, which is how a name without an
// extension gets refused.
bool HasWord(std::string_view words, std::string_view word) {
  while (!words.empty()) {
    const std::size_t blank = words.find(' ');
    if (words.substr(0, blank) == word) return true;
    // The last word has no blank after it; removing all that is left ends the loop.
    words.remove_prefix(blank == std::string_view::npos ? words.size() : blank + 1);
  }
  return false;
}

// Why a content type is not opened, in a reader's words.
TProblemText WhyNot(std::string_view type) {
  // ContentMediaType gives an empty type when libmagic fails, so an unreadable file ends here as a
  // refusal.
  if (type.empty()) return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "its content is of no type Tolvane can tell"));
  if (type == "text/html" || type == "application/xhtml+xml")
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "HTML can run scripts in a browser"));
  if (type == "image/svg+xml")
    return TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "SVG pictures can run scripts in a browser"));
  return TProblemText(
      TOLVANE_PROBLEM_TEXT("Problem", "its content is %1, which may run code or is not known to be safe to open"),
      std::string(type));
}

TProblem Refused(TProblemText text) { return MakeProblem(TProblemKind::Refused, {}, 0, std::move(text)); }

// Makes `folder` for this user alone, or checks that it is so.
TResult PrivateFolder(const std::string& folder) {
  // A folder left from an earlier run is fine, but EEXIST also comes for a file or a link of that
  // name, so the checks below run in either case.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return MakeProblem(TProblemKind::CannotWrite, folder, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the folder: %1"), SystemErrorText(errno)}, errno);
  }
  struct stat status {};
  // lstat looks at a link itself, so a link to a folder fails S_ISDIR. The mask 077 holds the
  // group's and others' bits: mode 0750 leaves 050 and is refused, 0700 leaves 0.
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() ||
      (status.st_mode & 077) != 0) {
    return MakeProblem(TProblemKind::Refused, folder, 0,
                       TOLVANE_PROBLEM_TEXT("Problem", "The folder is not a private folder of this user"));
  }
  return {};
}

// A name in `folder` nothing stands at yet: the safe name, or "N-" before it.
std::string FreePath(const std::string& folder, const TAttachment& attachment) {
  const std::string name = SafeFileName(attachment.Name, attachment.Number);
  std::string path = JoinPath(folder, name);
  struct stat status {};
  // With "a.png" taken it tries "2-a.png", then "3-a.png". The number goes in front so that the
  // extension, which CheckOpenable reads, stays as it is. lstat makes a dangling link count as
  // taken too.
  for (int n = 2; ::lstat(path.c_str(), &status) == 0; ++n) path = JoinPath(folder, std::to_string(n) + "-" + name);
  return path;
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable becomes "", which OpenFolderPath passes over like a relative path.
  return value != nullptr ? value : "";
}

}  // namespace

std::string OpenFolderPath(std::string_view runtimeDir, std::string_view cacheHome, std::string_view home) {
  // The result is a folder of its own below the base, never the base itself, because
  // EmptyOpenFolder deletes it with all it holds.
  constexpr std::string_view kName = "tolvane-open";
  if (runtimeDir.starts_with('/')) return JoinPath(std::string(runtimeDir), kName);
  if (cacheHome.starts_with('/')) return JoinPath(std::string(cacheHome), kName);
  if (home.starts_with('/')) return JoinPath(JoinPath(std::string(home), ".cache"), kName);
  return {};
}

std::string ProcessOpenFolderPath() {
  return OpenFolderPath(Variable("XDG_RUNTIME_DIR"), Variable("XDG_CACHE_HOME"), Variable("HOME"));
}

TResult CheckOpenable(std::string_view fileName, std::string_view contentType) {
  const std::string extension = Extension(fileName);
  for (const TPassiveType& passive : kPassiveTypes) {
    if (passive.Type != contentType) continue;
    // Only the extensions of the content's own type count: a PNG picture named "x.jpg" is refused
    // although "jpg" stands in another row.
    if (HasWord(passive.Extensions, extension)) return {};
    return Refused(TProblemText(
        TOLVANE_PROBLEM_TEXT(
            "Problem",
            "its name does not end as a file of its content (%1) does, so the desktop might open it as something else"),
        std::string(contentType)));
  }
  return Refused(WhyNot(contentType));
}

TResultOf<std::string> WriteAttachmentToOpen(const TGroup& area, const TArticle& article, const TAttachment& attachment,
                                             const std::string& folder) {
  if (folder.empty())
    return Refused(
        TOLVANE_PROBLEM_TEXT("Problem", "There is no folder to open attachments from (no XDG_RUNTIME_DIR or HOME)"));
  if (TResult made = PrivateFolder(folder); made.Failed()) return made.Problem();
  const std::string path = FreePath(folder, attachment);
  if (TResult saved = SaveAttachment(area, article, attachment.Number, path, TExisting::Keep); saved.Failed()) {
    return saved.Problem();
  }
  // Readable by this user alone, and never executable.
  ::chmod(path.c_str(), 0600);
  // The type is read from the written file, so the check can only follow the saving. It takes the
  // final path, whose ending is what the desktop will see.
  if (TResult openable = CheckOpenable(path, ContentMediaType(path)); openable.Failed()) {
    // A failed removal is dropped so that the caller still gets the reason for the refusal.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return openable.Problem();
  }
  return path;
}

void EmptyOpenFolder(const std::string& folder) {
  if (folder.empty()) return;
  struct stat status {};
  // Only our own private folder, never what a link points at.
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) return;
  std::error_code ignored;
  // Links inside the folder are removed themselves, not what they point at.
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace tolvane
