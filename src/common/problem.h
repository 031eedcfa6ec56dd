// SPDX-License-Identifier: GPL-3.0-or-later
// A problem met while reading or writing a file, and the result of an
// operation that either works or fails for one such problem. The core
// returns these; the windows and the command-line tool decide how to show
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Marks an English problem text for translation: lupdate reads it as
// QT_TRANSLATE_NOOP(CONTEXT, TEXT) (scripts/update-translations.sh tells it
// so), and the windows translate it in CONTEXT, which is "Problem" for all
// of the core's texts. %1..%9 in TEXT stand for the words put in it.
#define TOLVANE_PROBLEM_TEXT(context, text) (::tolvane::TProblemWording{context, text})

namespace tolvane {

// An English wording marked with TOLVANE_PROBLEM_TEXT.
struct TProblemWording {
  const char* Context;
  const char* Text;
};

// "TEXT: CAUSE", a text with the cause after it (a system error's text, a
// reason); the same in every language, so not marked for translation.
inline constexpr TProblemWording kTextWithCause{"Problem", "%1: %2"};
// "TEXT; MORE", a text with more said after it; not marked either.
inline constexpr TProblemWording kTextThenMore{"Problem", "%1; %2"};
// "TEXT\nMORE", a text with a line after it; not marked either.
inline constexpr TProblemWording kTextLines{"Problem", "%1\n%2"};

// A problem's text as its parts, so that the windows can put it in the
// user's language while the command-line tool prints its English: a marked
// wording whose %1..%9 are filled in turn with the parts given with it, or
// words that read the same in every language (a file name, a number, a
// system error's text, which follows the locale already, another program's
// message). A part may itself be a wording (a reason within a sentence).
class TProblemText {
 public:
  TProblemText() = default;
  // Words shown as they stand.
  TProblemText(std::string words) : Words_(std::move(words)) {}  // NOLINT(google-explicit-constructor)
  // `wording` with its %1..%n filled by `parts` (each words or a text).
  template <class... TParts>
  TProblemText(TProblemWording wording, TParts&&... parts)  // NOLINT(google-explicit-constructor)
      : Wording_(wording), Parts_{TProblemText(std::forward<TParts>(parts))...} {}

  // The marked wording; null for words shown as they stand.
  [[nodiscard]] const TProblemWording* Wording() const { return Wording_ ? &*Wording_ : nullptr; }
  [[nodiscard]] const std::string& Words() const { return Words_; }
  [[nodiscard]] const std::vector<TProblemText>& Parts() const { return Parts_; }
  [[nodiscard]] bool Empty() const { return !Wording_ && Words_.empty(); }
  // The text in English.
  [[nodiscard]] std::string English() const;

 private:
  std::optional<TProblemWording> Wording_;
  std::string Words_;
  std::vector<TProblemText> Parts_;
};

// `wording` with each %1..%9 in it replaced by that part; a part's own %
// signs are left as they are. The English and every translation are
// filled so.
[[nodiscard]] std::string FillWording(std::string_view wording, const std::vector<std::string>& parts);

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
  std::string Text;       // what went wrong, in English (the command-line tool prints it)
  int SystemError = 0;    // the errno behind it, for callers that tell causes apart; 0 when none
  TProblemText Source{};  // Text as its parts, for the windows to translate; empty for a Text given as it stands

  // "FILE:LINE: TEXT", "FILE: TEXT" or "TEXT".
  [[nodiscard]] std::string Describe() const;
  // Source, or Text as it stands where there is none.
  [[nodiscard]] TProblemText Said() const;
  // What Describe() gives, as a text: the file and line as they stand, then Said().
  [[nodiscard]] TProblemText Described() const;
  // Gives the problem `text` (which may hold the old one, as Said()).
  void Reword(TProblemText text);
};

// A problem whose Text is `text` in English, with `text` as its Source.
[[nodiscard]] TProblem MakeProblem(TProblemKind kind, std::string file, std::int64_t line, TProblemText text,
                                   int systemError = 0);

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
