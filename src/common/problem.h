// SPDX-License-Identifier: GPL-3.0-or-later
// A problem met while reading or writing a file, and the result of an
// operation that either works or fails for one such problem. The core
// returns these; the windows and the command-line tool decide how to show
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tolvane {

// What kind of thing went wrong, so callers decide by kind rather than by
// comparing texts.
enum class TProblemKind {
  CannotOpen,    // the file could not be opened (or is missing)
  CannotRead,    // reading failed part-way
  CannotWrite,   // creating, writing, flushing or renaming failed
  BadFormat,     // the file is not in the layout it must have
  BadLine,       // one line of a file is malformed (Line says which)
  NotFound,      // what was asked for is not there (an article position, say)
  NotSet,        // a setting the operation needs is empty
  NotStarted,    // an external program could not be started
  NotFinished,   // an external program waited for was ended by a signal
  StillRunning,  // an external program waited for did not end within its bound and runs on
  OutOfMemory,   // the work needed more memory than there is
  TooMany,       // the file holds more than the program can count (messages past a record's numbering)
  Busy,          // another program holds the file's lock
  Refused,       // the file is there but is not used so (it links out of its packet,
                 // or a save would write into the file it reads)
  Cancelled,     // the user asked the work to stop, and it stopped before its end
};

struct TProblem {
  TProblemKind Kind = TProblemKind::CannotRead;
  std::string File;       // the file concerned; may be empty
  std::int64_t Line = 0;  // 1-based line number, 0 when no line applies
  std::string Text;       // what went wrong, in the user's words
  int SystemError = 0;    // the errno behind it, for callers that tell causes apart; 0 when none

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

// The result of an operation that gives a value or fails for one problem.
// Like TResult it has no conversion to bool: callers say Ok() or Failed(),
// and only then ask for the Value() or the Problem().
template <class T>
class [[nodiscard]] TResultOf {
 public:
  // Implicit both ways, so that `return value;` and `return TProblem{...};`
  // read naturally.
  TResultOf(T value) : State_(std::in_place_index<0>, std::move(value)) {}  // NOLINT(google-explicit-constructor)
  TResultOf(TProblem problem)
      : State_(std::in_place_index<1>, std::move(problem)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool Ok() const { return State_.index() == 0; }
  [[nodiscard]] bool Failed() const { return State_.index() == 1; }
  // The value of a result that worked; only to be asked after Ok().
  [[nodiscard]] const T& Value() const& { return std::get<0>(State_); }
  [[nodiscard]] T& Value() & { return std::get<0>(State_); }
  [[nodiscard]] T&& Value() && { return std::get<0>(std::move(State_)); }
  // The problem of a failed result; only to be asked after Failed().
  [[nodiscard]] const TProblem& Problem() const { return std::get<1>(State_); }
  [[nodiscard]] TProblem& Problem() { return std::get<1>(State_); }

 private:
  std::variant<T, TProblem> State_;
};

// Text of the last system error (errno) for a problem message.
[[nodiscard]] std::string SystemErrorText(int error);

}  // namespace tolvane
