// SPDX-License-Identifier: GPL-3.0-or-later
// The reply packet: the REPLIES index of the batches and the compress
// command that packs REPLY.ZIP in the reply directory.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/cancel.h"
#include "common/problem.h"

namespace tolvane {

struct Settings;
struct TBatchInfo;
class TLauncher;

// One line of REPLIES: a batch and the whole messages it holds.
struct TRepliesLine {
  std::string BatchPath;
  std::string Name;  // "RNEWS" or "RMAIL"
  std::string Kind;  // "news" or "mail"
  std::uint64_t Messages = 0;
  TProblemText Mended;      // a cut last message moved aside first (MendBatch), empty when none
  std::uint64_t Bytes = 0;  // the batch's size when counted: what is packed
};

// The REPLIES lines for the batches as they are on disk: one for each batch
// that exists and holds whole messages, news first, each counting the
// messages its batch holds (by the batch walker). A batch whose last message
// is cut short is mended first (MendBatch), so that what is packed is what
// is counted. A problem when a batch cannot be read or mended.
[[nodiscard]] TResultOf<std::vector<TRepliesLine>> CountBatches(const TBatchInfo& batches);

// The text of REPLIES: "RNEWS\tnews\tun\t<n>\n", "RMAIL\tmail\tun\t<n>\n".
[[nodiscard]] std::string RepliesText(const std::vector<TRepliesLine>& lines);

// What the compress command is called in problems ("No compress command is
// set; ...").
inline constexpr TProblemWording kCompressCommand = TOLVANE_PROBLEM_TEXT("Problem", "compress command");

// How long the exit flow waits for the compress command.
inline constexpr std::chrono::milliseconds kCompressBound = std::chrono::seconds(60);

// The arguments the compress command gets after the words of its setting:
// the reply directory's REPLY.ZIP, the REPLIES path, then the batch of each
// line.
[[nodiscard]] std::vector<std::string> CompressFiles(const std::vector<TRepliesLine>& lines, const Settings& settings);

// What building the packet did that the user is told about.
struct TReplyPacketReport {
  std::string Archive;               // REPLY.ZIP in the reply directory
  std::string KeptArchive;           // where an earlier REPLY.ZIP went; empty when there was none
  std::vector<TProblemText> Mended;  // what mending a batch moved aside, for each batch mended
  // Where the packed batches went (WorkDir/sent/STAMP), or why they could
  // not be moved and were left where they are; both empty before the
  // packet was made and checked.
  std::string SentFolder;
  std::optional<TProblem> NotMoved;
  // Old sent folders that could not be removed (KeepSentFolders).
  std::optional<TProblem> NotPruned;
};

// Builds REPLY.ZIP fresh: makes the reply directory (one level), writes
// REPLIES in the working directory from the batches (CountBatches), moves
// an earlier REPLY.ZIP aside to the first free name of REPLY.ZIP.old,
// REPLY.ZIP.old-2, REPLY.ZIP.old-3, ... (never replacing a file), then runs
// the compress command and waits for it, at most `bound`. Ok only when it
// exited with status 0 and REPLY.ZIP is there. Problems: an empty compress
// setting (nothing is done), a reply directory that cannot be made, a batch
// that cannot be read, batches that hold no message, a REPLY.ZIP that is no
// file (a directory, say), REPLIES that cannot be written, an earlier
// archive that cannot be moved aside, a command that cannot start, ends by
// a signal, exits with another status or makes no REPLY.ZIP, one still
// running at the bound (StillRunning) and one whose wait `cancel` (which may
// be null) stopped (Cancelled): both are left running, REPLY.ZIP may be
// incomplete and the batches stay as they are. `report` says what was done so far, also on failure.
// Once the packet is made and checked, REPLIES and the packed batches move
// into a new sent folder (MoveSentBatches) and old sent folders beyond
// KeepSentFolders go; a move that fails leaves them where they were, is
// told in `report.NotMoved` (the packet still counts as made) and leaves a
// note for the next start. The batches are otherwise never touched.
TResult BuildReplyPacket(const TBatchInfo& batches, const Settings& settings, TLauncher& launcher,
                         std::chrono::milliseconds bound, TReplyPacketReport& report,
                         const TCancelFlag* cancel = nullptr);

}  // namespace tolvane
