// SPDX-License-Identifier: GPL-3.0-or-later
// The MIME reader is a module of its own, tolvane-mime.so: the GMime walk
// of mime_reader.cpp with GMime and the libraries it needs. The store loads
// it with dlopen the first time an article is read as MIME
// (article_text.cpp), so a program that never shows one (indexing,
// checking, listing) starts without them. When the module cannot be
// loaded, an article is shown as it stands, with a line that says why.
//
// The module and the program may each have a C++ runtime of their own
// (tolvane-packet links libstdc++ statically, the module the shared one),
// so only plain C crosses between them: the structures below hold bytes
// and sizes, results come back through callbacks, and every entry point
// returns a code. Nothing thrown leaves the module, and a callback of the
// program returns a code instead of throwing into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/problem.h"
#include "store/text/mime/article_text.h"

extern "C" {

// An indexed article in its message file, as the module reads it.
struct TolvaneMimeSource {
  int File;             // the open message file; the caller keeps it open
  std::uint64_t Start;  // the article's bytes, after its separator line or length
  std::uint64_t End;
  // The bytes from Start to End in memory (as read, or the file mapped),
  // which the caller keeps while the module runs; null when they are to be
  // read from File.
  const char* Bytes;
  const char* Separator;  // a mailbox article's separator line, shown first
  std::size_t SeparatorSize;
  const char* Headers;  // its header lines as they stand
  std::size_t HeadersSize;
  std::uint64_t LongestLine;  // of the lines the MIME reader holds whole (THeldLines)
  // With Bytes, the places (from Start) of the body's lines that start with
  // "--", in order, as LongestHeldLine finds them; none otherwise.
  const std::uint64_t* DashLines;
  std::size_t DashLineCount;
};

// Flags of an attachment.
enum : std::uint32_t {
  kTolvaneMimeSizeEstimated = 1,  // the size is reckoned from the encoded length
  kTolvaneMimeIncomplete = 2,     // the encoded text breaks off: the end is missing
};

struct TolvaneMimeAttachment {
  std::uint64_t Number;
  const char* Name;
  std::size_t NameSize;
  const char* Type;
  std::size_t TypeSize;
  std::uint64_t Size;
  std::uint32_t Flags;
};

// Where the text of an article goes. Each callback returns 0, or another
// value to stop the module, which then returns kTolvaneMimeStopped.
struct TolvaneMimeText {
  void* Context;
  int (*Display)(void* context, const char* bytes, std::size_t size);
  int (*Quote)(void* context, const char* bytes, std::size_t size);
  int (*Attachment)(void* context, const TolvaneMimeAttachment* attachment);
};

// Where an attachment's decoded bytes go; 0, or another value to stop.
struct TolvaneMimeBytes {
  void* Context;
  int (*Write)(void* context, const char* bytes, std::size_t size);
};

// What an entry point returns.
enum : int {
  kTolvaneMimeDone = 0,
  kTolvaneMimeNoSuchAttachment = 1,
  kTolvaneMimeCannotRead = 2,  // reading the message file failed
  kTolvaneMimeOutOfMemory = 3,
  kTolvaneMimeFailed = 4,   // anything else the module met
  kTolvaneMimeStopped = 5,  // a callback asked to stop
};

struct TolvaneMimeFunctions {
  std::uint32_t Interface;  // kMimeInterface of the module's build
  std::uint32_t Size;       // sizeof(TolvaneMimeFunctions) there
  // The text of an article held in memory: its header lines, an empty line
  // and its body.
  int (*ReadBytes)(const char* bytes, std::size_t size, const TolvaneMimeText* text);
  int (*ReadFile)(const TolvaneMimeSource* source, const TolvaneMimeText* text);
  // Attachment `number` (from 1, as the text numbered it), decoded. An
  // attachment whose encoded text breaks off is written as far as it goes.
  int (*WriteAttachment)(const TolvaneMimeSource* source, std::uint64_t number, const TolvaneMimeBytes* bytes);
};

// The module's entry point (kMimeEntryPoint).
const TolvaneMimeFunctions* tolvane_mime_functions();
}

namespace tolvane {

// The module's file name, in the folder that the install puts it in.
inline constexpr const char* kMimeModuleName = "tolvane-mime.so";
// The name of the entry point: a function of no argument that gives the
// module's TolvaneMimeFunctions.
inline constexpr const char* kMimeEntryPoint = "tolvane_mime_functions";
// Changes with every change of the table or the structures above: the
// store refuses a module of another build.
inline constexpr std::uint32_t kMimeInterface = 4;

// The MIME reader as loaded, or why it is not.
class TMimeReader {
 public:
  // Loads the module at `path` with dlopen. It stays loaded: GMime keeps
  // its one-time state for the rest of the process.
  explicit TMimeReader(const std::string& path);
  // The table of a module linked into the program itself (the fuzz target).
  explicit TMimeReader(const TolvaneMimeFunctions& linked) : Functions_(&linked) {}

  // Null when the module was not loaded.
  [[nodiscard]] const TolvaneMimeFunctions* Functions() const { return Functions_; }
  // Why it was not: dlerror's text, or the interface it was built for.
  [[nodiscard]] const std::string& Problem() const { return Problem_; }

  // The program's reader: the module at ProgramModulePath(), loaded on the
  // first call, once, from whichever thread calls first.
  [[nodiscard]] static const TMimeReader& Program();

 private:
  const TolvaneMimeFunctions* Functions_ = nullptr;
  std::string Problem_;
};

// Where the running program's module is, as an absolute path: from the
// folder of the program's own file, the relative path the install uses
// (bin to LIBDIR/tolvane); a program in the build tree that is not in the
// programs' folder (a test, a bench) takes the build's module folder.
[[nodiscard]] std::string ProgramModulePath();

// ReadArticleText and WriteAttachment (article_text.h) with the reader
// given: the program's own is TMimeReader::Program().
[[nodiscard]] TArticleText ReadArticleText(const TMimeReader& reader, std::string_view bytes);
[[nodiscard]] TResultOf<TArticleText> ReadArticleText(const TMimeReader& reader, const TGroup& area,
                                                      const TArticle& article);
TResult WriteAttachment(const TMimeReader& reader, const TGroup& area, const TArticle& article, std::size_t number,
                        TFileWriter& out);

// An article shown as it stands, not read as MIME (plain_text.cpp, in the
// store and in the module): `separator`, then `bytes` as text (at most
// kMaxTextPartBytes of them; with `cut`, a line that says more were there),
// and the same text as the quote.
void ShowAsItStands(std::string_view separator, std::string_view bytes, bool cut, TArticleText& text);

}  // namespace tolvane
