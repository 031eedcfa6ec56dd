// SPDX-License-Identifier: GPL-3.0-or-later
// The MIME reader module: an article's MIME structure walked with GMime,
// text parts decoded and converted, the other parts counted as
// attachments. The store loads it on first use (mime_module.h).
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <optional>
#include <set>

#include "common/ascii_text.h"
#include "store/text/charsets.h"
#include "store/text/display_text.h"
#include "store/text/encoded_words.h"
#include "store/text/mime/article_text.h"
#include "store/text/mime/flowed_text.h"
#include "store/text/mime/gmime_objects.h"
#include "store/text/mime/html_text.h"
#include "store/text/mime/mime_module.h"

namespace tolvane {
namespace mime {

void StartGMime() {
  static std::once_flag started;
  std::call_once(started, [] { g_mime_init(); });
}

}  // namespace mime

namespace {

using mime::TObject;

// The most display text one article makes; past it the rest of the
// article is one line. Text parts are cut at kMaxTextPartBytes each, so
// this bounds an article of very many of them.
constexpr std::size_t kMaxDisplayTextBytes = 8 * kMaxTextPartBytes;

// GMime's text, which may be null, in lower case.
[[nodiscard]] std::string Lowered(const char* text) { return AsciiLowered(text != nullptr ? text : ""); }

[[nodiscard]] std::string MediaType(GMimeObject* object) {
  GMimeContentType* type = g_mime_object_get_content_type(object);
  if (type == nullptr) return "text/plain";
  return Lowered(g_mime_content_type_get_media_type(type)) + "/" + Lowered(g_mime_content_type_get_media_subtype(type));
}

[[nodiscard]] std::string Parameter(GMimeObject* object, const char* name) {
  if (object == nullptr || g_mime_object_get_content_type(object) == nullptr) return {};
  const char* value = g_mime_object_get_content_type_parameter(object, name);
  return value != nullptr ? value : "";
}

// Text GMime gives from the article as it stands (a file name, a media
// type) as UTF-8: valid UTF-8 kept, every other byte read as Windows-1252.
[[nodiscard]] std::string AsUtf8(std::string_view text) { return TextInCharset(text, {}).Utf8; }

// Text for one line of the display: UTF-8, control characters blanked.
[[nodiscard]] std::string OneLine(std::string_view raw) {
  std::string text = AsUtf8(raw);
  BlankControls(text);
  return text;
}

// The line for text with `count` sequences that are no characters of
// `charset`, each shown as U+FFFD.
[[nodiscard]] std::string ReplacedNote(std::size_t count, std::string_view charset) {
  return count == 1 ? "1 byte sequence of the text is not " + std::string(charset) + ": it shows as \xEF\xBF\xBD"
                    : std::to_string(count) + " byte sequences of the text are not " + std::string(charset) +
                          ": each shows as \xEF\xBF\xBD";
}

// What the parser met that the reader tells, each once.
struct TParseNotes {
  std::set<GMimeParserWarning> Seen;

  static void Collect(gint64 /*offset*/, GMimeParserWarning code, const gchar* /*item*/, gpointer self) {
    static_cast<TParseNotes*>(self)->Seen.insert(code);
  }
};

// The raw bytes of a part's content as they stand in the article.
[[nodiscard]] GMimeStream* RawStream(GMimeDataWrapper* content) {
  GMimeStream* raw = g_mime_data_wrapper_get_stream(content);
  if (raw != nullptr) g_mime_stream_reset(raw);
  return raw;
}

// Reads at most `limit` bytes of `stream`; `cut` when more were there.
std::string ReadAtMost(GMimeStream* stream, std::size_t limit, bool& cut) {
  std::string bytes;
  cut = false;
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = g_mime_stream_read(stream, buffer, sizeof buffer);
    if (got <= 0) break;
    const auto size = static_cast<std::size_t>(got);
    if (bytes.size() + size > limit) {
      bytes.append(buffer, limit - bytes.size());
      cut = true;
      break;
    }
    bytes.append(buffer, size);
  }
  return bytes;
}

// The content of a part with its transfer encoding undone, as a stream to
// read from. Null when the part has no content.
[[nodiscard]] TObject<GMimeStream> DecodedStream(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (content == nullptr) return nullptr;
  GMimeStream* raw = RawStream(content);
  if (raw == nullptr) return nullptr;
  TObject<GMimeStream> filtered(g_mime_stream_filter_new(raw));
  const GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(content);
  if (encoding == GMIME_CONTENT_ENCODING_BASE64 || encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
      encoding == GMIME_CONTENT_ENCODING_UUENCODE) {
    TObject<GMimeFilter> decoder(g_mime_filter_basic_new(encoding, FALSE));
    g_mime_stream_filter_add(GMIME_STREAM_FILTER(filtered.get()), decoder.get());
  }
  return filtered;
}

// What is wrong with base64 text, or nothing: characters outside the
// alphabet, or a last group of fewer than four.
[[nodiscard]] std::optional<std::string> Base64Fault(GMimePart* part, std::size_t limit) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (content == nullptr || g_mime_data_wrapper_get_encoding(content) != GMIME_CONTENT_ENCODING_BASE64) {
    return std::nullopt;
  }
  GMimeStream* raw = RawStream(content);
  if (raw == nullptr) return std::nullopt;
  bool cut = false;
  const std::string text = ReadAtMost(raw, limit, cut);
  std::size_t symbols = 0;
  bool stray = false;
  for (const char c : text) {
    const bool letter =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
    if (letter) {
      ++symbols;
    } else if (c != '\n' && c != '\r' && c != ' ' && c != '\t') {
      stray = true;
    }
  }
  if (stray) return "The base64 text holds characters that are not base64; they were left out";
  if (!cut && symbols % 4 != 0) return "The base64 text ends inside a group: the part is cut short";
  return std::nullopt;
}

// Walks one article's MIME tree into a TArticleText.
class TTextWalker {
 public:
  explicit TTextWalker(TArticleText& text) : Text_(text) {}

  // The parts counted as attachments, by number from 1 (index 0 unused).
  std::vector<GMimePart*> AttachmentParts{nullptr};

  void Body(GMimeObject* object, int depth) {
    if (object == nullptr) return;
    if (Text_.Display.size() >= kMaxDisplayTextBytes) {
      if (!Truncated_) Note("The rest of the article is not shown: its text is longer than the reader shows");
      Truncated_ = true;
      return;
    }
    if (depth > kMaxPartDepth) {
      Note("A part nested deeper than " + std::to_string(kMaxPartDepth) + " levels: " + MediaType(object));
      if (GMIME_IS_MULTIPART(object)) {
        auto* multipart = GMIME_MULTIPART(object);
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
          Body(g_mime_multipart_get_part(multipart, i), depth + 1);
        }
      }
      return;
    }
    if (GMIME_IS_MESSAGE_PART(object)) {
      GMimeMessage* message = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
      if (message == nullptr) return;
      Display("\n");
      Note("Enclosed message");
      char* raw = g_mime_object_get_headers(GMIME_OBJECT(message), nullptr);
      const std::string headerText = raw != nullptr ? raw : "";
      g_free(raw);
      GMimeObject* body = g_mime_message_get_mime_part(message);
      Display(HeaderText(headerText, Parameter(body, "charset")));
      Display("\n");
      Body(body, depth + 1);
      return;
    }
    if (GMIME_IS_MULTIPART(object)) {
      Multipart(GMIME_MULTIPART(object), depth);
      return;
    }
    if (GMIME_IS_PART(object)) Part(GMIME_PART(object), depth, /*isBody=*/depth == 0);
  }

  // The header lines of a message (raw bytes), made UTF-8 by the
  // message's charset where they are valid in it, their words decoded.
  static std::string HeaderText(std::string_view headers, std::string_view charset) {
    return DecodeHeaderLines(LineFeedsOnly(HeaderBytesAsUtf8(headers, charset)));
  }

  void Note(const std::string& text) {
    EndLine();
    Text_.Display += "[" + OneLine(text) + "]\n";
  }

 private:
  void Display(std::string_view text) { Text_.Display += text; }
  void EndLine() {
    if (!Text_.Display.empty() && Text_.Display.back() != '\n') Text_.Display += '\n';
  }
  // A part's text goes on a line of its own; the last line of the last
  // part stays as the sender ended it, with or without a line feed.
  void Quote(std::string_view text) {
    if (!Text_.Quote.empty() && Text_.Quote.back() != '\n') Text_.Quote += '\n';
    if (Text_.Quote.size() >= kMaxTextPartBytes) return;
    const std::size_t room = kMaxTextPartBytes - Text_.Quote.size();
    if (text.size() > room) text = text.substr(0, CutOnCharacter(text, room));
    Text_.Quote += text;
  }

  void Multipart(GMimeMultipart* multipart, int depth) {
    const int count = g_mime_multipart_get_count(multipart);
    const std::string type = MediaType(GMIME_OBJECT(multipart));
    if (type == "multipart/alternative") {
      // The plain text when there is one, else HTML, else the last part.
      int chosen = -1;
      for (const char* wanted : {"text/plain", "text/html"}) {
        for (int i = 0; i < count && chosen < 0; ++i) {
          GMimeObject* part = g_mime_multipart_get_part(multipart, i);
          if (GMIME_IS_PART(part) && MediaType(part) == wanted) chosen = i;
        }
      }
      if (chosen < 0) chosen = count - 1;
      if (chosen < 0) return;
      GMimeObject* part = g_mime_multipart_get_part(multipart, chosen);
      if (GMIME_IS_PART(part)) {
        Part(GMIME_PART(part), depth + 1, /*isBody=*/true);
      } else {
        Body(part, depth + 1);
      }
      return;
    }
    for (int i = 0; i < count; ++i) {
      GMimeObject* part = g_mime_multipart_get_part(multipart, i);
      // The first part of a mixed or related message is its body, HTML too.
      if (GMIME_IS_PART(part)) {
        Part(GMIME_PART(part), depth + 1, /*isBody=*/i == 0);
      } else {
        Body(part, depth + 1);
      }
    }
  }

  void Part(GMimePart* part, int depth, bool isBody) {
    if (depth > kMaxPartDepth) {
      Body(GMIME_OBJECT(part), depth);
      return;
    }
    const std::string type = MediaType(GMIME_OBJECT(part));
    const char* disposition = g_mime_object_get_disposition(GMIME_OBJECT(part));
    const bool attached = disposition != nullptr && EqualIgnoringAsciiCase(disposition, "attachment");
    if (!attached && type == "text/plain") {
      TextPart(part, depth, /*html=*/false);
    } else if (!attached && isBody && type == "text/html") {
      TextPart(part, depth, /*html=*/true);
    } else {
      Attachment(part, type);
    }
  }

  void TextPart(GMimePart* part, int depth, bool html) {
    TObject<GMimeStream> decoded = DecodedStream(part);
    std::string bytes;
    bool cut = false;
    if (decoded) bytes = ReadAtMost(decoded.get(), kMaxTextPartBytes, cut);
    const std::string charset = Parameter(GMIME_OBJECT(part), "charset");
    TCharsetText converted = TextInCharset(bytes, charset);
    std::string text = LineFeedsOnly(std::move(converted.Utf8));
    if (html) {
      text = HtmlText(text);
    } else if (EqualIgnoringAsciiCase(Parameter(GMIME_OBJECT(part), "format"), "flowed")) {
      text = ReflowText(text, EqualIgnoringAsciiCase(Parameter(GMIME_OBJECT(part), "delsp"), "yes"));
    }
    // The line end before a boundary belongs to the boundary: a part's
    // last line ends there. An article that is one part ends as it does.
    if (depth > 0 && !text.empty() && text.back() != '\n') text += '\n';
    EndLine();
    Display(text);
    EndLine();
    Quote(text);
    if (html) Note("The message was HTML; its text is shown");
    if (converted.UnknownCharset) {
      Note("Unknown charset \"" + charset + "\": the text is shown as UTF-8, other bytes as Windows-1252");
    } else if (converted.Replaced > 0) {
      Note(ReplacedNote(converted.Replaced, charset));
    }
    if (const std::optional<std::string> fault = Base64Fault(part, kMaxTextPartBytes / 3 * 4 + 4096)) Note(*fault);
    if (cut) Note("The part is cut here: only its first " + SizeText(kMaxTextPartBytes) + " are shown");
  }

  void Attachment(GMimePart* part, const std::string& type) {
    TAttachment attachment;
    attachment.Number = AttachmentParts.size();
    attachment.Type = AsUtf8(type);
    const char* name = g_mime_part_get_filename(part);
    attachment.Name = AsUtf8(name != nullptr ? name : "");
    if (HasEncodedWord(attachment.Name)) attachment.Name = DecodeEncodedWords(attachment.Name);
    if (TObject<GMimeStream> decoded = DecodedStream(part)) {
      TObject<GMimeStream> sink(g_mime_stream_null_new());
      if (g_mime_stream_write_to_stream(decoded.get(), sink.get()) >= 0) {
        attachment.Size = GMIME_STREAM_NULL(sink.get())->written;
      }
    }
    Note("Attachment " + std::to_string(attachment.Number) + ": " + AttachmentLabel(attachment));
    AttachmentParts.push_back(part);
    Text_.Attachments.push_back(std::move(attachment));
  }

  TArticleText& Text_;
  bool Truncated_ = false;
};

// The parsed article and what its walk found.
struct TParsedArticle {
  TObject<GMimeStream> Stream;
  TObject<GMimeParser> Parser;
  TObject<GMimeMessage> Message;
  TParseNotes Notes;
  std::vector<GMimePart*> AttachmentParts;
};

// Parses the article on `stream` (its header lines first) and walks it.
// `headers` are its raw header lines as they stand in the article; with
// `separator`, a mailbox separator line shown before them.
void Parse(TObject<GMimeStream> stream, std::string_view separator, std::string_view headers, std::uint64_t longestLine,
           TArticleText& text, TParsedArticle& parsed) {
  mime::StartGMime();
  parsed.Stream = std::move(stream);
  // GMime holds a header line whole, several times over: an article with a
  // line longer than any header needs is shown as it stands instead.
  const bool readMime = longestLine <= kMaxMimeLineBytes;
  if (readMime) {
    parsed.Parser.reset(g_mime_parser_new_with_stream(parsed.Stream.get()));
    g_mime_parser_set_format(parsed.Parser.get(), GMIME_FORMAT_MESSAGE);
    mime::TParserOptions options(g_mime_parser_options_new());
    g_mime_parser_options_set_warning_callback(options.get(), &TParseNotes::Collect, &parsed.Notes);
    parsed.Message.reset(g_mime_parser_construct_message(parsed.Parser.get(), options.get()));
  }

  if (!parsed.Message) {
    // Not a message at all (no header line first), or one not read as
    // MIME: its bytes as text, up to the limit of a text part.
    g_mime_stream_reset(parsed.Stream.get());
    bool cut = false;
    const std::string bytes = ReadAtMost(parsed.Stream.get(), kMaxTextPartBytes, cut);
    ShowAsItStands(separator, bytes, cut, text);
    if (!readMime) {
      text.Display += "[A line of the article is longer than " + SizeText(kMaxMimeLineBytes) +
                      ": it is shown as it stands, not decoded]\n";
    }
    return;
  }
  text.Display.assign(LineFeedsOnly(TextInCharset(separator, {}).Utf8));
  GMimeObject* body = g_mime_message_get_mime_part(parsed.Message.get());
  const std::string charset = Parameter(body, "charset");
  text.Display += TTextWalker::HeaderText(headers, charset);
  text.Display += '\n';
  TTextWalker walker(text);
  walker.Body(body, 0);
  for (const GMimeParserWarning code : parsed.Notes.Seen) {
    if (code == GMIME_WARN_TRUNCATED_MESSAGE) {
      walker.Note("The article ends inside a multipart: a closing boundary is missing, so the last part may be cut");
    } else if (code == GMIME_CRIT_NESTING_OVERFLOW) {
      walker.Note("Parts are nested too deep to follow; the deepest are not shown");
    } else if (code == GMIME_CRIT_MULTIPART_WITHOUT_BOUNDARY) {
      walker.Note("A multipart names no boundary; its parts cannot be told apart");
    }
  }
  parsed.AttachmentParts = std::move(walker.AttachmentParts);
}

// The header lines at the start of `bytes`: up to the first empty line.
[[nodiscard]] std::string_view HeaderLines(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t feed = bytes.find('\n', at);
    const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed + 1;
    const std::string_view line = bytes.substr(at, end - at);
    if (line == "\n" || line == "\r\n") break;
    at = end;
  }
  return bytes.substr(0, at);
}

// The length of the longest line of `bytes`.
[[nodiscard]] std::uint64_t LongestLine(std::string_view bytes) {
  std::uint64_t longest = 0;
  while (!bytes.empty()) {
    const std::size_t feed = bytes.find('\n');
    const std::size_t length = feed == std::string_view::npos ? bytes.size() : feed + 1;
    longest = std::max<std::uint64_t>(longest, length);
    bytes.remove_prefix(length);
  }
  return longest;
}

// Parses the article of `source` and walks it.
void ParseSource(const TolvaneMimeSource& source, TArticleText& text, TParsedArticle& parsed) {
  mime::StartGMime();
  TObject<GMimeStream> stream(g_mime_stream_fs_new_with_bounds(source.File, static_cast<gint64>(source.Start),
                                                               static_cast<gint64>(source.End)));
  g_mime_stream_fs_set_owner(GMIME_STREAM_FS(stream.get()), FALSE);
  Parse(std::move(stream), std::string_view(source.Separator, source.SeparatorSize),
        std::string_view(source.Headers, source.HeadersSize), source.LongestLine, text, parsed);
}

// Gives the text to the program's callbacks.
int Hand(const TArticleText& text, const TolvaneMimeText& to) {
  if (to.Display(to.Context, text.Display.data(), text.Display.size()) != 0) return kTolvaneMimeStopped;
  if (to.Quote(to.Context, text.Quote.data(), text.Quote.size()) != 0) return kTolvaneMimeStopped;
  for (const TAttachment& attachment : text.Attachments) {
    const TolvaneMimeAttachment plain{attachment.Number,
                                      attachment.Name.data(),
                                      attachment.Name.size(),
                                      attachment.Type.data(),
                                      attachment.Type.size(),
                                      attachment.Size,
                                      (attachment.SizeEstimated ? kTolvaneMimeSizeEstimated : 0u) |
                                          (attachment.Incomplete ? kTolvaneMimeIncomplete : 0u)};
    if (to.Attachment(to.Context, &plain) != 0) return kTolvaneMimeStopped;
  }
  return kTolvaneMimeDone;
}

// Runs `work` and turns whatever it throws into a code: nothing thrown
// leaves the module.
template <class Work>
int Guarded(Work&& work) noexcept {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return kTolvaneMimeOutOfMemory;
  } catch (...) {
    return kTolvaneMimeFailed;
  }
}

int ReadBytes(const char* bytes, std::size_t size, const TolvaneMimeText* to) noexcept {
  return Guarded([&] {
    mime::StartGMime();
    TArticleText text;
    TParsedArticle parsed;
    const std::string_view article(bytes, size);
    // GMime copies the bytes into a stream of its own.
    TObject<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(article.data(), article.size()));
    Parse(std::move(stream), {}, HeaderLines(article), LongestLine(article), text, parsed);
    return Hand(text, *to);
  });
}

int ReadFile(const TolvaneMimeSource* source, const TolvaneMimeText* to) noexcept {
  return Guarded([&] {
    TArticleText text;
    TParsedArticle parsed;
    ParseSource(*source, text, parsed);
    return Hand(text, *to);
  });
}

int WriteAttachment(const TolvaneMimeSource* source, std::uint64_t number, const TolvaneMimeBytes* to) noexcept {
  return Guarded([&] {
    TArticleText text;
    TParsedArticle parsed;
    ParseSource(*source, text, parsed);
    if (number == 0 || number >= parsed.AttachmentParts.size()) return kTolvaneMimeNoSuchAttachment;
    TObject<GMimeStream> decoded = DecodedStream(parsed.AttachmentParts[number]);
    if (!decoded) return kTolvaneMimeDone;
    char buffer[1 << 16];
    while (true) {
      const ssize_t got = g_mime_stream_read(decoded.get(), buffer, sizeof buffer);
      if (got < 0) return kTolvaneMimeCannotRead;
      if (got == 0) break;
      if (to->Write(to->Context, buffer, static_cast<std::size_t>(got)) != 0) return kTolvaneMimeStopped;
    }
    return kTolvaneMimeDone;
  });
}

constexpr TolvaneMimeFunctions kFunctions = {kMimeInterface, sizeof(TolvaneMimeFunctions), &ReadBytes, &ReadFile,
                                             &WriteAttachment};

}  // namespace
}  // namespace tolvane

extern "C" __attribute__((visibility("default"))) const TolvaneMimeFunctions* tolvane_mime_functions() {
  return &tolvane::kFunctions;
}
