// SPDX-License-Identifier: GPL-3.0-or-later
// The store's side of the MIME reader: finding an article's bytes in its
// message file, and loading the module that reads them (mime_module.h).
#include "store/text/mime/article_text.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "common/descriptor.h"
#include "common/file_io.h"
#include "common/mapped_file.h"
#include "store/extraction.h"
#include "store/group.h"
#include "store/index/article.h"
#include "store/index/indexed_file.h"
#include "store/index/line_reader.h"
#include "store/index/message_lines.h"
#include "store/text/charsets.h"
#include "store/text/display_text.h"
#include "store/text/mime/mime_module.h"

namespace tolvane {
namespace {

// dlerror's text, or `otherwise` when it has none.
[[nodiscard]] std::string LoadError(const char* otherwise) {
  const char* error = ::dlerror();
  return error != nullptr ? error : otherwise;
}

// The line after an article shown as it stands because the module is not
// there.
void NoteNoReader(const TMimeReader& reader, TArticleText& text) {
  std::string why = TextInCharset(reader.Problem(), {}).Utf8;
  BlankControls(why);
  text.Display += "[The MIME reader could not be loaded, so the article is shown as it stands: " + why + "]\n";
}

// Where an indexed article's bytes lie in its message file, with its
// separator line and its header lines.
struct TArticleBytes {
  std::uint64_t Start = 0;  // after the separator line or the length
  std::uint64_t End = 0;
  std::string Separator;
  std::string Headers;
  std::uint64_t LongestLine = 0;         // of the lines the MIME reader holds whole (THeldLines)
  std::vector<std::uint64_t> DashLines;  // of an article held in memory (LongestHeldLine)
};

// Whether the message file open on `fd` is still the one the area indexed.
TResult StillIndexed(const TGroup& area, int fd) {
  if (area.IndexedFile() && !IsIndexedFile(fd, *area.IndexedFile())) {
    return MakeProblem(TProblemKind::Refused, area.FileName, 0, kMessageFileChanged);
  }
  return {};
}

// An indexed article located and its message file open, for the module,
// with its bytes in memory where they could be, so that they are read
// once: a short article as the reader read it, a longer one mapped.
struct TOpenArticle {
  TArticleBytes Bytes;
  TDescriptor File;
  TLineReader Reader;                   // read up to the article's end, for a short one
  std::unique_ptr<TMappedFile> Mapped;  // the file up to the article's end, for a longer one
  std::string_view InMemory;            // the article's bytes from Start to End, when held

  [[nodiscard]] TolvaneMimeSource Source() const {
    return TolvaneMimeSource{File.Get(),
                             Bytes.Start,
                             Bytes.End,
                             InMemory.empty() ? nullptr : InMemory.data(),
                             Bytes.Separator.data(),
                             Bytes.Separator.size(),
                             Bytes.Headers.data(),
                             Bytes.Headers.size(),
                             Bytes.LongestLine,
                             Bytes.DashLines.data(),
                             Bytes.DashLines.size()};
  }

  // Whether what was read of it is the article: the file still the one
  // indexed, and not cut while mapped (its bytes past the cut read as zeros).
  [[nodiscard]] TResult StillAsRead(const TGroup& area) const {
    if (Mapped && Mapped->Cut()) {
      return MakeProblem(TProblemKind::Refused, area.FileName, 0, kMessageFileChanged);
    }
    return StillIndexed(area, File.Get());
  }
};

// Articles up to this long are held as the reader reads them; longer ones
// are mapped.
constexpr std::uint64_t kHeldArticleBytes = std::uint64_t{1} << 20;

// Where the indexed article ends, from what its record says: the reader
// stands after its separator line or length, where the article starts as
// it was indexed. None for an article too long for its record to say.
std::optional<std::uint64_t> IndexedEnd(const TGroup& area, const TArticle& article, std::uint64_t start) {
  if (article.Length == TArticle::LongText) return std::nullopt;
  // A binary message's length counts the bytes after it; a text message's,
  // its bytes from the separator line on.
  return LayoutOf(area.Format) == TLayout::Binary ? start + article.Length : article.Offset + article.Length;
}

// The header lines that are shown: those that fit in the text limit.
std::string ShownHeaders(std::string_view headers) {
  if (headers.size() > kMaxTextPartBytes) headers = headers.substr(0, headers.rfind('\n', kMaxTextPartBytes - 1) + 1);
  return std::string(headers);
}

TResult OpenForReading(const TGroup& area, const TArticle& article, TOpenArticle& open) {
  TLineReader& reader = open.Reader;
  if (TResult opened = OpenArticle(area, article, reader); opened.Failed()) return opened;
  TMessageLines lines(reader, area.Format, article);
  TArticleBytes& bytes = open.Bytes;
  if (area.Format == TEncoding::Mbox) bytes.Separator = lines.SeparatorLine();
  bytes.Start = reader.Position();
  TResultOf<TDescriptor> file =
      OpenRegularFile(area.FileName, O_RDONLY, TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the message file"));
  if (file.Failed()) return file.Problem();
  open.File = std::move(file.Value());
  if (TResult still = StillIndexed(area, open.File.Get()); still.Failed()) return still;

  // An article whose end the record gives, in a file that still reaches
  // it, is held in memory: the module reads its bytes there, and its header
  // lines and held lines are found in them without reading it through.
  const std::optional<std::uint64_t> end = IndexedEnd(area, article, bytes.Start);
  const std::optional<std::uint64_t> size = reader.FileSizeNow();
  if (lines.StartsWhereIndexed() && end && size && *end <= *size && *end > bytes.Start) {
    const std::uint64_t length = *end - bytes.Start;
    if (length <= kHeldArticleBytes) {
      const std::string_view read = reader.Peek(static_cast<std::size_t>(length));
      if (read.size() >= length) open.InMemory = read.substr(0, static_cast<std::size_t>(length));
    } else if ((open.Mapped = TMappedFile::Map(open.File.Get(), *end))) {
      open.InMemory = std::string_view(open.Mapped->Data() + bytes.Start, static_cast<std::size_t>(length));
    }
  }
  if (!open.InMemory.empty()) {
    bytes.End = *end;
    bytes.Headers = ShownHeaders(ArticleHeaderLines(open.InMemory));
    bytes.LongestLine = LongestHeldLine(open.InMemory, &bytes.DashLines);
    return {};
  }

  // Otherwise its lines are read through to find them.
  std::string_view line;
  bool inHeaders = true;
  THeldLines held;
  while (lines.Next(line)) {
    // Long lines come in pieces; only a piece that starts a line can be
    // the empty line that ends the headers.
    held.Add(line, lines.LineStart());
    if (inHeaders && lines.LineStart() && (line == "\n" || line == "\r\n")) inHeaders = false;
    // Header lines beyond the text limit are not shown.
    if (inHeaders && bytes.Headers.size() + line.size() <= kMaxTextPartBytes) bytes.Headers += line;
  }
  bytes.End = reader.Position();
  bytes.LongestLine = held.Longest();
  if (reader.Error().Failed()) return reader.Error();
  // A file cut or rewritten since it was indexed gives a part of the
  // article: none of it is shown.
  if (!lines.Whole()) return MakeProblem(TProblemKind::Refused, area.FileName, 0, kMessageFileChanged);
  return {};
}

// The article's bytes as they stand, at most kMaxTextPartBytes of them.
TResult ShowFileAsItStands(const TGroup& area, const TOpenArticle& open, TArticleText& text) {
  const std::uint64_t length = open.Bytes.End - open.Bytes.Start;
  if (!open.InMemory.empty()) {
    const std::string_view bytes = open.InMemory.substr(0, kMaxTextPartBytes);
    ShowAsItStands(open.Bytes.Separator, bytes, length > bytes.size(), text);
    return {};
  }
  std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(length, kMaxTextPartBytes)), '\0');
  const std::int64_t got = ReadAt(open.File.Get(), bytes.data(), bytes.size(), open.Bytes.Start);
  if (got != static_cast<std::int64_t>(bytes.size())) {
    return MakeProblem(TProblemKind::CannotRead, area.FileName, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the article: %1"),
                        got < 0 ? TProblemText(SystemErrorText(errno))
                                : TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "the file is shorter"))});
  }
  ShowAsItStands(open.Bytes.Separator, bytes, length > bytes.size(), text);
  return {};
}

}  // namespace

TMimeReader::TMimeReader(const std::string& path) {
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    Problem_ = LoadError("dlopen failed");
    return;
  }
  void* entry = ::dlsym(module, kMimeEntryPoint);
  if (entry == nullptr) {
    Problem_ = LoadError("no entry point");
    ::dlclose(module);
    return;
  }
  const TolvaneMimeFunctions* functions = reinterpret_cast<const TolvaneMimeFunctions* (*)()>(entry)();
  if (functions == nullptr || functions->Interface != kMimeInterface ||
      functions->Size != sizeof(TolvaneMimeFunctions)) {
    Problem_ = path + ": a module of another build (interface " +
               std::to_string(functions != nullptr ? functions->Interface : 0) + ", this program's " +
               std::to_string(kMimeInterface) + ")";
    ::dlclose(module);
    return;
  }
  Functions_ = functions;
}

std::string ProgramModulePath() {
  std::string program(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", program.data(), program.size());
  program.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  const std::string folder = program.substr(0, program.rfind('/') + 1);
  const std::string installed = folder + TOLVANE_MODULE_FROM_BINDIR "/" + kMimeModuleName;
  // Only a program of this build tree may take the build's module, so an
  // installed program never loads one from a path built into it.
  const std::string_view buildTree = TOLVANE_BUILD_TREE "/";
  if (folder.starts_with(buildTree) && ::access(installed.c_str(), F_OK) != 0) {
    return std::string(TOLVANE_MODULE_BUILD_DIR "/") + kMimeModuleName;
  }
  return installed;
}

const TMimeReader& TMimeReader::Program() {
  static const TMimeReader reader(ProgramModulePath());
  return reader;
}

namespace {

// The callbacks that collect an article's text in this program's strings.
// They catch what they throw: nothing may unwind into the module.
int AppendTo(std::string& to, const char* bytes, std::size_t size) noexcept {
  try {
    to.append(bytes, size);
    return 0;
  } catch (...) {
    return 1;
  }
}

const TolvaneMimeText kCollectText = {
    nullptr,
    [](void* context, const char* bytes, std::size_t size) {
      return AppendTo(static_cast<TArticleText*>(context)->Display, bytes, size);
    },
    [](void* context, const char* bytes, std::size_t size) {
      return AppendTo(static_cast<TArticleText*>(context)->Quote, bytes, size);
    },
    [](void* context, const TolvaneMimeAttachment* from) noexcept {
      try {
        TAttachment attachment;
        attachment.Number = from->Number;
        attachment.Name.assign(from->Name, from->NameSize);
        attachment.Type.assign(from->Type, from->TypeSize);
        attachment.Size = from->Size;
        attachment.SizeEstimated = (from->Flags & kTolvaneMimeSizeEstimated) != 0;
        attachment.Incomplete = (from->Flags & kTolvaneMimeIncomplete) != 0;
        static_cast<TArticleText*>(context)->Attachments.push_back(std::move(attachment));
        return 0;
      } catch (...) {
        return 1;
      }
    },
};

[[nodiscard]] TProblemText CodeText(int code) {
  switch (code) {
    case kTolvaneMimeCannotRead:
      return TOLVANE_PROBLEM_TEXT("Problem", "the message file could not be read");
    case kTolvaneMimeOutOfMemory:
    case kTolvaneMimeStopped:
      return TOLVANE_PROBLEM_TEXT("Problem", "not enough memory");
    default:
      return {TOLVANE_PROBLEM_TEXT("Problem", "the MIME reader failed (code %1)"), std::to_string(code)};
  }
}

// Reads with the module into `text`; on a failure `text` is emptied and the
// code given.
int ReadWithModule(const TolvaneMimeFunctions& functions, const TolvaneMimeSource* source, std::string_view bytes,
                   TArticleText& text) {
  TolvaneMimeText sink = kCollectText;
  sink.Context = &text;
  const int code =
      source != nullptr ? functions.ReadFile(source, &sink) : functions.ReadBytes(bytes.data(), bytes.size(), &sink);
  if (code != kTolvaneMimeDone) text = TArticleText();
  return code;
}

}  // namespace

TArticleText ReadArticleText(const TMimeReader& reader, std::string_view bytes) {
  TArticleText text;
  if (const TolvaneMimeFunctions* functions = reader.Functions()) {
    const int code = ReadWithModule(*functions, nullptr, bytes, text);
    if (code == kTolvaneMimeDone) return text;
    ShowAsItStands({}, bytes.substr(0, kMaxTextPartBytes), bytes.size() > kMaxTextPartBytes, text);
    text.Display +=
        "[The article could not be read as MIME, so it is shown as it stands: " + CodeText(code).English() + "]\n";
    return text;
  }
  ShowAsItStands({}, bytes.substr(0, kMaxTextPartBytes), bytes.size() > kMaxTextPartBytes, text);
  NoteNoReader(reader, text);
  return text;
}

TResultOf<TArticleText> ReadArticleText(const TMimeReader& reader, const TGroup& area, const TArticle& article) {
  TOpenArticle open;
  if (TResult opened = OpenForReading(area, article, open); opened.Failed()) return opened.Problem();
  TArticleText text;
  if (const TolvaneMimeFunctions* functions = reader.Functions()) {
    const TolvaneMimeSource source = open.Source();
    const int code = ReadWithModule(*functions, &source, {}, text);
    // What was read is the article only while the file is still the one indexed.
    if (TResult still = open.StillAsRead(area); still.Failed()) return still.Problem();
    if (code == kTolvaneMimeDone) return text;
    if (code == kTolvaneMimeCannotRead) {
      return MakeProblem(TProblemKind::CannotRead, area.FileName, 0,
                         TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the article"));
    }
    if (TResult shown = ShowFileAsItStands(area, open, text); shown.Failed()) return shown.Problem();
    text.Display +=
        "[The article could not be read as MIME, so it is shown as it stands: " + CodeText(code).English() + "]\n";
    return text;
  }
  if (TResult shown = ShowFileAsItStands(area, open, text); shown.Failed()) return shown.Problem();
  if (TResult still = open.StillAsRead(area); still.Failed()) return still.Problem();
  NoteNoReader(reader, text);
  return text;
}

TResult WriteAttachment(const TMimeReader& reader, const TGroup& area, const TArticle& article, std::size_t number,
                        TFileWriter& out) {
  const TolvaneMimeFunctions* functions = reader.Functions();
  if (functions == nullptr) {
    // Without the reader no attachment was offered.
    return MakeProblem(
        TProblemKind::NotFound, area.FileName, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "The article has no attachment %1: the MIME reader could not be loaded: %2"),
         std::to_string(number), reader.Problem()});
  }
  TOpenArticle open;
  if (TResult opened = OpenForReading(area, article, open); opened.Failed()) return opened;
  const TolvaneMimeBytes sink{&out, [](void* context, const char* bytes, std::size_t size) noexcept {
                                try {
                                  static_cast<TFileWriter*>(context)->Write(std::string_view(bytes, size));
                                  return 0;
                                } catch (...) {
                                  return 1;
                                }
                              }};
  const TolvaneMimeSource source = open.Source();
  const int code = functions->WriteAttachment(&source, number, &sink);
  // Bytes of a file cut meanwhile would be saved as zeros.
  if (TResult still = open.StillAsRead(area); still.Failed()) return still;
  switch (code) {
    case kTolvaneMimeDone:
      return {};
    case kTolvaneMimeNoSuchAttachment:
      return MakeProblem(TProblemKind::NotFound, area.FileName, 0,
                         {TOLVANE_PROBLEM_TEXT("Problem", "The article has no attachment %1"), std::to_string(number)});
    case kTolvaneMimeOutOfMemory:
    case kTolvaneMimeStopped:
      return MakeProblem(TProblemKind::OutOfMemory, area.FileName, 0,
                         TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory for the attachment"));
    default:
      break;
  }
  return MakeProblem(TProblemKind::CannotRead, area.FileName, 0,
                     {TOLVANE_PROBLEM_TEXT("Problem", "Cannot read the attachment: %1"), CodeText(code)});
}

TArticleText ReadArticleText(std::string_view bytes) { return ReadArticleText(TMimeReader::Program(), bytes); }

TResultOf<TArticleText> ReadArticleText(const TGroup& area, const TArticle& article) {
  return ReadArticleText(TMimeReader::Program(), area, article);
}

TResultOf<TArticleText> WriteDisplayFile(const TGroup& area, const TArticle& article, const std::string& path,
                                         THeaderLines headers) {
  TResultOf<TArticleText> text = ReadArticleText(area, article);
  if (text.Ok()) {
    if (headers == THeaderLines::Short) text.Value().Display = ShortHeaders(text.Value().Display);
    if (TResult written = WriteFileBytes(path, text.Value().Display); written.Failed()) text = written.Problem();
  }
  // The display file holds the article asked for, or nothing: never the
  // one shown before, nor a part.
  if (text.Failed()) ::unlink(path.c_str());
  return text;
}

TResult WriteAttachment(const TGroup& area, const TArticle& article, std::size_t number, TFileWriter& out) {
  return WriteAttachment(TMimeReader::Program(), area, article, number, out);
}

}  // namespace tolvane
