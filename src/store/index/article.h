// SPDX-License-Identifier: GPL-3.0-or-later
// One message of an area's message file, as the article list shows it, and
// copying that message out of the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/problem.h"
#include "store/text/characters.h"

namespace tolvane {

class TFileWriter;
class TGroup;

// Text of at most `Characters` characters (store/text/characters.h) in at
// most `Bytes` bytes held in place: an author or subject while its headers
// are read.
template <std::size_t Characters, std::size_t Bytes>
class TShortText {
 public:
  static_assert(Bytes < 256 && Characters <= Bytes);
  void Assign(std::string_view text);
  [[nodiscard]] std::string_view View() const { return {Data_, Size_}; }

 private:
  std::uint8_t Size_ = 0;
  char Data_[Bytes];  // the first Size_ bytes are the text
};

template <std::size_t Characters, std::size_t Bytes>
void TShortText<Characters, Bytes>::Assign(std::string_view text) {
  const std::size_t size = CutOnCharacters(text, Characters, Bytes);
  text.copy(Data_, size);
  Size_ = static_cast<std::uint8_t>(size);
}

class TIndexStore;

struct TArticle {
  static constexpr std::uint16_t Saved = 1;  // bit of Flags: appended to a folder
  // The list shows at most 16 characters of the author and 50 of the
  // subject; the bytes they may take are bounded, so that marks piled on
  // one letter cannot make a record's texts long.
  static constexpr std::size_t FromCharacters = 16;
  static constexpr std::size_t SubjectCharacters = 50;
  static constexpr std::size_t FromBytes = 4 * FromCharacters;
  static constexpr std::size_t SubjectBytes = 4 * SubjectCharacters;
  // The position shares a word with the flags: 31 bits count past a billion
  // messages, whose records alone would take a hundred gigabytes.
  static constexpr std::int32_t NumberLimit = (std::int32_t{1} << 30) - 1;
  // Length of a text message of 4 GiB or more: it is read up to the next
  // separator line.
  static constexpr std::uint32_t LongText = UINT32_MAX;

  // The area whose message file holds the message is not kept here: every
  // operation that reads the message is given it.
  std::uint64_t Offset = 0;  // where the separator line or the length starts
  // The message's bytes as indexed: binary encodings, its length's value;
  // text encodings, from its separator line on (or LongText). Copies stop
  // there, even when the file has grown since.
  std::uint32_t Length = 0;
  std::int32_t Lines = 0;        // body lines
  std::int32_t Number : 31 = 0;  // position of the message in its file, from 0
  std::uint32_t Flags : 1 = 0;   // Saved is the only bit there is

 private:
  friend class TIndexStore;
  std::uint8_t FromSize_ = 0;
  std::uint8_t SubjectSize_ = 0;
  // The author's bytes and right after them the subject's, in the index's
  // store of texts, which never moves them.
  const char* Text_ = "";

 public:
  // The author and the subject, at most FromCharacters and
  // SubjectCharacters characters, held by the index the record belongs to
  // (TArticleIndex::SetTexts); a record of no index has neither.
  [[nodiscard]] std::string_view From() const { return {Text_, FromSize_}; }
  [[nodiscard]] std::string_view Subject() const { return {Text_ + FromSize_, SubjectSize_}; }

  [[nodiscard]] bool IsSaved() const { return (Flags & Saved) != 0; }

  // Writes the message, which `area`'s message file holds, as the reader
  // shows it to `targetPath` (created or truncated): for `m` from its
  // separator line on, for `u` and `M` the lines after the separator line,
  // for `b` and `B` its Length bytes. Defined in extraction.cpp.
  TResult Extract(const TGroup& area, const std::string& targetPath) const;
  // The same bytes, to a writer the caller has opened.
  TResult ExtractTo(const TGroup& area, TFileWriter& target) const;
};

// The group window's columns for an article: the mark ("S" and two blanks
// when saved, else three blanks), the author, the body line count and the
// subject.
struct TArticleColumns {
  std::string Mark;
  std::string Author;
  std::string Lines;
  std::string Subject;
};

[[nodiscard]] TArticleColumns ArticleColumns(const TArticle& article);

// An area of a million articles keeps a million records: every field counts.
static_assert(sizeof(TArticle) == 32);

}  // namespace tolvane
