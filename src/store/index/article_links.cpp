// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/index/article_links.h"

#include <bit>
#include <cstring>

namespace tolvane {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kMessageIdSeed = 0x4D4553534147ull;  // "MESSAG"

// The bytes read as a little-endian number whatever the machine, so that
// digests are the same everywhere.
std::uint64_t LittleEndianWord(const char* p, std::size_t size) {
  if (size == 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
  }
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < size; ++i) word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return word;
}

std::uint64_t MixIn(std::uint64_t state, std::uint64_t word) {
  state = (state ^ word) * kMultiplier;
  return state ^ (state >> 29);
}

// The well-known 64-bit finalizer of MurmurHash3: every bit of the state
// reaches every bit of the digest.
std::uint64_t Finalized(std::uint64_t state, std::uint64_t size) {
  std::uint64_t h = state ^ (size * kMultiplier);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

// A digest of a text of a few dozen bytes, eight at a time: the last
// eight bytes of a text that is not a multiple of eight long are taken
// whole, overlapping the word before.
std::uint64_t Digest(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t state = seed;
  const std::size_t size = bytes.size();
  if (size < 8) return Finalized(MixIn(state, LittleEndianWord(bytes.data(), size)), size);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) state = MixIn(state, LittleEndianWord(bytes.data() + i, 8));
  if (i < size) state = MixIn(state, LittleEndianWord(bytes.data() + size - 8, 8));
  return Finalized(state, size);
}

bool IsIdBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsIdBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsIdBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::uint64_t MessageIdDigest(std::string_view id) {
  id = Trimmed(id);
  if (id.empty()) return 0;
  const std::uint64_t digest = Digest(id, kMessageIdSeed) & ~kHeaderLinesDigestBit;
  return digest == 0 ? 1 : digest;
}

std::uint64_t HeaderLinesDigest(std::string_view headerLines) {
  THeaderLinesDigester digester;
  digester.Add(headerLines);
  return digester.Finish();
}

void THeaderLinesDigester::Add(std::string_view bytes) {
  Size_ += bytes.size();
  // The word begun in an earlier piece is made whole first.
  while (Carried_ > 0 && !bytes.empty()) {
    Carry_ |= std::uint64_t{static_cast<unsigned char>(bytes.front())} << (8 * Carried_);
    bytes.remove_prefix(1);
    if (++Carried_ == 8) {
      State_ = MixIn(State_, Carry_);
      Carry_ = 0;
      Carried_ = 0;
    }
  }
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) State_ = MixIn(State_, LittleEndianWord(bytes.data() + i, 8));
  if (i < bytes.size()) {
    Carried_ = static_cast<unsigned>(bytes.size() - i);
    Carry_ = LittleEndianWord(bytes.data() + i, Carried_);
  }
}

std::uint64_t THeaderLinesDigester::Finish() const {
  const std::uint64_t state = Carried_ > 0 ? MixIn(State_, Carry_) : State_;
  return Finalized(state, Size_) | kHeaderLinesDigestBit;
}

std::string_view LastReference(std::string_view references) {
  references = Trimmed(references);
  // The last "<" found a word at a time, not a byte (References lines are
  // long, and every reply has one).
  const void* last = references.empty() ? nullptr : ::memrchr(references.data(), '<', references.size());
  const std::size_t open = last == nullptr
                               ? std::string_view::npos
                               : static_cast<std::size_t>(static_cast<const char*>(last) - references.data());
  if (open == std::string_view::npos) {
    // No ID in angle brackets: the last word.
    std::size_t start = references.size();
    while (start > 0 && !IsIdBlank(references[start - 1])) --start;
    return references.substr(start);
  }
  const std::size_t close = references.find('>', open);
  if (close != std::string_view::npos) return references.substr(open, close - open + 1);
  std::size_t end = open;
  while (end < references.size() && !IsIdBlank(references[end])) ++end;
  return references.substr(open, end - open);
}

std::string_view FirstReplyToId(std::string_view inReplyTo) {
  const std::size_t open = inReplyTo.find('<');
  if (open == std::string_view::npos) return {};
  const std::size_t close = inReplyTo.find('>', open);
  return close == std::string_view::npos ? std::string_view() : inReplyTo.substr(open, close - open + 1);
}

}  // namespace tolvane
