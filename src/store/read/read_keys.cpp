// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/read/read_keys.h"

#include <charconv>
#include <new>

#include "common/ascii_text.h"
#include "store/extraction.h"
#include "store/group.h"
#include "store/index/line_reader.h"
#include "store/index/message_lines.h"

namespace tolvane {
namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;
// Digests of header lines carry this bit, Message-IDs' never, so the two
// kinds cannot meet.
constexpr std::uint64_t kHeaderDigestFlag = std::uint64_t{1} << 63;

std::uint64_t Fnv(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

std::uint64_t MessageIdDigestOf(std::string_view id) {
  const std::uint64_t digest = Fnv(kFnvOffset, id) & ~kHeaderDigestFlag;
  return digest == 0 ? 1 : digest;
}

// The Message-ID in a header value: from its first "<" to the ">" after
// it; "" when the value holds none.
std::string_view IdInValue(std::string_view value) {
  const std::size_t open = value.find('<');
  if (open == std::string_view::npos) return {};
  const std::size_t close = value.find('>', open);
  if (close == std::string_view::npos || close == open + 1) return {};
  return value.substr(open, close - open + 1);
}

}  // namespace

std::optional<std::uint64_t> ReadKeyDigest(std::string_view text) {
  if (text.starts_with(kNoIdPrefix)) {
    const std::string_view hex = text.substr(kNoIdPrefix.size());
    std::uint64_t digest = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), digest, 16);
    if (error != std::errc() || end != hex.data() + hex.size() || hex.size() != 16) return std::nullopt;
    return digest;
  }
  if (IdInValue(text) != text) return std::nullopt;
  return MessageIdDigestOf(text);
}

std::string NoIdKeyText(std::uint64_t digest) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string text(kNoIdPrefix);
  for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(digest >> shift) & 0xf];
  return text;
}

TResultOf<TReadKey> ArticleReadKey(const TGroup& area, std::size_t position) {
  try {
    if (position >= area.Articles.Count()) {
      return TProblem{TProblemKind::NotFound, area.FileName, 0, "The article is not in the area's index"};
    }
    const TArticle& article = area.Articles.At(position);
    TLineReader reader(64 * 1024);
    if (TResult opened = OpenArticle(area, article, reader); opened.Failed()) return opened.Problem();
    TMessageLines lines(reader, area.Format, article);
    std::uint64_t headerDigest = kFnvOffset;
    std::string messageId;  // the value of the Message-ID header, unfolded
    bool inMessageId = false;
    std::string_view line;
    while (lines.Next(line)) {
      if (lines.LineStart() && line[0] == '\n') break;
      headerDigest = Fnv(headerDigest, line);
      if (!lines.LineStart() || IsBlank(line[0])) {
        if (inMessageId) messageId += line;
        continue;
      }
      inMessageId = StartsWithIgnoringAsciiCase(line, "Message-ID:");
      if (inMessageId) messageId.assign(line.substr(11));
    }
    if (reader.Error().Failed()) return reader.Error().Problem();
    const std::string_view id = IdInValue(messageId);
    if (!id.empty()) return TReadKey{MessageIdDigestOf(id), std::string(id)};
    const std::uint64_t digest = headerDigest | kHeaderDigestFlag;
    return TReadKey{digest, NoIdKeyText(digest)};
  } catch (const std::bad_alloc&) {
    return TProblem{TProblemKind::OutOfMemory, area.FileName, 0, "Not enough memory to read the article's headers"};
  }
}

std::uint64_t ArticleDigest(const TGroup& area, std::size_t position) {
  const TResultOf<TReadKey> key = ArticleReadKey(area, position);
  return key.Ok() ? key.Value().Digest : 0;
}

}  // namespace tolvane
