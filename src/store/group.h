// SPDX-License-Identifier: GPL-3.0-or-later
// The area record: one area of a packet, or one mailbox folder, with its
// article index and the message-store operations on its message file. Each
// operation lives in a file pair of its own: indexing (LoadArticles),
// quoting (QuoteArticle), folder (MakeFolder, SaveArticle); an article's own
// extraction (TArticle::Extract) is in extraction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cancel.h"
#include "common/problem.h"
#include "store/index/article_index.h"
#include "store/index/encoding.h"
#include "store/index/indexed_file.h"

namespace tolvane {

class TLineReader;
struct TSuppInfo;

// What the store needs of the window that lists an area: a line to build
// again after its article changed.
class TGroupView {
 public:
  virtual void UpdateLine(std::size_t position) = 0;

 protected:
  ~TGroupView() = default;
};

// Told how far indexing has come: bytes read so far of the file's size.
using TIndexProgress = std::function<void(std::uint64_t bytesRead, std::uint64_t fileSize)>;

// Told how far saving a selection has come: entries saved so far, of all.
using TSaveProgress = std::function<void(std::size_t saved, std::size_t selected)>;

// What saving a selection did: the first `Saved` positions went into the
// folder, in order; `Result` tells why the next did not (nothing when all
// did, or when the saving was cancelled, which `Cancelled` tells).
struct TSaveOutcome {
  std::size_t Saved = 0;
  TResult Result;
  bool Cancelled = false;
};

// Problem texts of the message store that callers and tests name.
inline constexpr TProblemWording kCannotOpenGroupFile = TOLVANE_PROBLEM_TEXT("Problem", "Unable to open group file");
inline constexpr TProblemWording kLinksToMissingFile =
    TOLVANE_PROBLEM_TEXT("Problem", "it is a link to a file that is not there");
inline constexpr TProblemWording kLineNotInFormat = TOLVANE_PROBLEM_TEXT("Problem", "Line not in correct format");
inline constexpr TProblemWording kIndexingCancelled = TOLVANE_PROBLEM_TEXT("Problem", "Indexing was cancelled");

namespace test {
struct TGroupAccess;
}

// The area record. Its index, whether it was made, the note of the file it
// was made from, the windows that hold its positions and the window that
// lists it change only through its own members and the handles below.
class TGroup {
 public:
  TGroup() = default;
  // Windows hold an area record by reference, so it never moves.
  TGroup(const TGroup&) = delete;
  TGroup& operator=(const TGroup&) = delete;

  TArticleIndex Articles;
  std::string FileName;  // path of the message file
  std::string Name;
  std::string Description;
  std::int64_t Count = 0;                 // from the areas file; the messages found once indexed
  std::int64_t ListedCount = 0;           // the areas file's count, as the packet window shows it
  std::string Encoding;                   // the letters as written, for display
  TEncoding Format = TEncoding::Unknown;  // what the first letter selects

  // The message file has been indexed (or tried).
  [[nodiscard]] bool Loaded() const { return Loaded_; }
  // Why the message file is never to be read, when it is not (it links out
  // of its packet). Such a record is Loaded with an empty index, so nothing
  // reads the file; opening the area reports this instead.
  [[nodiscard]] const std::optional<TProblem>& Refusal() const { return Refusal_; }
  // The message file as it was indexed; reading an article refuses a file
  // that has changed since.
  [[nodiscard]] const std::optional<TIndexedFile>& IndexedFile() const { return IndexedFile_; }
  // How many windows (a group window, article windows) and other work hold
  // positions of the index: while there are any, the index is never made
  // again; when the last lets go, the index is freed (see LetIndexGo).
  [[nodiscard]] int Users() const { return Users_; }
  // The open group window, if any.
  [[nodiscard]] TGroupView* View() const { return View_; }

  // The record of a mailbox folder: read as encoding `m`, named
  // "Folder -- " and its path.
  void MakeFolder(const std::string& path);

  // Sets the letters as written and the encoding they select.
  void SetEncoding(std::string_view letters);

  // Indexes the message file once per record into Articles, in subject
  // order, and sets Count. Later calls do nothing. On failure the index
  // stays empty (or holds what was read before a read error). `progress`,
  // when given, hears on this thread, in order, how far the reading has
  // come: every few megabytes, and as each piece of a file read on several
  // processors joins. When `cancel` (which may be null; any thread may set
  // it) is set while the file is indexed, indexing stops soon after and
  // the result is a problem of kind Cancelled: the record is then not
  // Loaded, its index empty and Count 0, so the next call indexes again.
  TResult LoadArticles(const TIndexProgress& progress = {}, const TCancelFlag* cancel = nullptr);

  // What opening the area gives, every time it is opened: the refusal when
  // there is one, otherwise LoadArticles(progress, cancel).
  TResult OpenArticles(const TIndexProgress& progress = {}, const TCancelFlag* cancel = nullptr);

  // When no window holds positions of the index and the message file has
  // changed since it was indexed, forgets the index (and its saved marks),
  // so the next LoadArticles indexes the file as it is now.
  void ForgetIndexIfChanged();

  // Marks the record as never to be read, for `problem`.
  void Refuse(TProblem problem);

  // Frees the index, so the next open indexes the file again; the saved
  // marks are kept and given back to the articles at the same places when
  // the file indexed next is still this one. A refused record keeps its
  // empty index. Called when the last user of the index lets go.
  void LetIndexGo();

  // Reads the article at `position` of the index and writes the edit file:
  // an attribution line, then every body line after `prefix`. Fills `info`
  // with the article's header values.
  TResult QuoteArticle(const std::string& editPath, std::size_t position, std::string_view prefix,
                       TSuppInfo& info) const;

  // Appends the article at `position` of the index to the folder file and
  // marks it saved; the open group window then rebuilds its line. A failed
  // append leaves the folder as it was (or not there, when it was not) and
  // the article unmarked. The message file itself is refused as the folder.
  TResult SaveArticle(const std::string& folderPath, std::size_t position);

  // Appends the articles at `positions`, in that order, to the folder file,
  // which is opened and locked once for them all (the locks let go between
  // entries while another program waits for them). Each article is read
  // alone and whole from the message file; an entry that cannot be written
  // whole is taken back, and the saving stops there, the entries before it
  // kept. Marks nothing, so it may run on a worker thread while the index
  // is held (a TAreaUse); MarkSaved then marks those saved. `progress` is
  // told on the calling thread now and then; `cancel` stops it between
  // entries.
  [[nodiscard]] TSaveOutcome SaveArticles(const std::string& folderPath, const std::vector<std::size_t>& positions,
                                          const TSaveProgress& progress = {},
                                          const TCancelFlag* cancel = nullptr) const;
  // Marks the articles at `positions` saved; the open group window then
  // rebuilds their lines.
  void MarkSaved(const std::vector<std::size_t>& positions);

 private:
  friend class TAreaUse;
  friend class TAreaView;
  friend struct test::TGroupAccess;

  // Gives the kept saved marks back, when the file just indexed is still
  // the one they were made in.
  void RestoreSavedMarks();

  bool Loaded_ = false;
  std::optional<TProblem> Refusal_;
  // The saved marks of an index let go: the file it was made from, and the
  // offsets of its saved articles.
  struct TKeptMarks {
    TIndexedFile File;
    std::vector<std::uint64_t> SavedOffsets;
  };
  std::optional<TKeptMarks> KeptMarks_;
  std::optional<TIndexedFile> IndexedFile_;
  int Users_ = 0;
  TGroupView* View_ = nullptr;
};

// Holds an area's index in place for as long as a window shows it.
class TAreaUse {
 public:
  explicit TAreaUse(TGroup& area) : Area_(area) { ++Area_.Users_; }
  ~TAreaUse() {
    if (--Area_.Users_ == 0) Area_.LetIndexGo();
  }
  TAreaUse(const TAreaUse&) = delete;
  TAreaUse& operator=(const TAreaUse&) = delete;

 private:
  TGroup& Area_;
};

// Makes `view` the area's open group window for as long as it lives; a
// later one takes the place, and this one then gives up nothing.
class TAreaView {
 public:
  TAreaView(TGroup& area, TGroupView& view) : Area_(area), View_(view) { Area_.View_ = &View_; }
  ~TAreaView() {
    if (Area_.View_ == &View_) Area_.View_ = nullptr;
  }
  TAreaView(const TAreaView&) = delete;
  TAreaView& operator=(const TAreaView&) = delete;

 private:
  TGroup& Area_;
  TGroupView& View_;
};

}  // namespace tolvane
