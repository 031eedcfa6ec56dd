// A problem met while reading or writing a file, and the result of an
// operation that either works or fails for one such problem. The core
// returns these; the windows and the command-line tool decide how to show
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tolvane {

// What kind of thing went wrong, so callers decide by kind rather than by
// comparing texts.
enum class TProblemKind {
  CannotOpen,   // the file could not be opened (or is missing)
  CannotRead,   // reading failed part-way
  CannotWrite,  // creating, writing, flushing or renaming failed
  BadFormat,    // the file is not in the layout it must have
  BadLine,      // one line of a file is malformed (Line says which)
  NotFound,     // what was asked for is not there (an article position, say)
  NotSet,       // a setting the operation needs is empty
  NotStarted,   // an external program could not be started
  NotFinished,  // an external program waited for did not end in time, or was killed
  OutOfMemory,  // the work needed more memory than there is
  Refused,      // the file is there but is not used so (it links out of its packet,
                // or a save would write into the file it reads)
};

struct TProblem {
  TProblemKind Kind = TProblemKind::CannotRead;
  std::string File;       // the file concerned; may be empty
  std::int64_t Line = 0;  // 1-based line number, 0 when no line applies
  std::string Text;       // what went wrong, in the user's words

  // "FILE:LINE: TEXT", "FILE: TEXT" or "TEXT".
  [[nodiscard]] std::string Describe() const;
};

// The result of an operation that either works or fails for one problem.
// It has no conversion to bool: callers say Ok() or Failed().
class [[nodiscard]] TResult {
 public:
  TResult() = default;
  // A failure; implicit so that `return TProblem{...};` reads naturally.
  TResult(TProblem problem) : Problem_(std::move(problem)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool Ok() const { return !Problem_.has_value(); }
  [[nodiscard]] bool Failed() const { return Problem_.has_value(); }
  // The problem of a failed result; only to be asked after Failed().
  [[nodiscard]] const TProblem& Problem() const { return *Problem_; }
  [[nodiscard]] TProblem& Problem() { return *Problem_; }

 private:
  std::optional<TProblem> Problem_;
};

// Text of the last system error (errno) for a problem message.
[[nodiscard]] std::string SystemErrorText(int error);

}  // namespace tolvane
