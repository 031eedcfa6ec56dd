// A problem met while reading or writing a file: what went wrong, in which
// file, and on which line where there is one. The core returns these; the
// windows and the command-line tool decide how to show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tolvane {

struct TProblem {
  std::string File;        // the file concerned; may be empty
  std::int64_t Line = 0;   // 1-based line number, 0 when no line applies
  std::string Text;        // what went wrong, in the user's words

  // "FILE:LINE: TEXT", "FILE: TEXT" or "TEXT".
  [[nodiscard]] std::string Describe() const;
};

// The outcome of an operation that either works or fails for one reason.
using TOutcome = std::optional<TProblem>;

// Text of the last system error (errno) for a problem message.
[[nodiscard]] std::string SystemErrorText(int error);

}  // namespace tolvane
