// SPDX-License-Identifier: GPL-3.0-or-later
// Saving an article's attachments as files in a folder the user chose.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/file_io.h"
#include "common/problem.h"

namespace tolvane {

struct TArticle;
class TGroup;

// The longest file name SafeFileName gives, in bytes.
inline constexpr std::size_t kMaxSavedNameBytes = 200;

// A name for attachment `number` that stays a plain file in the folder it
// is saved to: the sender's name after its last "/" or "\", without control
// characters, leading dots or blanks, or trailing dots and blanks, cut to
// kMaxSavedNameBytes on a character boundary; "attachment-N" when nothing
// is left.
[[nodiscard]] std::string SafeFileName(std::string_view name, std::size_t number);

struct TAttachment;

// Where an attachment is saved in `folder`, and whether something (a file,
// a folder, a link) already stands there.
struct TAttachmentTarget {
  std::string Path;
  bool Taken = false;
};
[[nodiscard]] TAttachmentTarget AttachmentTarget(const std::string& folder, const TAttachment& attachment);

// Writes attachment `number` of the article, decoded, to `path` through a
// temporary file beside it that is flushed and renamed into place, so a
// failure leaves no part of a file. With TExisting::Keep a file at `path`
// stays as it is and the problem's SystemError is EEXIST.
TResult SaveAttachment(const TGroup& area, const TArticle& article, std::size_t number, const std::string& path,
                       TExisting existing);

}  // namespace tolvane
