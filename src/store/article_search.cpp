// SPDX-License-Identifier: GPL-3.0-or-later
// Whole articles are searched in their bytes, read a thousand at a time, wherever
// those bytes are what the reader shows (plain text in an ASCII-compatible
// charset, no transfer encoding, no encoded-word, no parts); every other
// article is read as the reader reads it and searched in that text.
#include "store/article_search.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "common/ascii_text.h"
#include "common/descriptor.h"
#include "common/file_io.h"
#include "common/parallel.h"
#include "common/text_finder.h"
#include "store/group.h"
#include "store/index/indexed_file.h"
#include "store/text/mime/article_text.h"

namespace tolvane {

// What a search tells its progress.
class TSearchRun {
 public:
  static void SetTotal(TSearchProgress* progress, std::uint64_t total) {
    if (progress) progress->Total_.store(total, std::memory_order_relaxed);
  }
  static void AddDone(TSearchProgress* progress, std::uint64_t done) {
    if (progress) progress->Done_.fetch_add(done, std::memory_order_relaxed);
  }
  static void AreaIndexed(TSearchProgress* progress) {
    if (progress) progress->AreasIndexed_.fetch_add(1, std::memory_order_relaxed);
  }
};

namespace {

// Articles searched at a time by one thread, between looks at Cancel.
constexpr std::size_t kArticlesPerJob = 1024;

bool Cancelled(const TSearchProgress* progress) { return progress != nullptr && progress->Cancelled(); }

// The value of a header from `line` on, with its continuation lines, and
// where the next header starts.
std::string_view HeaderValue(std::string_view header, std::size_t& at) {
  const std::size_t start = at;
  do {
    const std::size_t feed = header.find('\n', at);
    at = feed == std::string_view::npos ? header.size() : feed + 1;
  } while (at < header.size() && IsBlank(header[at]));
  return header.substr(start, at - start);
}

// The header lines at the start of `bytes`, up to the blank line (LF or
// CR LF) that ends them, or all of the bytes without one; line by line, so
// the body is not looked at.
std::string_view HeaderLines(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] == '\n' || (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')) {
      return bytes.substr(0, at);
    }
    const void* feed = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
    if (feed == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data()) + 1;
  }
  return bytes;
}

// A charset in which every ASCII byte stands for its ASCII character, so
// that an ASCII text found in the bytes is in the text the reader shows.
bool IsAsciiCompatible(std::string_view charset) {
  for (const std::string_view family :
       {"us-ascii", "ascii", "utf-8", "utf8", "iso-8859-", "iso8859-", "windows-12", "cp12", "koi8-", "latin"}) {
    if (StartsWithIgnoringAsciiCase(charset, family)) return true;
  }
  return false;
}

// Whether the article's bytes are the text a whole-article search looks
// at, for `finder`'s text: a plain text message whose header has no
// encoded-word (flowed text too, for a text without blanks). A text outside ASCII is found in the bytes only when they
// have no byte outside ASCII (else charsets decide).
bool BytesAreTheText(std::string_view bytes, const TTextFinder& finder) {
  if (finder.HasNonAscii() &&
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    return false;
  }
  const std::string_view header = HeaderLines(bytes);
  if (header.find("=?") != std::string_view::npos) return false;
  for (std::size_t at = 0; at < header.size();) {
    const std::string_view line = HeaderValue(header, at);
    if (!StartsWithIgnoringAsciiCase(line, "content-")) continue;
    if (StartsWithIgnoringAsciiCase(line, "content-type:")) {
      const std::string value = AsciiLowered(line.substr(13));
      if (TrimBlanks(value).substr(0, 10) != "text/plain") return false;
      // Flowed text joins its lines where they end in a blank, which stays
      // between the words (unless DelSp takes it): a text without blanks
      // stands in it as in its bytes.
      if (value.find("flowed") != std::string::npos &&
          (finder.HasBlank() || value.find("delsp") != std::string::npos)) {
        return false;
      }
      if (const std::size_t charset = value.find("charset="); charset != std::string::npos) {
        std::string_view name = std::string_view(value).substr(charset + 8);
        if (!name.empty() && name.front() == '"') name.remove_prefix(1);
        if (!IsAsciiCompatible(name)) return false;
      }
    } else if (StartsWithIgnoringAsciiCase(line, "content-transfer-encoding:")) {
      const std::string value = AsciiLowered(TrimBlanks(line.substr(26)));
      const std::string_view coding = TrimBlanks(std::string_view(value).substr(0, value.find_first_of("\r\n(;")));
      if (coding != "7bit" && coding != "8bit" && coding != "binary") return false;
    } else if (StartsWithIgnoringAsciiCase(line, "content-disposition:")) {
      return false;
    }
  }
  return true;
}

// Whether reading `bytes` as the reader does can show `finder`'s text only
// where the bytes hold it already: an ASCII text without blanks, in an
// article with no transfer encoding that hides text, no encoded-word, no
// HTML (whose tags and entities split and spell words), no flowed text
// (whose lines join) and no charset in which ASCII bytes mean other
// characters. Such an article that does not hold the text in its bytes is
// no hit, and need not be read.
bool ReadingAddsNoText(std::string_view bytes, const TTextFinder& finder) {
  if (finder.HasNonAscii() || finder.HasBlank()) return false;
  for (const std::string_view marker : {"base64", "quoted-printable", "=?", "text/html", "&#", "flowed", "utf-7",
                                        "utf7", "utf-16", "utf-32", "ucs-2", "iso-2022", "hz-gb"}) {
    if (TTextFinder(marker, /*matchCase=*/false).In(bytes)) return false;
  }
  return true;
}

// An area being searched: its message file open, and its articles in file
// order, so the bytes are read front to back.
struct TAreaSearch {
  TGroup* Area = nullptr;
  std::vector<std::uint32_t> ByFile;
  TDescriptor File;
  std::optional<TProblem> Problem;
};

struct TJob {
  std::size_t Area = 0;
  std::size_t Begin = 0;  // of the area's articles in file order
  std::size_t End = 0;
  std::vector<std::size_t> Hits;
  std::optional<TProblem> Problem;
};

// The bytes a job reads of its area's message file in one read: from its
// first article's start (they go in file order) to its last one's end.
struct TWindow {
  std::string Bytes;
  std::uint64_t Start = 0;
  bool Read = false;
};

// Where an article's bytes end in its file, with a binary one's length.
std::uint64_t ArticleEnd(const TGroup& area, const TArticle& article) {
  return article.Offset + article.Length + (LayoutOf(area.Format) == TLayout::Binary ? 4 : 0);
}

// Reads the job's bytes; false when the read fails or gives fewer, and the
// articles are then read one by one as the reader reads them.
bool ReadWindow(const TAreaSearch& search, std::size_t begin, std::size_t end, TWindow& window) {
  const TArticleIndex& index = search.Area->Articles;
  std::uint64_t first = UINT64_MAX;
  std::uint64_t last = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const TArticle& article = index.At(search.ByFile[i]);
    if (article.Length == TArticle::LongText) continue;
    first = std::min(first, article.Offset);
    last = std::max(last, ArticleEnd(*search.Area, article));
  }
  if (first >= last || last - first > (std::uint64_t{1} << 30)) return false;
  window.Bytes.resize(static_cast<std::size_t>(last - first));
  window.Start = first;
  const std::int64_t got = ReadAt(search.File.Get(), window.Bytes.data(), window.Bytes.size(), first);
  window.Read = got == static_cast<std::int64_t>(window.Bytes.size());
  return window.Read;
}

// The bytes of `article` in the job's window, from after its separator
// line or length (a mailbox article's "From " line stays, as the reader
// shows it); nothing when they cannot be told there.
std::optional<std::string_view> WindowBytes(const TAreaSearch& search, const TWindow& window, const TArticle& article) {
  if (!window.Read || article.Length == TArticle::LongText || article.Offset < window.Start) return std::nullopt;
  const std::string_view bytes(window.Bytes);
  std::uint64_t start = article.Offset - window.Start;
  std::uint64_t end = ArticleEnd(*search.Area, article) - window.Start;
  if (end > bytes.size()) return std::nullopt;
  switch (LayoutOf(search.Area->Format)) {
    case TLayout::Binary:
      start += 4;
      break;
    case TLayout::Separated:
      if (search.Area->Format != TEncoding::Mbox) {
        const std::size_t feed = bytes.find('\n', start);
        if (feed == std::string_view::npos || feed >= end) return std::nullopt;
        start = feed + 1;
      }
      break;
    case TLayout::Unknown:
      return std::nullopt;
  }
  if (start > end) return std::nullopt;
  return bytes.substr(start, end - start);
}

// The text a whole-article search looks at, from the article's display
// text: its header part and its text parts.
std::string SearchedPart(const TArticleText& text) {
  const std::size_t headerEnd = text.Display.find("\n\n");
  std::string searched = text.Display.substr(0, headerEnd == std::string::npos ? std::string::npos : headerEnd + 1);
  searched += '\n';
  searched += text.Quote;
  return searched;
}

bool ArticleHolds(const TAreaSearch& search, const TWindow& window, const TArticle& article, const TTextFinder& finder,
                  std::optional<TProblem>& problem) {
  if (const std::optional<std::string_view> bytes = WindowBytes(search, window, article)) {
    if (BytesAreTheText(*bytes, finder)) return finder.In(*bytes);
    if (!finder.In(*bytes) && ReadingAddsNoText(*bytes, finder)) return false;
    // Read as the reader reads it, from the bytes at hand; a mailbox
    // article's separator line is its first line shown.
    std::string_view message = *bytes;
    std::string separator;
    if (search.Area->Format == TEncoding::Mbox) {
      const std::size_t feed = message.find('\n');
      separator = message.substr(0, feed == std::string_view::npos ? message.size() : feed + 1);
      message.remove_prefix(separator.size());
    }
    return finder.In(separator + SearchedPart(ReadArticleText(message)));
  }
  TResultOf<std::string> text = SearchedText(*search.Area, article);
  if (text.Failed()) {
    if (!problem) problem = text.Problem();
    return false;
  }
  return finder.In(text.Value());
}

void RunJob(const std::vector<TAreaSearch>& areas, const TSearchQuery& query, const TTextFinder& finder, TJob& job) {
  const TAreaSearch& search = areas[job.Area];
  const TArticleIndex& index = search.Area->Articles;
  thread_local TWindow window;
  window.Read = false;
  if (query.In == TSearchIn::Article) ReadWindow(search, job.Begin, job.End, window);
  for (std::size_t i = job.Begin; i < job.End; ++i) {
    const std::size_t position = search.ByFile[i];
    const TArticle& article = index.At(position);
    bool hit = false;
    switch (query.In) {
      case TSearchIn::Subject:
        hit = finder.In(article.Subject());
        break;
      case TSearchIn::Author:
        hit = finder.In(article.From());
        break;
      case TSearchIn::Article:
        hit = ArticleHolds(search, window, article, finder, job.Problem);
        break;
    }
    if (hit) job.Hits.push_back(position);
  }
}

// Prepares an indexed area for searching: its articles in file order and,
// for whole articles, its message file mapped, if it is still the one
// indexed.
void Prepare(TAreaSearch& search, TSearchIn in) {
  const TArticleIndex& index = search.Area->Articles;
  search.ByFile.resize(index.Count());
  for (std::uint32_t p = 0; p < search.ByFile.size(); ++p) search.ByFile[p] = p;
  if (in != TSearchIn::Article || index.Empty()) return;
  // Each article's number is its place in the file: every place once.
  std::vector<bool> placed(index.Count(), false);
  bool eachOnce = true;
  for (std::uint32_t p = 0; p < index.Count() && eachOnce; ++p) {
    const auto place = static_cast<std::size_t>(index.At(p).Number);
    eachOnce = place < placed.size() && !placed[place];
    if (eachOnce) {
      placed[place] = true;
      search.ByFile[place] = p;
    }
  }
  if (!eachOnce) {
    for (std::uint32_t p = 0; p < search.ByFile.size(); ++p) search.ByFile[p] = p;
    std::sort(search.ByFile.begin(), search.ByFile.end(),
              [&](std::uint32_t a, std::uint32_t b) { return index.At(a).Number < index.At(b).Number; });
  }
  TResultOf<TDescriptor> opened =
      OpenRegularFile(search.Area->FileName, O_RDONLY, TOLVANE_PROBLEM_TEXT("Problem", "Cannot open the message file"));
  if (opened.Failed()) {
    search.Problem = opened.Problem();
    search.ByFile.clear();
    return;
  }
  search.File = std::move(opened.Value());
  if (search.Area->IndexedFile() && !IsIndexedFile(search.File.Get(), *search.Area->IndexedFile())) {
    search.Problem = MakeProblem(TProblemKind::Refused, search.Area->FileName, 0, kMessageFileChanged);
    search.ByFile.clear();
    return;
  }
}

}  // namespace

TResultOf<std::string> SearchedText(const TGroup& area, const TArticle& article) {
  TResultOf<TArticleText> read = ReadArticleText(area, article);
  if (read.Failed()) return read.Problem();
  return SearchedPart(read.Value());
}

std::vector<TAreaHits> SearchAreas(const std::vector<TGroup*>& areas, const TSearchQuery& query,
                                   TSearchProgress* progress, std::size_t threads) {
  std::vector<TAreaHits> hits(areas.size());
  std::vector<TAreaSearch> searches(areas.size());
  std::uint64_t total = 0;
  for (std::size_t a = 0; a < areas.size() && !Cancelled(progress); ++a) {
    searches[a].Area = areas[a];
    if (TResult opened = areas[a]->OpenArticles({}, progress ? &progress->CancelFlag() : nullptr); opened.Failed()) {
      searches[a].Problem = opened.Problem();
    }
    TSearchRun::AreaIndexed(progress);
    total += areas[a]->Articles.Count();
  }
  TSearchRun::SetTotal(progress, total);
  if (Cancelled(progress)) return hits;
  try {
    std::vector<TJob> jobs;
    for (std::size_t a = 0; a < searches.size(); ++a) {
      if (searches[a].Problem) {
        // A refused or unreadable area holds no articles to search.
        hits[a].Problem = searches[a].Problem;
        if (searches[a].Area->Articles.Empty()) continue;
      }
      Prepare(searches[a], query.In);
      if (searches[a].Problem && !hits[a].Problem) hits[a].Problem = searches[a].Problem;
      for (std::size_t begin = 0; begin < searches[a].ByFile.size(); begin += kArticlesPerJob) {
        jobs.push_back({a, begin, std::min(begin + kArticlesPerJob, searches[a].ByFile.size()), {}, {}});
      }
    }
    const TTextFinder finder(query.Text, query.MatchCase);
    std::atomic<std::size_t> next{0};
    const std::size_t workers =
        std::clamp<std::size_t>(threads == 0 ? UsableProcessors() : threads, 1, std::max<std::size_t>(jobs.size(), 1));
    RunInParallel(workers, [&](std::size_t) {
      for (std::size_t j = next++; j < jobs.size() && !Cancelled(progress); j = next++) {
        try {
          RunJob(searches, query, finder, jobs[j]);
        } catch (const std::bad_alloc&) {
          jobs[j].Problem = MakeProblem(TProblemKind::OutOfMemory, searches[jobs[j].Area].Area->FileName, 0,
                                        TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory to search the articles"));
        }
        TSearchRun::AddDone(progress, jobs[j].End - jobs[j].Begin);
      }
    });
    for (TJob& job : jobs) {
      TAreaHits& area = hits[job.Area];
      area.Positions.insert(area.Positions.end(), job.Hits.begin(), job.Hits.end());
      if (job.Problem && !area.Problem) area.Problem = std::move(job.Problem);
    }
    for (TAreaHits& area : hits) std::sort(area.Positions.begin(), area.Positions.end());
  } catch (const std::bad_alloc&) {
    for (std::size_t a = 0; a < hits.size(); ++a) {
      hits[a].Problem = MakeProblem(TProblemKind::OutOfMemory, areas[a]->FileName, 0,
                                    TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory to search"));
    }
  }
  return hits;
}

}  // namespace tolvane
