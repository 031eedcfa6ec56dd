// SPDX-License-Identifier: GPL-3.0-or-later
// The MIME reader is a module of its own, tolvane-mime.so: the GMime walk of
// mime_reader.cpp with GMime and the libraries it needs. The store loads it
// with dlopen the first time an article is read as MIME (article_text.cpp),
// so a program that never shows one (indexing, checking, listing) starts
// without them. The module gives the store one table of functions through
// one C entry point; no GMime type crosses it. When the module cannot be
// loaded, an article is shown as it stands, with a line that says why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/problem.h"
#include "store/text/mime/article_text.h"

namespace tolvane {

class TFileWriter;

// The module's file name. Without a slash, dlopen looks for it in the
// RUNPATH of the program: the build directory of the module in the build
// tree, $ORIGIN/../LIBDIR/tolvane once installed (CMakeLists.txt).
inline constexpr const char* kMimeModuleName = "tolvane-mime.so";
// The name of the entry point: a function of no argument that gives the
// module's TMimeFunctions.
inline constexpr const char* kMimeEntryPoint = "tolvane_mime_functions";
// Changes with every change of the table, the structures below or
// TArticleText: the store refuses a module of another build.
inline constexpr std::uint32_t kMimeInterface = 1;

// An indexed article in its message file, as the module reads it.
struct TMimeSource {
  int File = -1;            // the open message file; the caller keeps it open
  std::uint64_t Start = 0;  // the article's bytes, after its separator line or length
  std::uint64_t End = 0;
  std::string_view Separator;  // a mailbox article's separator line, shown first
  std::string_view Headers;    // its header lines as they stand
  std::uint64_t LongestLine = 0;
};

// Where an attachment's decoded bytes go.
struct TMimeSink {
  void* Context = nullptr;
  void (*Write)(void* context, const char* bytes, std::size_t size) = nullptr;
};

enum class TMimeWritten : int { Written, NoSuchAttachment, CannotRead };

struct TMimeFunctions {
  std::uint32_t Interface;  // kMimeInterface of the module's build
  std::uint32_t Size;       // sizeof(TMimeFunctions) there
  // The text of an article held in memory: its header lines, an empty line
  // and its body.
  void (*ReadBytes)(std::string_view bytes, TArticleText& text);
  void (*ReadFile)(const TMimeSource& source, TArticleText& text);
  TMimeWritten (*WriteAttachment)(const TMimeSource& source, std::size_t number, const TMimeSink& sink);
};

// The MIME reader as loaded, or why it is not.
class TMimeReader {
 public:
  // Loads the module `fileName` with dlopen. It stays loaded: GMime keeps
  // its one-time state for the rest of the process.
  explicit TMimeReader(const char* fileName);
  // The table of a module linked into the program itself (the fuzz target).
  explicit TMimeReader(const TMimeFunctions& linked) : Functions_(&linked) {}

  // Null when the module was not loaded.
  [[nodiscard]] const TMimeFunctions* Functions() const { return Functions_; }
  // Why it was not: dlerror's text, or the interface it was built for.
  [[nodiscard]] const std::string& Problem() const { return Problem_; }

  // The program's reader: kMimeModuleName, loaded on the first call, once,
  // from whichever thread calls first.
  [[nodiscard]] static const TMimeReader& Program();

 private:
  const TMimeFunctions* Functions_ = nullptr;
  std::string Problem_;
};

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

// The module's entry point (kMimeEntryPoint).
extern "C" const tolvane::TMimeFunctions* tolvane_mime_functions();
