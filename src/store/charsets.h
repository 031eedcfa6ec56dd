// Text in the charsets articles and headers declare, made UTF-8 for the
// reader: UTF-8 checked as it stands, everything else through iconv.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// The length of the well-formed UTF-8 sequence at the start of `bytes`
// (no overlong forms, surrogates or code points beyond Unicode), or 0 when
// none starts there.
[[nodiscard]] std::size_t Utf8SequenceLength(std::string_view bytes);

// The length of the longest leading part of `bytes` that is whole, valid
// UTF-8 characters.
[[nodiscard]] std::size_t ValidUtf8Prefix(std::string_view bytes);

// The number of leading bytes of `text` that fit in `limit` bytes without
// splitting a UTF-8 character.
[[nodiscard]] std::size_t CutOnCharacter(std::string_view text, std::size_t limit);

struct TConverted {
  std::string Utf8;
  std::size_t Used = 0;  // leading bytes of the input that were converted
};

// `bytes` in `charset` (any letter case) as UTF-8, as far as they are
// whole, valid characters in it; nothing for a charset iconv does not know
// or a name that is no charset name (iconv's "//" suffixes among them).
[[nodiscard]] std::optional<TConverted> ConvertToUtf8(std::string_view charset, std::string_view bytes);

}  // namespace tolvane
