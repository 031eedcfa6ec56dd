// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/text/mime/attachments.h"

#include <sys/stat.h>

#include "common/ascii_text.h"
#include "common/paths.h"
#include "store/index/article.h"
#include "store/text/charsets.h"
#include "store/text/mime/article_text.h"

namespace tolvane {

// Turns the name a sender gave an attachment into a path inside a chosen folder, and writes the
// decoded part to a path. AttachmentTarget joins the folder with what SafeFileName leaves of the
// name and looks whether that place is occupied. SaveAttachment does not rely on that look:
// `existing` settles what happens to a file at the path when writing.
std::string SafeFileName(std::string_view name, std::size_t number) {
  if (const std::size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  std::string safe;
  safe.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsAsciiControl(name[i])) continue;
    // A C1 control takes two bytes in UTF-8, so its second byte is skipped too.
    if (IsC1ControlAt(name, i)) {
      ++i;
      continue;
    }
    safe += name[i];
  }
  const std::size_t first = safe.find_first_not_of(". ");
  safe.erase(0, first == std::string::npos ? safe.size() : first);
  while (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) safe.pop_back();
  // The cut can leave a dot or blank at the end again, hence the second trim.
  safe.resize(CutOnCharacter(safe, kMaxSavedNameBytes));
  while (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) safe.pop_back();
  if (safe.empty()) return "attachment-" + std::to_string(number);
  return safe;
}

TAttachmentTarget AttachmentTarget(const std::string& folder, const TAttachment& attachment) {
  TAttachmentTarget target;
  target.Path = JoinPath(folder, SafeFileName(attachment.Name, attachment.Number));
  struct stat status {};
  // lstat does not follow links, so a dangling link counts as taken.
  target.Taken = ::lstat(target.Path.c_str(), &status) == 0;
  return target;
}

TResult SaveAttachment(const TGroup& area, const TArticle& article, std::size_t number, const std::string& path,
                       TExisting existing) {
  return WriteFileAtomically(
      path, [&](TFileWriter& out) { return WriteAttachment(area, article, number, out); }, existing);
}

}  // namespace tolvane
