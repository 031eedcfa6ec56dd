// SPDX-License-Identifier: GPL-3.0-or-later
// Moving packed batches aside, listing, pruning and sending sent folders again.
#include "reply/sent_folders.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "common/append_file.h"
#include "common/directories.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "reply/batch.h"
#include "reply/batch_walk.h"
#include "reply/reply_packet.h"

namespace tolvane {
namespace {

// Keeps packed batches in stamped folders under "sent" and can put their messages back.
// MoveSentBatches locks the batches, gathers the files in a hidden folder and renames that to its
// final name in one step, with TMoves undoing everything if a step fails. ListSentFolders
// recognises those names and orders them newest first, an order PruneSentFolders depends on.
// SendAgain goes the other way, appending a kept batch to the live one before deleting the copy.
// When a move fails after packing, a note in the working directory carries the warning to
// PackedOnceNotice.
constexpr std::string_view kRepliesName = "REPLIES";
constexpr std::string_view kNoteName = "PACKED-NOT-MOVED";
// The last name tried ends in "-1000"; ParseSentName takes up to four digits, so it can read every
// name made under this limit.
constexpr int kMaxNameTries = 1000;

TProblem SystemProblem(const std::string& path, TProblemWording what, int error) {
  return MakeProblem(TProblemKind::CannotWrite, path, 0, {kTextWithCause, what, SystemErrorText(error)}, error);
}

// A sent folder's name split into its stamp and its number (1 for none),
// or false for a name that is not one.
bool ParseSentName(std::string_view name, std::string& stamp, int& number) {
  constexpr std::size_t kStamp = 15;  // YYYYMMDD-HHMMSS
  // The length is tested first, so that reading name[8] stays within the name.
  if (name.size() < kStamp || name[8] != '-') return false;
  for (std::size_t i = 0; i < kStamp; ++i) {
    if (i != 8 && (name[i] < '0' || name[i] > '9')) return false;
  }
  stamp = std::string(name.substr(0, kStamp));
  number = 1;
  if (name.size() == kStamp) return true;
  const std::string_view rest = name.substr(kStamp);
  // The rest is a hyphen and one to four digits, "-9999" at most, which keeps the number well
  // inside an int.
  if (rest.size() < 2 || rest.size() > 5 || rest[0] != '-') return false;
  number = 0;
  for (const char c : rest.substr(1)) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  // The first folder of a second has no suffix and counts as 1, so "-0" and "-1" are not names of
  // sent folders.
  return number >= 2;
}

// Files moved into the hidden folder, and putting them back on failure.
class TMoves {
 public:
  ~TMoves() {
    if (Done_) return;
    // Files go back in the reverse order of their moves. If one cannot go back, rmdir fails on the
    // folder that still holds it, so the file is not deleted.
    for (auto it = Moved_.rbegin(); it != Moved_.rend(); ++it) ::rename(it->second.c_str(), it->first.c_str());
    if (!Folder_.empty()) ::rmdir(Folder_.c_str());
  }
  TMoves() = default;
  TMoves(const TMoves&) = delete;
  TMoves& operator=(const TMoves&) = delete;

  void SetFolder(std::string folder) { Folder_ = std::move(folder); }
  TResult Move(const std::string& from, const std::string& to) {
    // rename does not copy between file systems, so the batches and the sent folder have to be on
    // the same one.
    if (::rename(from.c_str(), to.c_str()) != 0) {
      return SystemProblem(from, TOLVANE_PROBLEM_TEXT("Problem", "Cannot move it into the sent folder"), errno);
    }
    // Noted only after the rename worked, so that undoing touches just the files that really
    // moved.
    Moved_.emplace_back(from, to);
    return {};
  }
  void Keep() { Done_ = true; }

 private:
  std::string Folder_;
  std::vector<std::pair<std::string, std::string>> Moved_;
  bool Done_ = false;
};

// Syncing a directory asks the system to store the renames made in it. It is a best effort: a
// failure is not reported, as the files have already moved.
void SyncDirectory(const std::string& path) {
  const TDescriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.IsOpen()) (void)::fsync(dir.Get());
}

std::uint64_t WholeMessages(const std::string& batch) {
  const TResultOf<TBatchWalk> walk = WalkBatch(batch);
  // A batch that cannot be walked counts as 0, which callers cannot tell from an empty one.
  return walk.Ok() ? walk.Value().Messages : 0;
}

}  // namespace

std::string SentDirectory(const std::string& workDir) { return JoinPath(workDir, "sent"); }

// UTC keeps the names in time order across time zone and summer time changes. A time of 07:08:09
// ends the stamp in "-070809"; the zero padding gives the 15 characters ParseSentName expects and
// lets stamps be compared as text.
std::string SentStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  return stamp;
}

TResultOf<std::string> MoveSentBatches(const std::string& workDir, const std::vector<TRepliesLine>& lines,
                                       std::chrono::system_clock::time_point when) {
  // The locks keep a finishing reply out until the batches are gone.
  std::vector<std::unique_ptr<TAppendFile>> locks;
  for (const TRepliesLine& line : lines) {
    auto batch = std::make_unique<TAppendFile>();
    if (TResult opened =
            batch->Open(line.BatchPath,
                        TOLVANE_PROBLEM_TEXT(
                            "Problem", "The batch is in use: another program holds its lock. Nothing was written."));
        opened.Failed())
      return opened.Problem();
    // Compared once the lock is held. If 4200 bytes were counted and the batch now has 4900, the
    // extra 700 were not counted for the packet, and moving the batch would hide them among sent
    // messages.
    if (batch->Start() != line.Bytes) {
      return MakeProblem(
          TProblemKind::Refused, line.BatchPath, 0,
          TOLVANE_PROBLEM_TEXT("Problem",
                               "The batch changed after it was packed (another program added to it), so it was not "
                               "moved aside: the messages added since are not in the packet"));
    }
    // Each lock lives until the function returns, so it covers all the moves below.
    locks.push_back(std::move(batch));
  }
  const std::string sent = SentDirectory(workDir);
  if (TResult made =
          MakeDirectory(sent, TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the folder for sent batches"), 0700);
      made.Failed()) {
    return made.Problem();
  }
  // mkdtemp writes the final letters into this string, so it cannot be const. The name has 14
  // characters, too short for ParseSentName, so a folder left by an interrupted run is not listed
  // as sent.
  std::string hidden = JoinPath(sent, ".moving-XXXXXX");
  if (::mkdtemp(hidden.data()) == nullptr) {
    return SystemProblem(sent, TOLVANE_PROBLEM_TEXT("Problem", "Cannot make a folder for the sent batches"), errno);
  }
  // Declared after the locks and so destroyed before them: on an early return the files are back
  // in place before any lock is released.
  TMoves moves;
  moves.SetFolder(hidden);
  const std::string replies = JoinPath(workDir, kRepliesName);
  if (FileExists(replies)) {
    if (TResult moved = moves.Move(replies, JoinPath(hidden, kRepliesName)); moved.Failed()) return moved.Problem();
  }
  for (const TRepliesLine& line : lines) {
    if (TResult moved = moves.Move(line.BatchPath, JoinPath(hidden, FileNamePart(line.BatchPath))); moved.Failed()) {
      return moved.Problem();
    }
  }
  // Done before the folder gets its final name, so that a folder found under that name after a
  // power loss should hold its files.
  SyncDirectory(hidden);
  const std::string base = JoinPath(sent, SentStamp(when));
  // Two packets made in the same second share a stamp; the second gets the suffix "-2".
  for (int attempt = 1; attempt <= kMaxNameTries; ++attempt) {
    const std::string folder = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    // A plain rename would silently replace an empty directory of that name; with RENAME_NOREPLACE
    // it fails and the next number is tried.
    if (::renameat2(AT_FDCWD, hidden.c_str(), AT_FDCWD, folder.c_str(), RENAME_NOREPLACE) == 0) {
      // From here the hidden path no longer exists, so the undo has to be switched off before
      // returning.
      moves.Keep();
      SyncDirectory(sent);
      // The rename changed the sent directory, and moving the files out changed the working
      // directory, so both are synced.
      SyncDirectory(workDir);
      return folder;
    }
    if (errno != EEXIST && errno != ENOTEMPTY)
      return SystemProblem(folder, TOLVANE_PROBLEM_TEXT("Problem", "Cannot put the sent folder in place"), errno);
  }
  // With no name found, TMoves puts the files back as the function returns.
  return MakeProblem(TProblemKind::CannotWrite, base, 0,
                     TOLVANE_PROBLEM_TEXT("Problem", "The sent batches could not be given a folder of their own"));
}

std::vector<TSentFolder> ListSentFolders(const std::string& workDir) {
  const std::string sent = SentDirectory(workDir);
  std::vector<std::string> names;
  (void)ListDirectory(sent, names);
  // Holds the parsed stamp and number beside each folder, as sorting needs them and the result
  // does not.
  struct TNamed {
    std::string Stamp;
    int Number;
    TSentFolder Folder;
  };
  std::vector<TNamed> found;
  for (const std::string& name : names) {
    std::string stamp;
    int number = 0;
    const std::string path = JoinPath(sent, name);
    // Other entries in the sent directory are passed over, so pruning does not remove them either.
    if (!ParseSentName(name, stamp, number) || !IsDirectory(path)) continue;
    TSentFolder folder{path, name, WholeMessages(JoinPath(path, "RNEWS.MSG")),
                       WholeMessages(JoinPath(path, "RMAIL.MSG"))};
    found.push_back({stamp, number, std::move(folder)});
  }
  // Numbers are compared as numbers: newest first, "-10" comes before "-9", while comparing text
  // would put them the other way round.
  std::sort(found.begin(), found.end(), [](const TNamed& a, const TNamed& b) {
    return a.Stamp != b.Stamp ? a.Stamp > b.Stamp : a.Number > b.Number;
  });
  std::vector<TSentFolder> folders;
  for (TNamed& named : found) folders.push_back(std::move(named.Folder));
  return folders;
}

TResult PruneSentFolders(const std::string& workDir, int keep) {
  // Zero or less means that no folder is removed.
  if (keep <= 0) return {};
  const std::vector<TSentFolder> folders = ListSentFolders(workDir);
  TResult result;
  // The list is newest first, so the folders from index keep onwards are the oldest. With 5
  // folders and keep at 3, indexes 3 and 4 go.
  for (std::size_t i = static_cast<std::size_t>(keep); i < folders.size(); ++i) {
    std::error_code error;
    std::filesystem::remove_all(folders[i].Path, error);
    // Only the first failure is reported, but the remaining folders are still tried.
    if (error && result.Ok()) {
      result = MakeProblem(TProblemKind::CannotWrite, folders[i].Path, 0,
                           {TOLVANE_PROBLEM_TEXT("Problem", "Cannot remove the old sent folder: %1"), error.message()});
    }
  }
  return result;
}

TResult SendAgain(const TSentFolder& folder, const TBatchInfo& batches) {
  // Each batch is finished, copy removed, before the next begins. If mail fails after news went
  // through, another call finds no news copy and does not add those messages twice.
  for (const std::string& target : {batches.NewsBatch, batches.MailBatch}) {
    const std::string kept = JoinPath(folder.Path, FileNamePart(target));
    const TResultOf<std::optional<std::string>> read = ReadFileIfPresent(kept);
    if (read.Failed()) return read.Problem();
    if (!read.Value()) continue;
    // The walk runs over the bytes already read, so the offsets it gives fit exactly what is
    // written below.
    const TBatchWalk walk = WalkBatchBytes(*read.Value());
    if (walk.Messages > 0) {
      TAppendFile batch;
      if (TResult opened = batch.Open(
              target, TOLVANE_PROBLEM_TEXT(
                          "Problem", "The batch is in use: another program holds its lock. Nothing was written."));
          opened.Failed())
        return opened;
      // A batch whose end is not whole would swallow what follows it.
      const TResultOf<TBatchWalk> now = WalkBatchDescriptor(batch.Descriptor(), target);
      if (now.Failed()) return now.Problem();
      if (now.Value().Cut()) {
        return MakeProblem(TProblemKind::BadFormat, target, 0,
                           TOLVANE_PROBLEM_TEXT("Problem",
                                                "The batch does not end with a whole message, so nothing was added to "
                                                "it; a message finished now mends it, or mend it by hand"));
      }
      // Only the bytes up to the end of the last whole message are added; a cut tail in the kept
      // copy would spoil the live batch.
      batch.Write(std::string_view(*read.Value()).substr(0, walk.WholeEnd));
      // The sync comes before the copy is deleted: a crash in between can leave the messages in
      // both places, but not in neither.
      if (TResult committed = batch.Commit(/*sync=*/true); committed.Failed()) return committed;
    }
    if (::unlink(kept.c_str()) != 0) {
      return SystemProblem(
          kept,
          TOLVANE_PROBLEM_TEXT("Problem",
                               "The messages were put back into the batch, but the sent copy could not be removed"),
          errno);
    }
  }
  std::vector<std::string> rest;
  (void)ListDirectory(folder.Path, rest);
  // REPLIES alone describes batches that are gone, so the folder goes with it. Any other name in
  // the listing keeps the folder.
  if (rest.empty() || (rest.size() == 1 && rest.front() == kRepliesName)) {
    std::error_code ignored;
    std::filesystem::remove_all(folder.Path, ignored);
  }
  return {};
}

TResult NotePackedNotMoved(const std::string& workDir, const std::string& archive,
                           std::chrono::system_clock::time_point when) {
  // One line of stamp, tab and archive path. PackedOnceNotice splits it at the first tab, so the
  // two have to change together.
  return ReplaceFileAtomically(JoinPath(workDir, kNoteName), SentStamp(when) + "\t" + archive + "\n");
}

std::string PackedOnceNotice(const TBatchInfo& batches, const std::string& workDir) {
  const std::string note = JoinPath(workDir, kNoteName);
  const TResultOf<std::optional<std::string>> read = ReadFileIfPresent(note);
  if (read.Failed() || !read.Value()) return {};
  if (WholeMessages(batches.NewsBatch) == 0 && WholeMessages(batches.MailBatch) == 0) {
    ::unlink(note.c_str());
    return {};
  }
  std::string line = *read.Value();
  // Only the first line counts, and its line feed must not end up in the notice.
  if (const std::size_t end = line.find('\n'); end != std::string::npos) line.resize(end);
  const std::size_t tab = line.find('\t');
  // Without a tab, find gives npos and the whole line is taken as the stamp.
  const std::string stamp = line.substr(0, tab);
  // The test is needed because npos + 1 wraps to 0, which would make the whole line the archive
  // path as well.
  const std::string archive = tab == std::string::npos ? std::string() : line.substr(tab + 1);
  return "The messages waiting in the batches were already packed once" +
         (archive.empty() ? std::string() : ", into " + archive) +
         (stamp.empty() ? std::string() : " (" + stamp + " UTC)") +
         ", but could not be moved aside then. Send them only if that packet was lost: File > Outgoing "
         "Messages shows them, and Delete takes back what went out.";
}

// Usually there is no note to remove, so the result of unlink is not looked at.
void ForgetPackedNote(const std::string& workDir) { ::unlink(JoinPath(workDir, kNoteName).c_str()); }

}  // namespace tolvane
