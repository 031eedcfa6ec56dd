// SPDX-License-Identifier: GPL-3.0-or-later
// Sent folders: after a reply packet has been made and checked, REPLIES and
// the batches it lists move into a new folder WorkDir/sent/YYYYMMDD-HHMMSS
// (UTC), so the next run starts with empty batches and nothing goes out
// twice; a folder can be put back into the batches when its packet was lost.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/problem.h"

namespace tolvane {

struct TBatchInfo;
struct TRepliesLine;

// WorkDir/sent.
[[nodiscard]] std::string SentDirectory(const std::string& workDir);

// "YYYYMMDD-HHMMSS" of `when` in UTC.
[[nodiscard]] std::string SentStamp(std::chrono::system_clock::time_point when);

// Under the locks of the batches that `lines` name, checks that each still
// holds exactly the bytes that were packed, then moves REPLIES and those
// batches into a hidden folder made new in WorkDir/sent and renames that
// whole into place as STAMP (or STAMP-2, STAMP-3, ... when the name is
// taken; an existing folder is never reused). The new folder's path. On any
// failure every file is put back where it was and nothing is left in
// sent/; the problem says why.
TResultOf<std::string> MoveSentBatches(const std::string& workDir, const std::vector<TRepliesLine>& lines,
                                       std::chrono::system_clock::time_point when);

// One sent folder and the whole messages its batches hold.
struct TSentFolder {
  std::string Path;
  std::string Name;  // its stamp, "20270104-081500" or "20270104-081500-2"
  std::uint64_t News = 0;
  std::uint64_t Mail = 0;
};

// The sent folders of `workDir`, newest first (by stamp, then number).
[[nodiscard]] std::vector<TSentFolder> ListSentFolders(const std::string& workDir);

// Removes all but the newest `keep` sent folders; 0 keeps them all. A
// folder that cannot be removed is a problem (the others are still done).
TResult PruneSentFolders(const std::string& workDir, int keep);

// Send Again: appends the whole messages of the folder's batches to the
// batches (under their locks, each batch in one append), then removes each
// batch put back from the folder, and the folder once nothing else is in
// it (its REPLIES goes with it). A problem stops at the batch it concerns;
// what was put back before it stays put back and is out of the folder.
TResult SendAgain(const TSentFolder& folder, const TBatchInfo& batches);

// The note left in the working directory when packed batches could not be
// moved aside, so that the next start can say they were packed once.
TResult NotePackedNotMoved(const std::string& workDir, const std::string& archive,
                           std::chrono::system_clock::time_point when);

// What the next start tells when the note is there and a batch still holds
// a message ("" otherwise; a note with empty batches is removed).
[[nodiscard]] std::string PackedOnceNotice(const TBatchInfo& batches, const std::string& workDir);

// Removes the note: the batches were moved or sent again since.
void ForgetPackedNote(const std::string& workDir);

}  // namespace tolvane
