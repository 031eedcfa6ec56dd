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
#include <span>
#include <utility>
#include <vector>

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

// The Content-Type header of a part as written, or null.
[[nodiscard]] const char* RawContentType(GMimeObject* object) {
  return object != nullptr ? g_mime_object_get_header(object, "Content-Type") : nullptr;
}

// True when a Content-Type value names no media type and subtype
// ("text; charset=us-ascii"): read as text/plain (RFC 2045, 5.2), keeping
// its charset.
[[nodiscard]] bool NamesNoMediaType(const char* raw) {
  if (raw == nullptr) return false;
  const std::string_view value(raw);
  const std::string_view type = value.substr(0, value.find(';'));
  return type.find('/') == std::string_view::npos;
}

[[nodiscard]] std::string MediaType(GMimeObject* object) {
  GMimeContentType* type = g_mime_object_get_content_type(object);
  if (type == nullptr || NamesNoMediaType(RawContentType(object))) return "text/plain";
  return Lowered(g_mime_content_type_get_media_type(type)) + "/" + Lowered(g_mime_content_type_get_media_subtype(type));
}

[[nodiscard]] std::string Parameter(GMimeObject* object, const char* name) {
  if (object == nullptr || g_mime_object_get_content_type(object) == nullptr) return {};
  const char* value = g_mime_object_get_content_type_parameter(object, name);
  if (value == nullptr && NamesNoMediaType(RawContentType(object)) && std::string_view(name) == "charset") {
    return DeclaredCharset("Content-Type: " + std::string(RawContentType(object)) + "\n\n");
  }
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
  // Lines GMime met where header lines stood that are none, by the offset
  // of their header block: the text of an enclosed message pasted without
  // its header lines.
  std::vector<std::pair<gint64, std::string>> NotHeaders;
  std::size_t NotHeadersTaken = 0;

  // Called from GMime's C code: throws nothing.
  static void Collect(gint64 offset, GMimeParserWarning code, const gchar* item, gpointer self) noexcept {
    try {
      auto& notes = *static_cast<TParseNotes*>(self);
      notes.Seen.insert(code);
      if (code == GMIME_CRIT_INVALID_HEADER_NAME && item != nullptr) notes.NotHeaders.emplace_back(offset, item);
    } catch (...) {
      // A note lost for want of memory loses no text.
    }
  }

  // The lines of the next block of such lines, in the order met.
  std::string TakeNotHeaders() {
    std::string lines;
    if (NotHeadersTaken >= NotHeaders.size()) return lines;
    const gint64 offset = NotHeaders[NotHeadersTaken].first;
    while (NotHeadersTaken < NotHeaders.size() && NotHeaders[NotHeadersTaken].first == offset) {
      lines += NotHeaders[NotHeadersTaken++].second;
      lines += '\n';
    }
    return lines;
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
[[nodiscard]] TObject<GMimeStream> DecodedStream(GMimeStream* raw, GMimeDataWrapper* content) {
  g_mime_stream_reset(raw);
  TObject<GMimeStream> filtered(g_mime_stream_filter_new(raw));
  const GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(content);
  if (encoding == GMIME_CONTENT_ENCODING_BASE64 || encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
      encoding == GMIME_CONTENT_ENCODING_UUENCODE) {
    TObject<GMimeFilter> decoder(g_mime_filter_basic_new(encoding, FALSE));
    g_mime_stream_filter_add(GMIME_STREAM_FILTER(filtered.get()), decoder.get());
  }
  return filtered;
}

[[nodiscard]] TObject<GMimeStream> DecodedStream(GMimePart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (content == nullptr) return nullptr;
  GMimeStream* raw = RawStream(content);
  if (raw == nullptr) return nullptr;
  return DecodedStream(raw, content);
}

[[nodiscard]] bool IsBase64Symbol(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

[[nodiscard]] int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  return c == '+' ? 62 : 63;
}

// What base64 text holds, counted without decoding it.
struct TBase64Count {
  std::uint64_t Symbols = 0;  // of the alphabet, padding not counted
  std::uint64_t Padding = 0;
  bool Stray = false;  // characters outside the alphabet (blanks and line ends aside)
  std::string Last;    // the symbols of an unfinished last group

  void Add(std::string_view text) {
    for (const char c : text) {
      if (IsBase64Symbol(c)) {
        if (Padding > 0) continue;  // after the padding: not read
        ++Symbols;
        Last += c;
        if (Last.size() == 4) Last.clear();
      } else if (c == '=') {
        if (!Last.empty()) ++Padding;
      } else if (c != '\n' && c != '\r' && c != ' ' && c != '\t') {
        Stray = true;
      }
    }
  }
  // The group breaks off: two or three symbols without their padding.
  [[nodiscard]] bool Incomplete() const { return Padding == 0 && !Last.empty(); }
  // The bytes an unfinished group of two or three symbols still holds.
  [[nodiscard]] std::string LastBytes() const {
    std::string bytes;
    if (!Incomplete() || Last.size() < 2) return bytes;
    std::uint32_t bits = 0;
    for (const char c : Last) bits = bits << 6 | static_cast<std::uint32_t>(Base64Value(c));
    bits <<= 6 * (4 - Last.size());
    for (std::size_t i = 0; i + 1 < Last.size(); ++i) bytes += static_cast<char>(bits >> (16 - 8 * i) & 0xFF);
    return bytes;
  }
  // The decoded size.
  [[nodiscard]] std::uint64_t Bytes() const {
    const std::uint64_t whole = Symbols / 4 * 3;
    if (Padding > 0) return whole + (Symbols % 4 == 0 ? 0 : Symbols % 4 - 1);
    return whole + LastBytes().size();
  }
};

// Counts the base64 text of a part's content, reading at most `limit`
// bytes of it; `cut` when there were more.
TBase64Count CountBase64(GMimeStream* raw, std::uint64_t limit, bool& cut) {
  TBase64Count count;
  cut = false;
  char buffer[1 << 16];
  std::uint64_t read = 0;
  while (true) {
    const ssize_t got = g_mime_stream_read(raw, buffer, sizeof buffer);
    if (got <= 0) break;
    std::size_t size = static_cast<std::size_t>(got);
    if (read + size > limit) {
      size = static_cast<std::size_t>(limit - read);
      cut = true;
    }
    count.Add(std::string_view(buffer, size));
    read += size;
    if (cut) break;
  }
  return count;
}

// The content of a base64 part of `length` bytes, reckoned from a sample:
// the first and last lines are counted, and the lines between are taken to
// be like the first (as every mailer writes base64) when their bytes fit a
// whole number of such lines. Nothing when they do not, or the content is
// small enough to count whole.
std::optional<TBase64Count> EstimateBase64(GMimeStream* raw, std::uint64_t length) {
  constexpr std::uint64_t kSample = 16 * 1024;
  if (length <= 4 * kSample) return std::nullopt;
  const gint64 start = raw->bound_start;
  std::string head(kSample, '\0');
  std::string tail(kSample, '\0');
  g_mime_stream_seek(raw, start, GMIME_STREAM_SEEK_SET);
  if (g_mime_stream_read(raw, head.data(), head.size()) != static_cast<ssize_t>(head.size())) return std::nullopt;
  g_mime_stream_seek(raw, start + static_cast<gint64>(length - kSample), GMIME_STREAM_SEEK_SET);
  if (g_mime_stream_read(raw, tail.data(), tail.size()) != static_cast<ssize_t>(tail.size())) return std::nullopt;
  g_mime_stream_reset(raw);
  const std::size_t firstEnd = head.find('\n');
  const std::size_t headEnd = head.rfind('\n');
  const std::size_t tailStart = tail.find('\n');
  if (firstEnd == std::string::npos || tailStart == std::string::npos) return std::nullopt;
  const std::string_view firstLine = std::string_view(head).substr(0, firstEnd + 1);
  TBase64Count line;
  line.Add(firstLine);
  if (line.Stray || line.Padding > 0 || line.Symbols % 4 != 0) return std::nullopt;
  const std::uint64_t middle = (length - kSample + tailStart + 1) - (headEnd + 1);
  if (middle % firstLine.size() != 0) return std::nullopt;
  TBase64Count count;
  count.Add(std::string_view(head).substr(0, headEnd + 1));
  count.Symbols += middle / firstLine.size() * line.Symbols;
  count.Add(std::string_view(tail).substr(tailStart + 1));
  return count;
}

// The bodies of attachments the parser was not given (see LeaveOutBodies),
// by where each would start in the bytes it was given, and the article's
// own bytes to measure them on.
struct TLeftOutBodies {
  struct TBody {
    std::size_t At;     // in the bytes the parser was given
    std::size_t Start;  // the body in the article
    std::size_t End;
  };
  std::vector<TBody> Bodies;
  GMimeStream* Article = nullptr;
};

// Walks one article's MIME tree into a TArticleText.
class TTextWalker {
 public:
  TTextWalker(TArticleText& text, TParseNotes* notes, const TLeftOutBodies* leftOut = nullptr)
      : Text_(text), Notes_(notes), LeftOut_(leftOut) {}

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
      Display("\n");
      if (message == nullptr ||
          g_mime_header_list_get_count(g_mime_object_get_header_list(GMIME_OBJECT(message))) == 0) {
        // Bounces often paste the returned text without its header lines.
        // GMime took its first lines for header lines that are none, and
        // the rest after an empty line for the body.
        Note("Enclosed message, without header lines");
        std::string first = Notes_ != nullptr ? Notes_->TakeNotHeaders() : std::string();
        if (first.size() > kMaxTextPartBytes) first.resize(CutOnCharacter(first, kMaxTextPartBytes));
        GMimeObject* body = message != nullptr ? g_mime_message_get_mime_part(message) : nullptr;
        PlainText(LineFeedsOnly(AsUtf8(first)));
        if (body != nullptr) {
          if (!first.empty()) Display("\n");
          Body(body, depth + 1);
        }
        return;
      }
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

  // Text shown and quoted as it is, on lines of its own.
  void PlainText(const std::string& text) {
    EndLine();
    Display(text);
    EndLine();
    Quote(text);
  }

  // Whether the walk met a multipart, of which GMime's warnings tell.
  bool SawMultipart = false;
  // Whether a multipart showed as plain text because its parts were not found.
  bool PartsNotFound = false;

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
    SawMultipart = true;
    const int count = g_mime_multipart_get_count(multipart);
    if (count == 0) {
      // The boundary never appears: the body is all prologue.
      const char* prologue = g_mime_multipart_get_prologue(multipart);
      std::string body = prologue != nullptr ? prologue : "";
      if (body.size() > kMaxTextPartBytes) body.resize(kMaxTextPartBytes);
      if (body.find_first_not_of(" \t\r\n") == std::string::npos) return;  // nothing there to show
      PlainText(LineFeedsOnly(AsUtf8(body)));
      // A multipart that names no boundary is told of once, below.
      if (g_mime_object_get_content_type_parameter(GMIME_OBJECT(multipart), "boundary") != nullptr) {
        Note(
            "The parts of this multipart were not found: its boundary never appears, so its text is shown as it "
            "stands");
      }
      PartsNotFound = true;
      return;
    }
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
    std::optional<TBase64Count> base64;
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (content != nullptr && g_mime_data_wrapper_get_encoding(content) == GMIME_CONTENT_ENCODING_BASE64) {
      if (GMimeStream* raw = RawStream(content)) {
        bool rawCut = false;
        base64 = CountBase64(raw, kMaxTextPartBytes / 3 * 4 + 4096, rawCut);
        // The decoder keeps the bytes of an unfinished last group back.
        if (!cut && !rawCut) bytes += base64->LastBytes();
        if (rawCut) base64->Last.clear();
      }
    }
    const std::string charset = Parameter(GMIME_OBJECT(part), "charset");
    TCharsetText converted = TextInCharset(bytes, charset);
    // A cut in the middle of a character is the cut's, not the sender's.
    if (cut && converted.Replaced > 0 && converted.Utf8.ends_with("\xEF\xBF\xBD")) {
      converted.Utf8.resize(converted.Utf8.size() - 3);
      --converted.Replaced;
    }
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
    if (base64 && base64->Stray) Note("The base64 text holds characters that are not base64; they were left out");
    if (base64 && base64->Incomplete()) Note("The base64 text ends inside a group: the part is cut short");
    if (cut) Note("The part is cut here: only its first " + SizeText(kMaxTextPartBytes) + " are shown");
  }

  void Attachment(GMimePart* part, const std::string& type) {
    TAttachment attachment;
    attachment.Number = AttachmentParts.size();
    attachment.Type = AsUtf8(type);
    const char* name = g_mime_part_get_filename(part);
    attachment.Name = AsUtf8(name != nullptr ? name : "");
    if (HasEncodedWord(attachment.Name)) attachment.Name = DecodeEncodedWords(attachment.Name);
    Measure(part, attachment, LeftOut_);
    Note("Attachment " + std::to_string(attachment.Number) + ": " + AttachmentLabel(attachment));
    AttachmentParts.push_back(part);
    Text_.Attachments.push_back(std::move(attachment));
  }

  // An attachment's size, from its encoded length where it can be: it is
  // decoded only to be saved or opened.
  static void Measure(GMimePart* part, TAttachment& attachment, const TLeftOutBodies* leftOut) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    GMimeStream* raw = content != nullptr ? RawStream(content) : nullptr;
    if (raw == nullptr) return;
    // A body left out is measured where it stands in the article.
    TObject<GMimeStream> leftOutBody;
    if (leftOut != nullptr) {
      for (const TLeftOutBodies::TBody& body : leftOut->Bodies) {
        if (raw->bound_start != static_cast<gint64>(body.At)) continue;
        leftOutBody.reset(
            g_mime_stream_substream(leftOut->Article, static_cast<gint64>(body.Start), static_cast<gint64>(body.End)));
        raw = leftOutBody.get();
        break;
      }
    }
    // A part of a mended article comes from a concatenated stream, whose
    // length GMime reckons wrongly: it is counted by reading.
    const gint64 length = GMIME_IS_STREAM_CAT(raw) ? -1 : g_mime_stream_length(raw);
    switch (g_mime_data_wrapper_get_encoding(content)) {
      case GMIME_CONTENT_ENCODING_BASE64: {
        if (length >= 0) {
          if (const std::optional<TBase64Count> estimate = EstimateBase64(raw, static_cast<std::uint64_t>(length))) {
            attachment.Size = estimate->Bytes();
            attachment.SizeEstimated = true;
            attachment.Incomplete = estimate->Incomplete();
            return;
          }
        }
        // Small enough to count whole: by the decoder, as it is saved.
        bool cut = false;
        const TBase64Count count = CountBase64(raw, ~std::uint64_t{0}, cut);
        attachment.Incomplete = count.Incomplete();
        attachment.Size = count.LastBytes().size();
        break;
      }
      case GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE:
      case GMIME_CONTENT_ENCODING_UUENCODE:
        break;
      default:
        if (length >= 0) {
          attachment.Size = static_cast<std::uint64_t>(length);
          return;
        }
        break;
    }
    TObject<GMimeStream> decoded = leftOutBody ? DecodedStream(raw, content) : DecodedStream(part);
    if (decoded) {
      TObject<GMimeStream> sink(g_mime_stream_null_new());
      if (g_mime_stream_write_to_stream(decoded.get(), sink.get()) >= 0) {
        attachment.Size += GMIME_STREAM_NULL(sink.get())->written;
      }
    }
  }

  TArticleText& Text_;
  TParseNotes* Notes_;
  const TLeftOutBodies* LeftOut_;
  bool Truncated_ = false;
};

// Bytes the caller keeps (an article the store has mapped), wrapped for a
// GMime memory stream that reads them in place: the array neither owns nor
// copies them, and nothing writes to a stream the parser reads.
class TBorrowedBytes {
 public:
  TBorrowedBytes() = default;
  TBorrowedBytes(const TBorrowedBytes&) = delete;
  TBorrowedBytes& operator=(const TBorrowedBytes&) = delete;
  ~TBorrowedBytes() {
    if (Array_ != nullptr) g_byte_array_free(Array_, FALSE);
  }

  // A stream over `bytes`, which must outlive this and every stream made
  // from it; once per article.
  [[nodiscard]] TObject<GMimeStream> Stream(std::string_view bytes) {
    // The array's length is 32 bits wide; no indexed article is longer.
    auto* data = reinterpret_cast<guint8*>(const_cast<char*>(bytes.data()));
    Array_ = g_byte_array_new_take(data, static_cast<gsize>(bytes.size()));
    TObject<GMimeStream> stream(g_mime_stream_mem_new_with_byte_array(Array_));
    g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream.get()), FALSE);
    return stream;
  }

 private:
  GByteArray* Array_ = nullptr;
};

// The parsed article and what its walk found.
struct TParsedArticle {
  TBorrowedBytes Bytes;         // first, so that it outlives every stream below
  std::string LeftOutText;      // the article with the bodies of large attachments left out
  TBorrowedBytes LeftOutBytes;  // over LeftOutText
  TObject<GMimeStream> Mended;  // the article's own stream, when Stream mends its header block
  TObject<GMimeStream> Whole;   // the article's own stream, when Stream leaves bodies out
  TLeftOutBodies LeftOut;
  TObject<GMimeStream> Stream;
  TObject<GMimeParser> Parser;
  TObject<GMimeMessage> Message;
  TParseNotes Notes;
  std::vector<GMimePart*> AttachmentParts;
};

// True when `line` can be a header line: a name of printable ASCII and a
// colon (old mailers put blanks before it: "Subject : ..."), or a
// continuation that starts with a blank.
[[nodiscard]] bool IsHeaderLine(std::string_view line) {
  if (!line.empty() && IsBlank(line.front())) return true;
  std::size_t at = 0;
  while (at < line.size() && line[at] > ' ' && line[at] < 0x7F && line[at] != ':') ++at;
  const std::size_t name = at;
  while (at < line.size() && IsBlank(line[at])) ++at;
  return name > 0 && at < line.size() && line[at] == ':';
}

// The header block as GMime is given it, where the article's own needs
// mending: a first line that starts with a blank starts the first header
// (the blank dropped), and a block that runs into text without an empty
// line (a MIME preamble, part headers) ends at the first line that is not
// a header line, the rest being the body. `Consumed` counts the article's
// bytes the block stands for.
struct TMendedHeaders {
  std::string Lines;
  std::size_t Consumed = 0;
  bool RanIntoText = false;  // no empty line follows: one is put in
};

[[nodiscard]] std::optional<TMendedHeaders> MendHeaders(std::string_view headers) {
  TMendedHeaders mended;
  bool changed = false;
  std::size_t at = 0;
  bool first = true;
  while (at < headers.size()) {
    const std::size_t feed = headers.find('\n', at);
    const std::size_t end = feed == std::string_view::npos ? headers.size() : feed + 1;
    std::string_view line = headers.substr(at, end - at);
    std::string_view text = line.substr(0, line.find_first_of("\r\n"));
    // An envelope line (escaped or not) stands before the header lines.
    const bool envelope = first && (text.starts_with("From ") || text.starts_with(">From "));
    // Text that starts with no header line is no article to mend.
    if (first && !envelope && !text.empty() && !IsBlank(text.front()) && !IsHeaderLine(text)) return std::nullopt;
    if (first && !envelope && !text.empty() && IsBlank(text.front())) {
      while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
      changed = true;
    } else if (!first && !IsHeaderLine(text)) {
      changed = true;
      mended.RanIntoText = true;
      break;
    }
    if (!envelope && text.empty()) break;
    at = end;
    mended.Lines += line;
    first = false;
  }
  if (!changed || mended.Lines.empty()) return std::nullopt;
  mended.Consumed = at;
  if (!mended.Lines.ends_with('\n')) mended.Lines += '\n';
  return mended;
}

// The one value of the header field `name` in a header block, unfolded;
// nothing when there is none, and `twice` when there are more or a line
// looks like one written oddly ("Name :"), which is then not guessed at.
[[nodiscard]] std::optional<std::string> OnlyFieldValue(std::string_view headers, std::string_view name, bool& twice) {
  std::optional<std::string> value;
  bool inField = false;
  std::size_t at = 0;
  while (at < headers.size()) {
    const std::size_t feed = headers.find('\n', at);
    const std::size_t end = feed == std::string_view::npos ? headers.size() : feed + 1;
    std::string_view line = headers.substr(at, end - at);
    at = end;
    line = line.substr(0, line.find_first_of("\r\n"));
    if (!line.empty() && IsBlank(line.front())) {
      if (inField) *value += line;
      continue;
    }
    inField = false;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view field = line.substr(0, colon);
    const bool oddly = !field.empty() && IsBlank(field.back());
    while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
    if (!EqualIgnoringAsciiCase(field, name)) continue;
    if (value || oddly) {
      twice = true;
      return std::nullopt;
    }
    value = std::string(line.substr(colon + 1));
    inField = true;
  }
  return value;
}

[[nodiscard]] bool IsTokenCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

[[nodiscard]] std::string_view WithoutBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The media type of a plainly written Content-Type value, in lower case;
// empty when it is written any other way.
[[nodiscard]] std::string PlainMediaType(std::string_view value) {
  const std::string_view type = WithoutBlanks(value.substr(0, value.find(';')));
  const std::size_t slash = type.find('/');
  if (slash == 0 || slash == std::string_view::npos || slash + 1 == type.size()) return {};
  for (std::size_t i = 0; i < type.size(); ++i) {
    if (i != slash && !IsTokenCharacter(type[i])) return {};
  }
  return AsciiLowered(type);
}

// The boundary of a plainly written multipart Content-Type value; empty
// when the value is written any other way (comments, escapes, a boundary
// given twice or in parts).
[[nodiscard]] std::string PlainBoundary(std::string_view value) {
  if (!PlainMediaType(value).starts_with("multipart/")) return {};
  std::string boundary;
  std::size_t at = value.find(';');
  while (at != std::string_view::npos && at < value.size()) {
    ++at;  // the semicolon
    while (at < value.size() && IsBlank(value[at])) ++at;
    if (at == value.size()) break;
    const std::size_t nameStart = at;
    while (at < value.size() && IsTokenCharacter(value[at])) ++at;
    const std::string name = AsciiLowered(value.substr(nameStart, at - nameStart));
    while (at < value.size() && IsBlank(value[at])) ++at;
    if (name.empty() || at == value.size() || value[at] != '=') return {};
    ++at;
    while (at < value.size() && IsBlank(value[at])) ++at;
    std::string_view parameter;
    if (at < value.size() && value[at] == '"') {
      const std::size_t close = value.find('"', at + 1);
      if (close == std::string_view::npos) return {};
      parameter = value.substr(at + 1, close - at - 1);
      if (parameter.find('\\') != std::string_view::npos) return {};
      at = close + 1;
    } else {
      const std::size_t start = at;
      while (at < value.size() && IsTokenCharacter(value[at])) ++at;
      parameter = value.substr(start, at - start);
    }
    while (at < value.size() && IsBlank(value[at])) ++at;
    if (at < value.size() && value[at] != ';') return {};
    if (name.starts_with("boundary")) {
      if (name != "boundary" || !boundary.empty() || parameter.empty()) return {};
      boundary = parameter;
    }
  }
  return boundary;
}

// True when a part with these header lines is surely shown as an
// attachment, not as text: a media type other than text, multipart and
// message, or a text whose disposition is attachment.
[[nodiscard]] bool SurelyAttachment(std::string_view headers) {
  bool twice = false;
  const std::optional<std::string> type = OnlyFieldValue(headers, "Content-Type", twice);
  const std::optional<std::string> disposition = OnlyFieldValue(headers, "Content-Disposition", twice);
  if (twice || !type) return false;
  const std::string media = PlainMediaType(*type);
  if (media.empty() || media.starts_with("multipart/") || media.starts_with("message/")) return false;
  if (!media.starts_with("text/")) return true;
  if (!disposition) return false;
  const std::string_view kind = WithoutBlanks(std::string_view(*disposition).substr(0, disposition->find(';')));
  return EqualIgnoringAsciiCase(kind, "attachment");
}

// Parts of a multipart article whose bodies are at least this long are
// not handed to the parser when they are shown as attachments.
constexpr std::size_t kLeftOutBodyBytes = 64 * 1024;

// The article's bytes with the bodies of its large attachments left out
// (their header lines kept), so that the parser, which looks at every byte
// of a body for the boundary, is spared them: they are only measured, and
// that from where they stand. Only the parts of the article's own
// multipart are looked at, and only when its boundary lines are written
// plainly; nothing when no body is left out. `dashLines` are the places of
// the body's lines that start with "--" (LongestHeldLine).
[[nodiscard]] std::optional<std::string> LeaveOutBodies(std::string_view article, std::string_view headers,
                                                        std::span<const std::uint64_t> dashLines,
                                                        TLeftOutBodies& leftOut) {
  bool twice = false;
  const std::optional<std::string> type = OnlyFieldValue(headers, "Content-Type", twice);
  if (twice || !type) return std::nullopt;
  const std::string boundary = "--" + PlainBoundary(*type);
  if (boundary.size() == 2) return std::nullopt;
  const std::string_view block = ArticleHeaderLines(article);
  if (block != headers) return std::nullopt;
  std::size_t at = article.find('\n', block.size());  // the empty line after the header lines
  if (at == std::string_view::npos) return std::nullopt;
  ++at;
  std::string bytes;
  std::size_t copied = 0;
  constexpr std::size_t kNoBody = std::string_view::npos;
  std::size_t bodyStart = kNoBody;  // of the part being read, when it is an attachment
  std::size_t nextDashLine = 0;
  while (at < article.size()) {
    // The next line that starts with "--".
    while (nextDashLine < dashLines.size() && dashLines[nextDashLine] < at) ++nextDashLine;
    if (nextDashLine == dashLines.size()) break;
    const std::size_t dash = static_cast<std::size_t>(dashLines[nextDashLine]);
    const std::size_t feed = article.find('\n', dash);
    const std::size_t end = feed == std::string_view::npos ? article.size() : feed + 1;
    std::string_view line = article.substr(dash, end - dash);
    line = line.substr(0, line.find_first_of("\r\n"));
    at = end;
    if (!line.starts_with(boundary)) {
      bodyStart = kNoBody;  // a dash line in the body: the part is given whole
      continue;
    }
    const std::string_view rest = line.substr(boundary.size());
    if (!rest.empty() && rest != "--") return std::nullopt;  // a boundary line not written plainly
    if (bodyStart != kNoBody && dash - 1 >= bodyStart + kLeftOutBodyBytes) {
      // The line feed before the boundary line belongs to it.
      bytes.append(article.substr(copied, bodyStart - copied));
      const std::size_t bodyEnd = article[dash - 2] == '\r' ? dash - 2 : dash - 1;
      leftOut.Bodies.push_back({bytes.size(), bodyStart, bodyEnd});
      copied = dash - 1;
    }
    bodyStart = kNoBody;
    if (rest == "--") break;
    // The part's header lines, up to an empty line.
    std::size_t lineStart = at;
    bool headerLines = true;
    while (lineStart < article.size()) {
      const std::size_t lineFeed = article.find('\n', lineStart);
      if (lineFeed == std::string_view::npos) break;
      std::string_view text = article.substr(lineStart, lineFeed - lineStart);
      if (text.ends_with('\r')) text.remove_suffix(1);
      if (text.empty()) {
        if (headerLines && lineStart > at && SurelyAttachment(article.substr(at, lineStart - at))) {
          bodyStart = lineFeed + 1;
        }
        break;
      }
      if (text.starts_with("--")) return std::nullopt;
      if (!IsHeaderLine(text) || WithoutBlanks(text).empty()) headerLines = false;
      lineStart = lineFeed + 1;
    }
  }
  if (leftOut.Bodies.empty()) return std::nullopt;
  bytes.append(article.substr(copied));
  return bytes;
}

// Parses the article on `stream` (its header lines first) and walks it.
// `headers` are its raw header lines as they stand in the article; with
// `separator`, a mailbox separator line shown before them.
// With `wholeBytes` (the article's, which `stream` reads), the bodies of large
// attachments are left out of what the parser reads: for showing, not for
// saving them.
void Parse(TObject<GMimeStream> stream, std::string_view separator, std::string_view headers, std::uint64_t longestLine,
           TArticleText& text, TParsedArticle& parsed, std::string_view wholeBytes = {},
           std::span<const std::uint64_t> dashLines = {}) {
  mime::StartGMime();
  parsed.Stream = std::move(stream);
  const std::optional<TMendedHeaders> mended = MendHeaders(headers);
  if (mended) {
    // The mended block, an empty line where none followed it, then the
    // article after the lines the block stands for.
    GMimeStream* article = parsed.Stream.get();
    TObject<GMimeStream> cat(g_mime_stream_cat_new());
    TObject<GMimeStream> block(g_mime_stream_mem_new_with_buffer(mended->Lines.data(), mended->Lines.size()));
    TObject<GMimeStream> empty(g_mime_stream_mem_new_with_buffer("\n", 1));
    TObject<GMimeStream> rest(g_mime_stream_substream(
        article, article->bound_start + static_cast<gint64>(mended->Consumed), article->bound_end));
    g_mime_stream_cat_add_source(GMIME_STREAM_CAT(cat.get()), block.get());
    if (mended->RanIntoText) g_mime_stream_cat_add_source(GMIME_STREAM_CAT(cat.get()), empty.get());
    g_mime_stream_cat_add_source(GMIME_STREAM_CAT(cat.get()), rest.get());
    parsed.Mended = std::move(parsed.Stream);
    parsed.Stream = std::move(cat);
    headers = mended->Lines;
  }
  // GMime holds a header line whole, several times over: an article with a
  // header line longer than any header needs is shown as it stands instead.
  const bool readMime = longestLine <= kMaxMimeLineBytes;
  if (readMime && !mended && !wholeBytes.empty()) {
    if (std::optional<std::string> leftOut = LeaveOutBodies(wholeBytes, headers, dashLines, parsed.LeftOut)) {
      parsed.LeftOutText = std::move(*leftOut);
      parsed.Whole = std::move(parsed.Stream);
      parsed.LeftOut.Article = parsed.Whole.get();
      parsed.Stream = parsed.LeftOutBytes.Stream(parsed.LeftOutText);
    }
  }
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
    if (parsed.Whole) parsed.Stream = std::move(parsed.Whole);
    g_mime_stream_reset(parsed.Stream.get());
    bool cut = false;
    const std::string bytes = ReadAtMost(parsed.Stream.get(), kMaxTextPartBytes, cut);
    ShowAsItStands(separator, bytes, cut, text);
    const std::string_view firstLine = std::string_view(headers).substr(0, headers.find('\n'));
    if (readMime && IsHeaderLine(firstLine) && !IsBlank(firstLine.front())) {
      text.Display += "[The header lines cannot be read as MIME, so the article is shown as it stands]\n";
    }
    if (!readMime) {
      text.Display += "[A header line of the article is longer than " + SizeText(kMaxMimeLineBytes) +
                      ": it is shown as it stands, not decoded]\n";
    }
    return;
  }
  text.Display.assign(LineFeedsOnly(TextInCharset(separator, {}).Utf8));
  GMimeObject* body = g_mime_message_get_mime_part(parsed.Message.get());
  const std::string charset = Parameter(body, "charset");
  text.Display += TTextWalker::HeaderText(headers, charset);
  text.Display += '\n';
  TTextWalker walker(text, &parsed.Notes, parsed.Whole ? &parsed.LeftOut : nullptr);
  walker.Body(body, 0);
  for (const GMimeParserWarning code : parsed.Notes.Seen) {
    if (code == GMIME_WARN_TRUNCATED_MESSAGE && walker.SawMultipart && !walker.PartsNotFound) {
      walker.Note("The article ends inside a multipart: a closing boundary is missing, so the last part may be cut");
    } else if (code == GMIME_CRIT_NESTING_OVERFLOW) {
      walker.Note("Parts are nested too deep to follow; the deepest are not shown");
    } else if (code == GMIME_CRIT_MULTIPART_WITHOUT_BOUNDARY) {
      walker.Note("A multipart names no boundary; its parts cannot be told apart");
    }
  }
  parsed.AttachmentParts = std::move(walker.AttachmentParts);
}

// Parses the article of `source` and walks it; `showing` leaves the bodies
// of large attachments out of the parse (see Parse).
void ParseSource(const TolvaneMimeSource& source, TArticleText& text, TParsedArticle& parsed, bool showing) {
  mime::StartGMime();
  TObject<GMimeStream> stream;
  std::string_view article;
  if (source.Bytes != nullptr && source.End - source.Start <= G_MAXUINT) {
    stream = parsed.Bytes.Stream(std::string_view(source.Bytes, source.End - source.Start));
    if (showing) article = std::string_view(source.Bytes, source.End - source.Start);
  } else {
    stream.reset(g_mime_stream_fs_new_with_bounds(source.File, static_cast<gint64>(source.Start),
                                                  static_cast<gint64>(source.End)));
    g_mime_stream_fs_set_owner(GMIME_STREAM_FS(stream.get()), FALSE);
  }
  Parse(std::move(stream), std::string_view(source.Separator, source.SeparatorSize),
        std::string_view(source.Headers, source.HeadersSize), source.LongestLine, text, parsed, article,
        std::span<const std::uint64_t>(source.DashLines, source.DashLineCount));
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
    // A byte array's length is 32 bits wide: a longer article is copied.
    TObject<GMimeStream> stream = size <= G_MAXUINT
                                      ? parsed.Bytes.Stream(article)
                                      : TObject<GMimeStream>(g_mime_stream_mem_new_with_buffer(bytes, size));
    std::vector<std::uint64_t> dashLines;
    const std::uint64_t longestLine = LongestHeldLine(article, &dashLines);
    Parse(std::move(stream), {}, ArticleHeaderLines(article), longestLine, text, parsed,
          size <= G_MAXUINT ? article : std::string_view(), dashLines);
    return Hand(text, *to);
  });
}

int ReadFile(const TolvaneMimeSource* source, const TolvaneMimeText* to) noexcept {
  return Guarded([&] {
    TArticleText text;
    TParsedArticle parsed;
    ParseSource(*source, text, parsed, /*showing=*/true);
    return Hand(text, *to);
  });
}

int WriteAttachment(const TolvaneMimeSource* source, std::uint64_t number, const TolvaneMimeBytes* to) noexcept {
  return Guarded([&] {
    TArticleText text;
    TParsedArticle parsed;
    ParseSource(*source, text, parsed, /*showing=*/false);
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
    // What an unfinished last group of base64 still holds.
    GMimeDataWrapper* content = g_mime_part_get_content(parsed.AttachmentParts[number]);
    if (content != nullptr && g_mime_data_wrapper_get_encoding(content) == GMIME_CONTENT_ENCODING_BASE64) {
      if (GMimeStream* raw = RawStream(content)) {
        bool cut = false;
        const std::string last = CountBase64(raw, ~std::uint64_t{0}, cut).LastBytes();
        if (!last.empty() && to->Write(to->Context, last.data(), last.size()) != 0) return kTolvaneMimeStopped;
      }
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
