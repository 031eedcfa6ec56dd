// SPDX-License-Identifier: GPL-3.0-or-later
// What threads and read marks need of an article, kept beside its record
// by indexing (TArticleIndex::Links): a digest of its Message-ID, one of
// its parent's, and its date. The digests are 64-bit numbers the same on
// every machine and in every version, so they may be stored; two IDs that
// differ give the same digest by chance only (about once in 2^63 pairs).
// Where an ID must be shown or written, it is read back from the article.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvane {

struct TArticleLinks {
  // The digest of the Message-ID (MessageIdDigest); for an article without
  // one, the digest of its header lines (HeaderLinesDigest), which has
  // kHeaderLinesDigestBit set and so never equals a Message-ID's. Never 0.
  std::uint64_t MessageId = 0;
  // The digest of the parent's Message-ID (the last reference of
  // References, else the first ID of In-Reply-To); 0 for none.
  std::uint64_t Parent = 0;
  // The Date header's moment, in seconds since 1970-01-01 UTC; 0 when
  // there is none or it cannot be read.
  std::int64_t Date = 0;

  bool operator==(const TArticleLinks&) const = default;
};

// An area of a million articles keeps a million of these.
static_assert(sizeof(TArticleLinks) == 24);

// The bit that a header-lines digest has and a Message-ID digest has not.
inline constexpr std::uint64_t kHeaderLinesDigestBit = std::uint64_t{1} << 63;

// The digest of a Message-ID as written, angle brackets included, after
// blanks (spaces, tabs, line ends) are trimmed from both ends: never 0,
// and kHeaderLinesDigestBit clear. 0 for an ID that is empty once trimmed.
[[nodiscard]] std::uint64_t MessageIdDigest(std::string_view id);

// The digest of an article's header lines as the file holds them: the
// bytes after its separator line (or its length) up to, not including, the
// line feed of the blank line that ends them (or all of its bytes when it
// has no blank line). kHeaderLinesDigestBit is set.
[[nodiscard]] std::uint64_t HeaderLinesDigest(std::string_view headerLines);

// The parent's ID an article names: the last reference of a References
// value (the last "<...>", or its last word when it has no "<"), else the
// first "<...>" of an In-Reply-To value; empty when neither names one.
// The parts are views of the values given.
[[nodiscard]] std::string_view LastReference(std::string_view references);
[[nodiscard]] std::string_view FirstReplyToId(std::string_view inReplyTo);

// Digests the bytes given in pieces as HeaderLinesDigest digests them in
// one: for header lines that reach past the bytes a reader holds at once.
class THeaderLinesDigester {
 public:
  void Add(std::string_view bytes);
  [[nodiscard]] std::uint64_t Finish() const;

 private:
  static constexpr std::uint64_t kSeed = 0x48454144455253ull;  // "HEADERS"
  std::uint64_t State_ = kSeed;
  std::uint64_t Size_ = 0;
  std::uint64_t Carry_ = 0;  // the bytes of a word not yet whole, the first lowest
  unsigned Carried_ = 0;
};

}  // namespace tolvane
