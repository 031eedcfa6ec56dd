// SPDX-License-Identifier: GPL-3.0-or-later
// An area over message-file bytes written into a temporary directory, for
// every test that reads, quotes, saves or answers articles.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "store/group.h"
#include "temp_dir.h"

namespace tolvane::test {

inline std::string Length(std::uint32_t n) {
  return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                     static_cast<char>(n)};
}

// A binary message: its 4-byte length, then its bytes.
inline std::string Binary(std::string_view message) {
  return Length(static_cast<std::uint32_t>(message.size())) + std::string(message);
}

// One `u` message: its separator line, then `text`.
inline std::string Rnews(std::string_view text) {
  return "#! rnews " + std::to_string(text.size()) + "\n" + std::string(text);
}

// A `u` message file of `count` articles whose subjects sort in file order:
// article i is from "Poster i", about "Topic 0i", with the one body line
// "Body of Topic 0i".
inline std::string Topics(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    char subject[24];
    std::snprintf(subject, sizeof subject, "Topic %02d", i);
    bytes += Rnews("From: Poster " + std::to_string(i) + "\nSubject: " + subject + "\n\nBody of " + subject + "\n");
  }
  return bytes;
}

// What tests change in an area record behind its members' backs.
struct TGroupAccess {
  // Another file stands in for the one indexed, on purpose: the record no
  // longer notes which file it indexed.
  static void ForgetIndexedFile(TGroup& area) { area.IndexedFile_.reset(); }
  // The note of the indexed file made again, as indexing makes it, from
  // the file open on `fd`: a descriptor that cannot be read makes the
  // reading of its tail fail.
  static void NoteIndexedFile(TGroup& area, int fd) {
    area.IndexedFile_ = tolvane::NoteIndexedFile(fd, area.IndexedFile_ ? area.IndexedFile_->Size : 0);
  }
};

class TAreaFixture {
 public:
  // An area named `name` of `encoding` whose message file holds `bytes`.
  std::unique_ptr<TGroup> Area(std::string_view encoding, std::string_view bytes, std::string_view name = "comp.test") {
    auto area = std::make_unique<TGroup>();
    area->FileName = Dir.File("0000001.MSG");
    area->Name = name;
    area->SetEncoding(encoding);
    WriteFile(area->FileName, bytes);
    return area;
  }

  // The same area, indexed.
  std::unique_ptr<TGroup> IndexedArea(std::string_view encoding, std::string_view bytes,
                                      std::string_view name = "comp.test") {
    auto area = Area(encoding, bytes, name);
    EXPECT_TRUE(area->LoadArticles().Ok());
    return area;
  }

  TTempDir Dir;
};

}  // namespace tolvane::test
