// SPDX-License-Identifier: GPL-3.0-or-later
// Indexing a message file: one pass from start to end that makes a TArticle
// for every message (a large file is cut at message starts into pieces,
// each read by such a pass on a thread of its own, and joined in file
// order). The header walker hands the article scanner only the header
// lines that can matter to the list (the blank line that ends the headers,
// a line that may be From: or Subject:, a separator line); body lines are
// counted in bulk.
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "common/ascii_text.h"
#include "common/cancel.h"
#include "common/file_io.h"
#include "common/memory.h"
#include "common/parallel.h"
#include "store/group.h"
#include "store/index/article_links.h"
#include "store/index/encoding.h"
#include "store/index/indexing_internal.h"
#include "store/index/line_reader.h"
#include "store/index/line_scan.h"
#include "store/text/charsets.h"
#include "store/text/encoded_words.h"
#include "store/text/mail_date.h"

namespace tolvane {
namespace {

// How many bytes pass between two progress reports.
constexpr std::uint64_t kProgressStep = 4 << 20;
constexpr std::uint64_t kNoEnd = TLineReader::kNoLimit;

// The author shown for a From value: the comment between the first "(" and
// the last ")" when at least four characters stand before that ")",
// otherwise the whole value.
std::string_view AuthorOf(std::string_view value) {
  const auto open = value.find('(');
  if (open == std::string_view::npos) return value;
  const std::string_view comment = value.substr(open + 1);
  const auto close = comment.rfind(')');
  if (close == std::string_view::npos || close < 4) return value;
  return comment.substr(0, close);
}

// A header's value as it stands in the file: its line and continuation
// lines, from after the header name, with the line ends between them but
// not the last one. `Cut` when the header went on past what is looked at.
struct THeaderValue {
  std::string_view Bytes;
  bool Folded = false;  // continuation lines follow the first line
  bool Cut = false;
};

// The value unfolded: every line end (LF, or CR LF) taken out, the blanks
// that began each continuation line left. Plain one-line values are only
// viewed; `scratch` holds a value that had to be joined.
inline std::string_view Unfolded(const THeaderValue& value, std::string& scratch) {
  if (!value.Folded) return value.Bytes;
  const std::string_view bytes = value.Bytes;
  scratch.clear();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) continue;
    scratch += bytes[i];
  }
  return scratch;
}

// What a piece of a header value holds that keeps it from being shown as
// it stands: a byte with its high bit set, one below a blank, or DEL (the
// high bit of each such byte's place in `Odd`), and "=", which may start an
// encoded-word (in `Equals`).
struct TOddBytes {
  std::uint64_t Odd = 0;
  std::uint64_t Equals = 0;
};

// Looks at the eight bytes at `p`.
void LookAtWord(const char* p, TOddBytes& seen) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  std::uint64_t word = 0;
  std::memcpy(&word, p, 8);
  const std::uint64_t del = word ^ (kOnes * 0x7F);
  const std::uint64_t equals = word ^ (kOnes * '=');
  seen.Odd |= word | ((word - kOnes * 0x20) & ~word) | ((del - kOnes) & ~del);
  seen.Equals |= (equals - kOnes) & ~equals;
}

// True when the list can show `text` as it stands: printable ASCII only,
// and no encoded-word in it. Nearly every header is so, so this is made
// fast: sixteen bytes at a time where the machine has SSE2, else eight, the
// last piece overlapping the one before it.
inline bool IsPlainText(std::string_view text) {
  const char* p = text.data();
  const std::size_t n = text.size();
  bool equalsSign = false;
  if (n < 8) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte > 0x7E) return false;
      equalsSign = equalsSign || c == '=';
    }
#if defined(__SSE2__)
  } else if (n >= 16) {
    // A signed compare: bytes of 0x80 and more are below a blank too.
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i equals = _mm_set1_epi8('=');
    __m128i odd = _mm_setzero_si128();
    __m128i signs = _mm_setzero_si128();
    for (std::size_t at = 0;; at += 16) {
      if (at + 16 > n) at = n - 16;
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
      odd = _mm_or_si128(odd, _mm_or_si128(_mm_cmplt_epi8(bytes, blank), _mm_cmpeq_epi8(bytes, del)));
      signs = _mm_or_si128(signs, _mm_cmpeq_epi8(bytes, equals));
      if (at + 16 == n) break;
    }
    if (_mm_movemask_epi8(odd) != 0) return false;
    equalsSign = _mm_movemask_epi8(signs) != 0;
#endif
  } else {
    TOddBytes seen;
    for (std::size_t at = 0;; at += 8) {
      if (at + 8 > n) at = n - 8;
      LookAtWord(p + at, seen);
      if (at + 8 == n) break;
    }
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    if ((seen.Odd & kHighs) != 0) return false;
    equalsSign = (seen.Equals & kHighs) != 0;
  }
  return !equalsSign || !HasEncodedWord(text);
}

// The one place where a header value becomes the text the list shows and
// the order compares: undeclared 8-bit text read as the display text reads
// it (UTF-8 where it is valid, else Windows-1252), RFC 2047 words decoded
// (a value cut short may end inside one), and control characters (a tab
// left by a fold, say) blanked. `scratch` holds text that was changed.
[[gnu::noinline]] std::string_view DecodedListText(std::string_view value, bool cut, std::string& scratch) {
  std::string text = ValidUtf8Prefix(value) == value.size() ? std::string(value) : Utf8OrWindows1252(value);
  if (HasEncodedWord(text)) text = cut ? DecodeCutEncodedWords(text) : DecodeEncodedWords(text);
  BlankControls(text);
  scratch = std::move(text);
  return scratch;
}

// ListText for a field of `limit` characters: a value whose first `limit`
// bytes are plain text, with no encoded-word starting among them, is shown
// as those bytes whatever follows (the byte after them, which may be the
// "?" of a "=?", is plain too, so no mark follows the last of them), so
// only they and that byte are looked at.
inline std::string_view ListText(std::string_view value, std::size_t limit, bool cut, std::string& scratch) {
  return IsPlainText({value.data(), std::min(value.size(), limit + 1)}) ? value.substr(0, limit)
                                                                        : DecodedListText(value, cut, scratch);
}

// A message's author and subject while its headers are read, decoded and
// cut on a character boundary to as long as the record keeps them, and its
// links. The last From: and Subject: count, as the list has always shown
// them; of the other fields, the first.
struct TArticleTexts {
  TShortText<TArticle::FromCharacters, TArticle::FromBytes> From;
  TShortText<TArticle::SubjectCharacters, TArticle::SubjectBytes> Subject;
  TArticleLinks Links;  // MessageId 0 while no Message-ID is known
  std::uint64_t ReferencesParent = 0;
  std::uint64_t ReplyToParent = 0;
  bool HasReferences = false;
  bool HasReplyTo = false;
  bool HasDate = false;

  // Whether a field met again is passed over.
  [[nodiscard]] bool Taken(THeaderField field) const {
    switch (field) {
      case THeaderField::MessageId:
        return Links.MessageId != 0;
      case THeaderField::References:
        return HasReferences;
      case THeaderField::InReplyTo:
        return HasReplyTo;
      case THeaderField::Date:
        return HasDate;
      default:
        return false;
    }
  }
};

// Room for the values that had to be joined or decoded, and the last day
// read, kept from message to message.
struct TScratch {
  std::string Unfolded;
  std::string Decoded;
  TMailDateReader Dates;
};

void AssignAuthor(TArticleTexts& texts, const THeaderValue& from, TScratch& scratch) {
  texts.From.Assign(
      ListText(AuthorOf(Unfolded(from, scratch.Unfolded)), TArticle::FromCharacters, from.Cut, scratch.Decoded));
}

void AssignSubject(TArticleTexts& texts, const THeaderValue& subject, TScratch& scratch) {
  std::string_view value = Unfolded(subject, scratch.Unfolded);
  value.remove_prefix(std::min(value.find_first_not_of(" \t"), value.size()));
  texts.Subject.Assign(ListText(value, TArticle::SubjectCharacters, subject.Cut, scratch.Decoded));
}

// The fields of threads. A References value longer than what is looked at
// gives the last reference within it.
void AssignLink(TArticleTexts& texts, THeaderField field, const THeaderValue& value, TScratch& scratch) {
  switch (field) {
    case THeaderField::MessageId:
      texts.Links.MessageId = MessageIdDigest(Unfolded(value, scratch.Unfolded));
      break;
    case THeaderField::References:
      texts.HasReferences = true;
      texts.ReferencesParent = MessageIdDigest(LastReference(value.Bytes));
      break;
    case THeaderField::InReplyTo:
      texts.HasReplyTo = true;
      texts.ReplyToParent = MessageIdDigest(FirstReplyToId(value.Bytes));
      break;
    case THeaderField::Date:
      texts.HasDate = true;
      texts.Links.Date = scratch.Dates.Read(Unfolded(value, scratch.Unfolded)).value_or(0);
      break;
    default:
      break;
  }
}

// Reads the messages of one file, one at a time, from the reader's
// position.
class TArticleScanner {
 public:
  TArticleScanner(TLineReader& reader, TEncoding format)
      : Reader_(reader), Separator_(SeparatorOf(format)), Marks_(HeaderMarks(Separator_)) {}

  // Text encodings: takes the line at the reader, which must be a separator
  // line: its start, enough to tell one, and the rest of a long one is
  // stepped over unread. False at the end of the file.
  bool TakeLine(std::string_view& line) {
    if (!Reader_.NextLine(line, kLookedAt)) return false;
    if (!line.ends_with('\n') && line.size() == kLookedAt) Reader_.SkipLine();
    return true;
  }

  // Binary encodings: takes the 4-byte length at the reader; bytes too few
  // for a length make an empty message. False at the end of the file.
  bool TakeLength(std::uint32_t& length) {
    const std::string_view bytes = Reader_.Peek(4);
    if (bytes.empty()) return false;
    const std::size_t got = std::min<std::size_t>(bytes.size(), 4);
    length = got == 4 ? DecodeLength(reinterpret_cast<const unsigned char*>(bytes.data())) : 0;
    Reader_.Skip(got);
    return true;
  }

  // After an MMDF delimiter line: true (and the reader moved past them) when
  // only empty lines follow up to the next delimiter or the end of the
  // file, so the line closed the message before it and opens none.
  bool OnlyEmptyLinesFollow() {
    const std::uint64_t start = Reader_.Position();
    // The start of a line tells a delimiter, so only the empty lines and
    // the start of the line after them are looked at, in place.
    for (;;) {
      const std::string_view bytes = Reader_.Peek(Separator_.size());
      if (bytes.empty()) return true;
      std::size_t empty = 0;
      while (empty < bytes.size() && bytes[empty] == '\n') ++empty;
      if (empty == 0) {
        if (StartsWithSeparator(bytes, Separator_)) return true;
        [[maybe_unused]] const bool back = Reader_.Seek(start);
        return false;
      }
      Reader_.Skip(empty);
    }
  }

  // Reads one message from just after its separator line or its length up
  // to `end` (a file position; kNoEnd for text encodings), fills the
  // article's body line count and gives it its author and subject in
  // `index`. Text encodings leave the reader at the next separator line.
  void Scan(TArticleIndex& index, TArticle& article, std::uint64_t end) {
    TArticleTexts texts;
    std::int32_t lines = 1;  // a message without a blank line shows one line
    if (ScanHeaders(texts, end) == THeaderEnd::BlankLine) lines = CountBody(end);
    article.Lines = lines;
    index.SetTexts(article, texts.From.View(), texts.Subject.View());
    texts.Links.Parent = texts.ReferencesParent != 0 ? texts.ReferencesParent : texts.ReplyToParent;
    index.LastLinks() = texts.Links;
  }

 private:
  enum class THeaderEnd { BlankLine, MessageEnd };

  // How a step of the header walk ended.
  enum class TStep {
    BlankLine,   // the headers end; the body follows
    MessageEnd,  // the message ends without a blank line
    ReadMore,    // the walk needs bytes past the window
    NextLine,    // the line was taken; the next one starts the walk again
    Unmarked,    // the line does not matter; the walker goes on from it
  };

  // Where the header walk stands in the reader's buffered bytes.
  struct TWalk {
    std::string_view Window;   // the buffered bytes, up to the message's end
    bool MessageEnds = false;  // nothing of the message lies past the window
    std::size_t At = 0;        // the walk's place in the window
    bool LineStart = true;     // At starts a line not looked at yet
  };

  // The longest start of a line that must be seen to know what the line
  // is: "In-Reply-To:"; the rnews separator is shorter.
  static constexpr std::size_t kDeciding = kLongestHeaderName;

  // The most of a line that is looked at: what tells a separator line, and
  // the start of a From: or Subject: value, whose list fields are far
  // shorter. The rest of a longer line is stepped over, never held.
  static constexpr std::size_t kLookedAt = 64 * 1024;

  // The header lines, up to and with the blank line, or up to the end of
  // the message when it has none. Only the lines the walker marks are
  // looked at, but for a message without a Message-ID, whose header lines
  // are digested in its place.
  THeaderEnd ScanHeaders(TArticleTexts& texts, std::uint64_t end) {
    std::string_view view = Reader_.Peek(1);
    bool fileEnds = view.empty();  // no bytes after the view
    TWalk walk;
    // The header lines passed while no Message-ID is known.
    THeaderLinesDigester passed;
    for (;;) {
      const std::uint64_t windowStart = Reader_.Position();
      const std::uint64_t left = end - windowStart;
      const bool bounded = left <= view.size();
      walk.Window = bounded ? view.substr(0, static_cast<std::size_t>(left)) : view;
      walk.MessageEnds = bounded || fileEnds;
      const TStep step = WalkWindow(texts, walk);
      if (step == TStep::BlankLine || step == TStep::MessageEnd) {
        if (texts.Links.MessageId == 0) {
          // The walk consumed the header lines, and the blank line's feed.
          const auto walked = static_cast<std::size_t>(Reader_.Position() - windowStart);
          passed.Add(walk.Window.substr(0, walked - (step == TStep::BlankLine ? 1 : 0)));
          texts.Links.MessageId = passed.Finish();
        }
        return step == TStep::BlankLine ? THeaderEnd::BlankLine : THeaderEnd::MessageEnd;
      }
      // Keep the bytes from the walk's place on and read more behind them.
      if (texts.Links.MessageId == 0) passed.Add(view.substr(0, walk.At));
      Reader_.Skip(walk.At);
      const std::size_t wanted = view.size() - walk.At + 1;
      walk.At = 0;
      view = Reader_.Peek(wanted);
      fileEnds = view.size() < wanted;
    }
  }

  // Walks the window from line start to marked line start until the
  // headers or the message end, or the window does.
  TStep WalkWindow(TArticleTexts& texts, TWalk& walk) {
    for (;;) {
      if (walk.LineStart) {
        const TStep step = LookAtLine(texts, walk);
        if (step == TStep::NextLine) continue;
        if (step != TStep::Unmarked) return step;
        walk.LineStart = false;
      }
      const std::size_t marked = Loops_.NextHeaderLine(walk.Window.data(), walk.At, walk.Window.size(), Separator_);
      if (marked < walk.Window.size()) {
        walk.At = marked;
        walk.LineStart = true;
        continue;
      }
      if (walk.MessageEnds) return EndAt(walk.Window.size(), TStep::MessageEnd);
      // The last byte may be a line feed whose next line is not read yet.
      walk.At = walk.Window.size() - 1;
      return TStep::ReadMore;
    }
  }

  // The line that starts at the walk's place.
  TStep LookAtLine(TArticleTexts& texts, TWalk& walk) {
    const std::string_view rest = walk.Window.substr(walk.At);
    if (rest.empty()) return walk.MessageEnds ? EndAt(walk.At, TStep::MessageEnd) : TStep::ReadMore;
    if (!Marks_.Has(rest[0])) return TStep::Unmarked;
    if (rest[0] == '\n') return EndAt(walk.At + 1, TStep::BlankLine);
    if (rest.size() < kDeciding && !walk.MessageEnds) return TStep::ReadMore;
    if (StartsWithSeparator(rest, Separator_)) return EndAt(walk.At, TStep::MessageEnd);
    const THeaderName name = HeaderNameAt(rest.data(), rest.size());
    if (name.Field == THeaderField::None || texts.Taken(name.Field)) return TStep::Unmarked;
    // The header's line and its continuation lines (lines that begin with a
    // blank), as far as they are looked at.
    std::size_t extent = 0;
    bool cut = false;
    bool folded = false;
    // Most of the way in wide steps, the rest a line at a time.
    const TFieldLines bulk = Loops_.FieldLines(rest.data(), std::min(rest.size(), kLookedAt), rest.size());
    extent = bulk.Extent;
    folded = bulk.Folded;
    for (bool ended = bulk.Ended; !ended;) {
      const std::size_t looked = std::min(rest.size(), kLookedAt);
      const void* feed = extent < looked ? std::memchr(rest.data() + extent, '\n', looked - extent) : nullptr;
      if (feed == nullptr) {
        cut = rest.size() >= kLookedAt;
        if (!cut && !walk.MessageEnds) return TStep::ReadMore;
        extent = looked;
        break;
      }
      extent = static_cast<std::size_t>(static_cast<const char*>(feed) - rest.data()) + 1;
      // Whether a continuation line follows shows only in its first byte.
      if (extent == rest.size() && !walk.MessageEnds) return TStep::ReadMore;
      if (extent == rest.size() || !IsBlank(rest[extent])) break;
      folded = true;
    }
    const std::size_t nameSize = name.Size;
    std::size_t end = extent;
    if (!cut && rest[end - 1] == '\n') end -= end >= nameSize + 2 && rest[end - 2] == '\r' ? 2 : 1;
    const std::string_view bytes(rest.data() + nameSize, end - nameSize);
    const THeaderValue value{bytes, folded, cut};
    if (name.Field == THeaderField::Author) {
      AssignAuthor(texts, value, Scratch_);
    } else if (name.Field == THeaderField::Subject) {
      AssignSubject(texts, value, Scratch_);
    } else {
      AssignLink(texts, name.Field, value, Scratch_);
    }
    // A header longer than any list field needs: its start is taken, and
    // the walker steps over the rest as unmarked lines.
    if (cut) return TStep::Unmarked;
    walk.At += extent;
    return TStep::NextLine;
  }

  // Consumes `count` bytes of the window; passes `step` on.
  TStep EndAt(std::size_t count, TStep step) {
    Reader_.Skip(count);
    return step;
  }

  // The body lines after the blank line, counted in bulk up to the next
  // separator line or `end`.
  std::int32_t CountBody(std::uint64_t end) {
    const std::uint64_t limit = end == kNoEnd ? TLineReader::kNoLimit : end - Reader_.Position();
    std::uint64_t body = 0;
    if (!CountBufferedBody(limit, body)) body = Reader_.SkipLinesUntil(Separator_, limit);
    return body > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(body);
  }

  // The body counted in the buffered bytes alone, as SkipLinesUntil counts
  // it, when they hold all of it (and, for a text encoding, the start of
  // the separator line after it); false, with nothing consumed, otherwise.
  bool CountBufferedBody(std::uint64_t limit, std::uint64_t& lines) {
    const std::string_view buffered = Reader_.Peek(0);
    if (Separator_.empty()) {
      if (limit > buffered.size()) return false;
      const auto size = static_cast<std::size_t>(limit);
      lines = Loops_.CountLines(buffered.data(), size, buffered.size(), {}).LineFeeds +
              (size > 0 && buffered[size - 1] != '\n' ? 1 : 0);
      Reader_.Skip(size);
      return true;
    }
    // Every line start looked at lies far enough from the end of the
    // buffered bytes to see a whole separator.
    const std::size_t margin = Separator_.size() + 1;
    if (limit != TLineReader::kNoLimit || buffered.size() <= margin) return false;
    if (StartsWithSeparator(buffered, Separator_)) {
      lines = 0;
      return true;
    }
    const TLineCount count = Loops_.CountLines(buffered.data(), buffered.size() - margin, buffered.size(), Separator_);
    if (count.Stop == TLineCount::kNoStop) return false;
    lines = count.LineFeeds;
    Reader_.Skip(count.Stop);
    return true;
  }

  TLineReader& Reader_;
  std::string_view Separator_;
  TLineMarks Marks_;
  const TScanLoops& Loops_ = ScanLoopsOf(WidestScanPath());
  TScratch Scratch_;
};

}  // namespace

TResult TGroup::LoadArticles(const TIndexProgress& progress, const TCancelFlag* cancel) {
  if (Loaded_) return {};
  // Marked first, so a file that cannot be read is not tried again.
  Loaded_ = true;
  Count = 0;
  TLineReader reader;
  if (const TResult opened = reader.Open(FileName, TLineReader::TReading::Mapped); opened.Failed()) {
    // A file that is there but not a regular one says so, and so does a
    // link to a file that is not there; a missing file gives the old words
    // alone.
    TProblemText text = kCannotOpenGroupFile;
    if (opened.Problem().Text == kNotARegularFile.Text) {
      text = {kTextWithCause, kCannotOpenGroupFile, kNotARegularFile};
    } else if (IsDanglingLink(FileName)) {
      text = {kTextWithCause, kCannotOpenGroupFile, kLinksToMissingFile};
    }
    return MakeProblem(TProblemKind::CannotOpen, FileName, 0, text);
  }
  IndexedFile_.reset();
  // Pieces by the size of the file opened, which the path may no longer name.
  const std::size_t pieces = IndexingPieces(Format, reader.FileSizeNow().value_or(0));
  TResult indexed = IndexMessageFile(*this, reader, progress, pieces, cancel);
  if (indexed.Failed() && indexed.Problem().Kind == TProblemKind::Cancelled) {
    // Not indexed: the next open starts again.
    Loaded_ = false;
    return indexed;
  }
  // Indexing read up to the end of the file: that is the extent indexed.
  // Without a note (its tail could not be read) the articles' offsets
  // cannot be checked: every check refuses them, and the index is made
  // again when the area is next opened.
  IndexedFile_ = NoteIndexedFile(reader.Descriptor(), reader.Position());
  return indexed;
}

namespace {

// How indexing a stretch of the file ended.
enum class TStretchEnd {
  Done,        // the stretch, or the file, was read to its end
  BadFormat,   // a message does not begin with a separator line
  MemoryStop,  // the next block of records would take more than is left
  TooMany,     // the next message would be numbered past what a record holds
  Cancelled,   // the user asked indexing to stop
};

// Indexes the messages that start from the reader's position up to
// `stopAt` (or the end of the file) into `index`, after the records it
// holds, in file order, unordered. A message that starts before `stopAt`
// is read whole, past it.
TStretchEnd IndexStretch(const TGroup& area, TLineReader& reader, TArticleIndex& index, std::uint64_t stopAt,
                         const TIndexProgress& progress, std::uint64_t fileSize, const TCancelFlag* cancel) {
  const bool binary = LayoutOf(area.Format) == TLayout::Binary;
  std::uint64_t nextReport = kProgressStep;
  TArticleScanner scanner(reader, area.Format);
  for (;;) {
    const std::uint64_t offset = reader.Position();
    if (offset >= stopAt) return TStretchEnd::Done;
    if (IsCancelled(cancel)) return TStretchEnd::Cancelled;
    if (progress && offset >= nextReport) {
      progress(offset, fileSize);
      nextReport = offset + kProgressStep;
    }
    std::uint64_t end = kNoEnd;
    std::uint32_t length = 0;
    if (binary) {
      if (!scanner.TakeLength(length)) return TStretchEnd::Done;
      end = reader.Position() + length;
    } else {
      std::string_view line;
      if (!scanner.TakeLine(line)) return TStretchEnd::Done;
      if (!IsMessageStart(area.Format, line)) return TStretchEnd::BadFormat;
      if (area.Format == TEncoding::Mmdf && scanner.OnlyEmptyLinesFollow()) continue;
    }
    if (const std::size_t growth = index.GrowthBytes(); growth > 0) {
      if (const auto left = MemoryLeftToUse(); left && growth > *left) return TStretchEnd::MemoryStop;
    }
    // A message past what a record can number (memory runs out long before
    // on most machines) is not numbered wrong.
    if (index.Count() > static_cast<std::size_t>(TArticle::NumberLimit)) return TStretchEnd::TooMany;
    TArticle& article = index.Add();
    article.Offset = offset;
    article.Length = length;
    article.Number = static_cast<std::int32_t>(index.Count() - 1);
    scanner.Scan(index, article, end);
    if (!binary) {
      const std::uint64_t extent = reader.Position() - offset;
      article.Length = extent < TArticle::LongText ? static_cast<std::uint32_t>(extent) : TArticle::LongText;
    }
  }
}

// Where the first line after the first byte of `bytes` starts that begins
// with `separator`, or npos.
std::size_t FirstSeparatorLine(std::string_view bytes, std::string_view separator) {
  for (std::size_t at = 0;; ++at) {
    at = bytes.find('\n', at);
    if (at == std::string_view::npos || StartsWithSeparator(bytes.substr(at + 1), separator)) {
      return at == std::string_view::npos ? at : at + 1;
    }
  }
}

}  // namespace

// A true message start is found only by walking the lengths from the start
// of the file, which takes about as long as reading it; FirstLengthChain is
// a guess, which the join checks: the piece before it must stop exactly
// there, and does only when the guess is a message start. A wrong guess
// costs the whole file read again, so a chain must be hard to meet by
// chance: in text, a line feed and the three bytes after it read as a
// length of 160 MB or more, which lands far outside the bytes searched and
// proves nothing.
std::size_t FirstLengthChain(std::string_view bytes, std::uint64_t left) {
  constexpr int kChained = 16;
  // Chains of long messages leave the bytes searched; that many messages
  // inside them before the one that leads out make one a start.
  constexpr int kChainedBeforeLeaving = 4;
  // A bound on the steps taken over false starts, which a hostile file may
  // make long.
  std::size_t steps = bytes.size();
  const auto next = [&](std::uint64_t at) {
    return at + 4 + DecodeLength(reinterpret_cast<const unsigned char*>(bytes.data() + at));
  };
  for (std::size_t start = 0; start + 4 <= bytes.size(); ++start) {
    std::uint64_t at = start;
    int chained = 0;
    while (chained < kChained && at != left && at + 4 <= bytes.size() && steps > 0) {
      const std::uint64_t to = next(at);
      if (to > left) break;
      // Zero lengths count for nothing, so a run of NUL bytes is no start.
      chained += to > at + 4 ? 1 : 0;
      at = to;
      --steps;
    }
    const bool leaves = at <= left && at + 4 > bytes.size();
    if (chained == kChained || (chained > 0 && at == left) || (chained - 1 >= kChainedBeforeLeaving && leaves)) {
      return start;
    }
    if (steps == 0) break;
  }
  return std::string_view::npos;
}

namespace {

// Where the file is cut for `pieces` readers: 0, then the first message
// start at or after each equal share of the file; fewer cuts when a share
// holds none near its start. A text encoding's file is cut at the first
// line that begins with its separator: the single reader stops at every
// such line and reads on from it as from the start of a file, so a reader
// that starts there finds the same messages. A binary file is cut at the
// first place a chain of lengths starts.
std::vector<std::uint64_t> PieceStarts(const TGroup& area, const TLineReader& file, std::uint64_t fileSize,
                                       std::size_t pieces) {
  const TLayout layout = LayoutOf(area.Format);
  // A separator line or a chain of lengths shows within a few hundred
  // kilobytes (a share that holds none there is not cut), and a buffer of a
  // megabyte is fresh memory, whose page faults alone take a millisecond or
  // more.
  constexpr std::size_t kSearched = 256 << 10;
  const std::string_view separator = SeparatorOf(area.Format);
  std::vector<std::uint64_t> starts{0};
  TLineReader reader(kSearched);
  if (layout == TLayout::Unknown || reader.OpenSame(file).Failed()) return starts;
  // A text file is searched from the byte before the share, so that a line
  // starting at the share is found.
  const std::uint64_t before = layout == TLayout::Binary ? 0 : 1;
  for (std::size_t k = 1; k < pieces; ++k) {
    const std::uint64_t share = std::max<std::uint64_t>(fileSize / pieces * k, starts.back() + 1) - before;
    if (share >= fileSize || !reader.Seek(share)) break;
    const std::string_view bytes = reader.Peek(kSearched);
    const std::size_t at =
        layout == TLayout::Binary ? FirstLengthChain(bytes, fileSize - share) : FirstSeparatorLine(bytes, separator);
    if (at != std::string_view::npos) starts.push_back(share + at);
  }
  return starts;
}

// A stretch of a file from this size on holds enough messages that its
// index takes its first blocks on large pages (TArticleIndex::ExpectMany):
// on one and two processors that indexes a realistic 200 MB file 3-7% and
// 5-15% faster than growing through small pages. The pieces of six or more
// processors are smaller than this, and there the large pages bought
// nothing but a higher peak (about 1.8 times as many bytes an article).
constexpr std::uint64_t kManyMessagesFrom = 64 << 20;

void ExpectMessagesOf(TArticleIndex& index, std::uint64_t from, std::uint64_t to) {
  if (to > from && to - from >= kManyMessagesFrom) index.ExpectMany();
}

// What a reader of a later piece gives.
struct TPiece {
  TLineReader Reader;
  std::uint64_t Start = 0;
  std::uint64_t Stop = kNoEnd;
  TArticleIndex Index;
  bool Whole = false;      // read to its stop without any problem
  bool Cancelled = false;  // stopped because indexing was cancelled
  std::uint64_t End = 0;   // where its reader stopped
};

// A piece of an area that is ordered on one thread once joined is sorted
// on its own thread, and the join merges the pieces in order.
void SortPieceApart(TArticleIndex& piece, std::size_t pieces) {
  if (SortingThreads(piece.Count() * pieces, pieces) == 1) piece.SortApart();
}

void IndexPiece(const TGroup& area, TPiece& piece, std::size_t pieces, std::uint64_t fileSize,
                const TCancelFlag* cancel) {
  try {
    TLineReader& reader = piece.Reader;
    if (!reader.Seek(piece.Start)) return;
    ExpectMessagesOf(piece.Index, piece.Start, piece.Stop == kNoEnd ? fileSize : piece.Stop);
    const TStretchEnd end = IndexStretch(area, reader, piece.Index, piece.Stop, {}, 0, cancel);
    piece.Cancelled = end == TStretchEnd::Cancelled;
    piece.Whole = end == TStretchEnd::Done && reader.Error().Ok();
    piece.End = reader.Position();
    if (piece.Whole) SortPieceApart(piece.Index, pieces);
  } catch (...) {
    piece.Whole = false;
  }
}

// Bytes the records, texts and ordering of `count` articles may take at
// most, as the single reader's checks before each new block count them.
std::uint64_t MostIndexBytes(std::size_t count) {
  return std::uint64_t{2} * count *
         (sizeof(TArticle) + sizeof(TArticleLinks) + TArticle::FromBytes + TArticle::SubjectBytes + 40);
}

// How indexing in pieces ended.
enum class TPiecesEnd {
  Joined,     // the index is whole
  ReadAgain,  // the single reader is to make the index, and tell any problem
  Cancelled,  // the user asked indexing to stop
};

// Indexes the file in pieces, the first on this thread (which alone hears
// of progress) and each other on a thread of its own, and joins them in
// file order. ReadAgain when any piece met a problem or the whole would
// have stopped the single reader: the single reader then tells it as it
// always does.
TPiecesEnd IndexInPieces(const TGroup& area, TLineReader& reader, TArticleIndex& index, const TIndexProgress& progress,
                         std::uint64_t fileSize, std::size_t pieces, const TCancelFlag* cancel) {
  const std::vector<std::uint64_t> starts = PieceStarts(area, reader, fileSize, pieces);
  if (starts.size() < 2) return TPiecesEnd::ReadAgain;
  std::vector<std::unique_ptr<TPiece>> later;
  for (std::size_t k = 1; k < starts.size(); ++k) {
    later.push_back(std::make_unique<TPiece>());
    later.back()->Start = starts[k];
    later.back()->Stop = k + 1 < starts.size() ? starts[k + 1] : kNoEnd;
    // Each piece reads the file the caller's reader has open.
    if (later.back()->Reader.OpenSame(reader, TLineReader::TReading::Mapped).Failed()) return TPiecesEnd::ReadAgain;
  }
  bool firstWhole = false;
  RunInParallel(starts.size(), [&](std::size_t k) {
    if (k > 0) {
      IndexPiece(area, *later[k - 1], starts.size(), fileSize, cancel);
      return;
    }
    try {
      index.Clear();
      ExpectMessagesOf(index, starts[0], starts[1]);
      firstWhole = IndexStretch(area, reader, index, starts[1], progress, fileSize, cancel) == TStretchEnd::Done &&
                   reader.Error().Ok();
      if (firstWhole) SortPieceApart(index, starts.size());
    } catch (...) {
      firstWhole = false;
    }
  });
  if (IsCancelled(cancel)) return TPiecesEnd::Cancelled;
  // Each piece must have stopped where the next one starts: one that read
  // on past it shows that the cut was not a message start.
  if (!firstWhole || reader.Position() != starts[1]) return TPiecesEnd::ReadAgain;
  std::size_t count = index.Count();
  for (const auto& piece : later) {
    if (!piece->Whole || (piece->Stop != kNoEnd && piece->End != piece->Stop)) return TPiecesEnd::ReadAgain;
    count += piece->Index.Count();
  }
  if (count > static_cast<std::size_t>(TArticle::NumberLimit) + 1) return TPiecesEnd::ReadAgain;
  if (const auto left = MemoryLeftToUse(); left && MostIndexBytes(count) > *left) return TPiecesEnd::ReadAgain;
  // The caller's reader ends where the last piece's did, as the single
  // reader's would.
  if (!reader.Seek(later.back()->End)) return TPiecesEnd::ReadAgain;
  std::vector<TArticleIndex*> indexes;
  for (const auto& piece : later) indexes.push_back(&piece->Index);
  index.Append(indexes);
  if (progress) {
    for (const auto& piece : later) {
      if (IsCancelled(cancel)) break;
      progress(piece->Stop == kNoEnd ? fileSize : piece->Stop, fileSize);
    }
  }
  return TPiecesEnd::Joined;
}

}  // namespace

std::size_t IndexingPieces(TEncoding format, std::uint64_t fileSize) {
  // No line of an unknown encoding starts a message: the file is refused
  // at its first line.
  if (LayoutOf(format) == TLayout::Unknown || fileSize < kPieceBytes) return 1;
  return std::clamp<std::size_t>(std::min<std::uint64_t>(UsableProcessors(), fileSize / kPieceBytes), 1, kMostPieces);
}

namespace {

TProblem CancelledProblem(const TGroup& area) {
  return MakeProblem(TProblemKind::Cancelled, area.FileName, 0, kIndexingCancelled);
}

// How often a file that changes while it is read is read again before
// indexing gives up on it.
constexpr int kMostReadings = 3;

// Whether the open file still ends where indexing, having read it to its
// end, stopped. A file cut inside the last page it is mapped in reads as
// zeros up to that page's end, without a fault, and one that grew was read
// only as far as it was mapped: either is read again as it is now.
bool StillEndsWhereRead(const TLineReader& reader) {
  const std::optional<std::uint64_t> size = reader.FileSizeNow();
  return size && *size == reader.Position();
}

TResult IndexInto(const TGroup& area, TLineReader& reader, TArticleIndex& index, const TIndexProgress& progress,
                  std::size_t pieces, const TCancelFlag* cancel, int readings);

// Indexes the area's file again from its start, alone, through a fresh
// reader of the same open file that reads as `reading` says; the caller's
// reader ends where that one did. `readings` counts the readings made.
TResult IndexAgain(const TGroup& area, TLineReader& reader, TArticleIndex& index, const TIndexProgress& progress,
                   TLineReader::TReading reading, const TCancelFlag* cancel, int readings) {
  index.Clear();
  TLineReader again;
  if (const TResult opened = again.OpenSame(reader, reading); opened.Failed()) return opened;
  const TResult indexed = IndexInto(area, again, index, progress, 1, cancel, readings + 1);
  [[maybe_unused]] const bool moved = reader.Seek(again.Position());
  return indexed;
}

// After a reading to the end of a file that no longer ends there: read
// again, or, after the last reading, what was read is listed and the
// change told.
TResult IndexChanged(const TGroup& area, TLineReader& reader, TArticleIndex& index, const TIndexProgress& progress,
                     const TCancelFlag* cancel, int readings) {
  if (readings < kMostReadings) {
    return IndexAgain(area, reader, index, progress, TLineReader::TReading::Buffered, cancel, readings);
  }
  if (!index.Ordered()) index.Order();
  return MakeProblem(
      TProblemKind::CannotRead, area.FileName, 0,
      {TOLVANE_PROBLEM_TEXT(
           "Problem",
           "Cannot read the file: it kept changing while it was read; only the first %1 messages are listed"),
       std::to_string(index.Count())});
}

// IndexMessageFile's work, into `index`, which it leaves empty when it
// fails for want of a message start or when it is cancelled. This is the
// `readings`-th reading of the file.
TResult IndexInto(const TGroup& area, TLineReader& reader, TArticleIndex& index, const TIndexProgress& progress,
                  std::size_t pieces, const TCancelFlag* cancel, int readings) {
  // The size of the file open, which is the one every piece reads.
  const std::uint64_t fileSize = reader.FileSizeNow().value_or(0);
  if (pieces > 1) {
    const TPiecesEnd end = IndexInPieces(area, reader, index, progress, fileSize, pieces, cancel);
    if (end == TPiecesEnd::Cancelled) return CancelledProblem(area);
    if (end == TPiecesEnd::Joined && !StillEndsWhereRead(reader)) {
      return IndexChanged(area, reader, index, progress, cancel, readings);
    }
    if (end == TPiecesEnd::Joined) {
      if (!index.Ordered()) index.Order(SortingThreads(index.Count(), pieces));
      return IsCancelled(cancel) ? TResult(CancelledProblem(area)) : TResult();
    }
    return IndexAgain(area, reader, index, progress, TLineReader::TReading::Mapped, cancel, readings);
  }
  index.Clear();
  ExpectMessagesOf(index, reader.Position(), fileSize);
  const TStretchEnd end = IndexStretch(area, reader, index, kNoEnd, progress, fileSize, cancel);
  if (end == TStretchEnd::Cancelled) return CancelledProblem(area);
  // Bytes lost under the mapping read as zeros, which may have made
  // records; read() stops at the file's new end instead.
  if (reader.WasCut() || (end == TStretchEnd::Done && reader.Error().Ok() && !StillEndsWhereRead(reader))) {
    return IndexChanged(area, reader, index, progress, cancel, readings);
  }
  if (end == TStretchEnd::BadFormat) {
    index.Clear();
    return MakeProblem(TProblemKind::BadFormat, area.FileName, 0, kLineNotInFormat);
  }
  index.Order();
  if (IsCancelled(cancel)) return CancelledProblem(area);
  // What was read is kept and listed; the rest is told.
  const auto onlyTheFirst = [&](TProblemKind kind, const TProblemText& why) {
    return MakeProblem(
        kind, area.FileName, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "%1; only the first %2 are listed"), why, std::to_string(index.Count())});
  };
  if (end == TStretchEnd::MemoryStop) {
    return onlyTheFirst(TProblemKind::OutOfMemory,
                        TOLVANE_PROBLEM_TEXT("Problem", "The file holds more messages than there is memory for"));
  }
  if (end == TStretchEnd::TooMany) {
    return onlyTheFirst(
        TProblemKind::TooMany,
        TProblemText(TOLVANE_PROBLEM_TEXT("Problem", "The file holds more messages than an area can number (%1)"),
                     std::to_string(TArticle::NumberLimit + std::int64_t{1})));
  }
  return reader.Error();
}

}  // namespace

TResult IndexMessageFile(TGroup& area, TLineReader& reader, const TIndexProgress& progress, std::size_t pieces,
                         const TCancelFlag* cancel) {
  area.Articles.Clear();
  area.Count = 0;
  // Built apart, and moved in only once it is whole (or as far as it is
  // listed): an exception or a cancel leaves no half-made index.
  TArticleIndex index;
  TResult indexed;
  try {
    indexed = IndexInto(area, reader, index, progress, pieces, cancel, 1);
  } catch (const std::bad_alloc&) {
    return MakeProblem(TProblemKind::OutOfMemory, area.FileName, 0,
                       TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory to index the file"));
  } catch (const std::exception& error) {
    return MakeProblem(TProblemKind::CannotRead, area.FileName, 0,
                       {TOLVANE_PROBLEM_TEXT("Problem", "Cannot index the file: %1"), std::string(error.what())});
  }
  // What was read before a read error, or before the memory or the
  // numbering ran out, is listed; a cancelled index is not.
  if (indexed.Failed() && indexed.Problem().Kind == TProblemKind::Cancelled) return indexed;
  area.Articles = std::move(index);
  area.Count = static_cast<std::int64_t>(area.Articles.Count());
  return indexed;
}

}  // namespace tolvane
