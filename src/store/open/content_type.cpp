// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/open/content_type.h"

#include <magic.h>

#include <memory>

namespace tolvane {

std::string ContentMediaType(const std::string& path) {
  // A cookie per question: loading the database takes a few milliseconds,
  // a user opens one attachment at a time, and a cookie is not shared
  // between threads.
  const std::unique_ptr<std::remove_pointer_t<magic_t>, decltype(&::magic_close)> cookie(
      ::magic_open(MAGIC_MIME_TYPE | MAGIC_ERROR), &::magic_close);
  if (!cookie || ::magic_load(cookie.get(), nullptr) != 0) return {};
  const char* type = ::magic_file(cookie.get(), path.c_str());
  return type != nullptr ? std::string(type) : std::string();
}

}  // namespace tolvane
