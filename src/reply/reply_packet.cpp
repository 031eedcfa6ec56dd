// SPDX-License-Identifier: GPL-3.0-or-later
// Building the reply packet.
#include "reply/reply_packet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "app/settings.h"
#include "common/directories.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "platform/start_command.h"
#include "reply/batch.h"
#include "reply/sent_folders.h"

namespace tolvane {
namespace {

// Packs the waiting batches into one archive by way of an external command. CountBatches turns the
// batches on disk into a list of lines, and that one list feeds the REPLIES text, the command's
// arguments and the final move into a sent folder, so the three agree. BuildReplyPacket runs the
// steps in a fixed order: checks that change little come first, then REPLIES is written, an
// earlier archive moves aside, and the command runs. Only after CheckCommandEnd accepts the result
// do the batches leave their place.
std::string ReplyPacketPath(const Settings& settings) { return JoinPath(ReplyDirectory(settings), "REPLY.ZIP"); }
std::string RepliesPath(const Settings& settings) { return JoinPath(settings.WorkDir, "REPLIES"); }

// A name for moving REPLY.ZIP aside that nothing has: REPLY.ZIP.old, then
// REPLY.ZIP.old-2, -3, ...
std::string KeptArchiveName(const std::string& archive, int attempt) {
  return archive + ".old" + (attempt == 1 ? std::string() : "-" + std::to_string(attempt));
}

// Whether an earlier REPLY.ZIP stands in its place: a file, or a link,
// which is moved aside; anything else (a directory, say) is refused.
TResult CheckArchivePlace(const std::string& archive, bool& present) {
  present = false;
  struct stat standing {};
  // lstat looks at the link itself, so a link whose target is gone still counts as present and
  // gets moved aside; stat would report ENOENT for it.
  if (::lstat(archive.c_str(), &standing) != 0) {
    if (errno == ENOENT) return {};
    return TProblem{TProblemKind::CannotOpen, archive, 0, SystemErrorText(errno)};
  }
  if (!S_ISREG(standing.st_mode) && !S_ISLNK(standing.st_mode)) {
    return MakeProblem(
        TProblemKind::Refused, archive, 0,
        S_ISDIR(standing.st_mode)
            ? TOLVANE_PROBLEM_TEXT("Problem",
                                   "A directory stands where the reply packet goes; move it away and choose Exit again")
            : TOLVANE_PROBLEM_TEXT("Problem",
                                   "Something other than a file stands where the reply packet goes; move it away and "
                                   "choose Exit again"));
  }
  present = true;
  return {};
}

// Moves an earlier REPLY.ZIP aside so the command makes a fresh one (zip
// would add to it), never over another file; `kept` gets where it went.
TResult KeepEarlierArchive(const std::string& archive, std::string& kept) {
  // The loop has no upper limit: it ends at the first free name or at the first error other than
  // EEXIST.
  for (int attempt = 1;; ++attempt) {
    const std::string name = KeptArchiveName(archive, attempt);
    // RENAME_NOREPLACE makes the test for a free name and the move one step, so a file that
    // appears in between is not overwritten.
    if (::renameat2(AT_FDCWD, archive.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
      kept = name;
      return {};
    }
    if (errno != EEXIST) {
      return MakeProblem(TProblemKind::CannotWrite, archive, 0,
                         {TOLVANE_PROBLEM_TEXT("Problem", "The earlier reply packet could not be kept as %1: %2"),
                          FileNamePart(name), SystemErrorText(errno)});
    }
  }
}

// What the compress command's end says of REPLY.ZIP.
TResult CheckCommandEnd(const TResult& ran, int status, const std::string& archive) {
  // The checks go from the run to its exit status to the file, because status means nothing when
  // the run itself failed.
  if (ran.Failed()) {
    const TProblemKind kind = ran.Problem().Kind;
    // In these two cases the command goes on without us and may still be writing the archive, so
    // the text gets a warning. Other failures pass through unchanged.
    if (kind != TProblemKind::StillRunning && kind != TProblemKind::Cancelled) return ran;
    TProblem problem = ran.Problem();
    problem.Reword(
        {TOLVANE_PROBLEM_TEXT(
             "Problem",
             "%1 %2 may be incomplete: wait until the %3 has ended, or choose Exit again to make the packet anew."),
         problem.Said(), archive, kCompressCommand});
    return problem;
  }
  if (status != 0) {
    return MakeProblem(
        TProblemKind::NotFinished, {}, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "The %1 ended with exit status %2; %3 may be missing or incomplete."),
         kCompressCommand, std::to_string(status), archive});
  }
  struct stat made {};
  // An earlier archive was moved aside before the run, so a file found here is a new one. Its
  // contents are not looked at. Unlike the check before the run, stat follows a link to its
  // target.
  if (::stat(archive.c_str(), &made) != 0 || !S_ISREG(made.st_mode)) {
    return MakeProblem(
        TProblemKind::NotFound, archive, 0,
        {TOLVANE_PROBLEM_TEXT("Problem", "The %1 ended without making the reply packet"), kCompressCommand});
  }
  return {};
}

}  // namespace

TResultOf<std::vector<TRepliesLine>> CountBatches(const TBatchInfo& batches) {
  std::vector<TRepliesLine> lines;
  // The loop takes each line by value because the elements of a braced list are const; the copy
  // can be filled in and moved from. This order also fixes news before mail in REPLIES and in the
  // arguments.
  for (TRepliesLine line : {TRepliesLine{batches.NewsBatch, "RNEWS", "news", 0, {}},
                            TRepliesLine{batches.MailBatch, "RMAIL", "mail", 0, {}}}) {
    TResultOf<TMendedBatch> mended = MendBatch(line.BatchPath);
    if (mended.Failed()) return mended.Problem();
    line.Messages = mended.Value().Walk.Messages;
    // MoveSentBatches compares this size with the batch's size after packing to notice messages
    // added in the meantime.
    line.Bytes = mended.Value().Walk.Size;
    line.Mended = std::move(mended.Value().Mended);
    // A batch without whole messages gets no line, so it is neither packed nor moved.
    if (line.Messages > 0) lines.push_back(std::move(line));
  }
  return lines;
}

std::string RepliesText(const std::vector<TRepliesLine>& lines) {
  std::string text;
  for (const TRepliesLine& line : lines) {
    text += line.Name + "\t" + line.Kind + "\tun\t" + std::to_string(line.Messages) + "\n";
  }
  return text;
}

std::vector<std::string> CompressFiles(const std::vector<TRepliesLine>& lines, const Settings& settings) {
  // The archive goes ahead of the files to pack. With both batches the command gets four paths,
  // with one batch three.
  std::vector<std::string> files = {ReplyPacketPath(settings), RepliesPath(settings)};
  for (const TRepliesLine& line : lines) files.push_back(line.BatchPath);
  return files;
}

TResult BuildReplyPacket(const TBatchInfo& batches, const Settings& settings, TLauncher& launcher,
                         std::chrono::milliseconds bound, TReplyPacketReport& report, const TCancelFlag* cancel) {
  // Clearing the report first keeps results of an earlier call out of it; the steps below then
  // fill it as they succeed.
  report = {};
  // Nothing is written for a command that cannot run.
  if (TResult set = CheckCommandSet(CompressCommandLine(settings), kCompressCommand); set.Failed()) return set;

  // The compress command would fail unseen on a missing reply directory.
  if (TResult made =
          MakeDirectory(ReplyDirectory(settings), TOLVANE_PROBLEM_TEXT("Problem", "Cannot make the reply directory"));
      made.Failed())
    return made;

  const TResultOf<std::vector<TRepliesLine>> counted = CountBatches(batches);
  if (counted.Failed()) return counted.Problem();
  const std::vector<TRepliesLine>& lines = counted.Value();
  for (const TRepliesLine& line : lines) {
    if (!line.Mended.Empty()) report.Mended.push_back(line.Mended);
  }
  // Returning here leaves REPLIES and an earlier archive untouched, since both are dealt with
  // further down.
  if (lines.empty()) {
    return MakeProblem(
        TProblemKind::NotFound, settings.WorkDir, 0,
        TOLVANE_PROBLEM_TEXT("Problem",
                             "The reply batches RNEWS.MSG and RMAIL.MSG hold no message, so there is nothing to pack"));
  }
  report.Archive = ReplyPacketPath(settings);
  bool earlier = false;
  // The place is only examined here. The move waits until REPLIES is written, so a failed write
  // leaves the earlier archive under its own name.
  if (TResult place = CheckArchivePlace(report.Archive, earlier); place.Failed()) return place;
  if (TResult written = ReplaceFileAtomically(RepliesPath(settings), RepliesText(lines)); written.Failed()) {
    return written;
  }
  if (earlier) {
    if (TResult kept = KeepEarlierArchive(report.Archive, report.KeptArchive); kept.Failed()) return kept;
  }

  int status = 0;
  const TResult ran = RunCommand(launcher, CompressCommandLine(settings), kCompressCommand,
                                 CompressFiles(lines, settings), bound, cancel, status);
  // On failure the batches stay where they are and can be packed again; an earlier archive stays
  // under the name in KeptArchive.
  if (TResult made = CheckCommandEnd(ran, status, report.Archive); made.Failed()) return made;

  // Packed and checked: what went out moves aside, so it goes out once.
  const auto now = std::chrono::system_clock::now();
  TResultOf<std::string> moved = MoveSentBatches(settings.WorkDir, lines, now);
  if (moved.Failed()) {
    report.NotMoved = moved.Problem();
    // The next start says these were packed once; a note that cannot be
    // written leaves only this run's message.
    (void)NotePackedNotMoved(settings.WorkDir, report.Archive, now);
    // This counts as success because the archive exists; the caller has to look at NotMoved to
    // learn that the batches are still waiting.
    return {};
  }
  report.SentFolder = moved.Value();
  // A note from an earlier run no longer applies once the batches have been moved.
  ForgetPackedNote(settings.WorkDir);
  // Pruning follows the move, so the folder just made counts towards the number kept. A failure
  // here does not undo the packet.
  if (TResult pruned = PruneSentFolders(settings.WorkDir, SentFoldersToKeep(settings)); pruned.Failed()) {
    report.NotPruned = pruned.Problem();
  }
  return {};
}

}  // namespace tolvane
