// SPDX-License-Identifier: GPL-3.0-or-later
// Finishing replies into the batches.
#include "reply/batch.h"

#include <algorithm>

#include "app/settings.h"
#include "common/append_file.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "reply/batch_walk.h"
#include "reply/outgoing_messages.h"
#include "reply/outgoing_mime.h"
#include "reply/reply_info.h"

namespace tolvane {

void TBatchInfo::SetBatchPaths(const Settings& settings) {
  NewsBatch = JoinPath(settings.WorkDir, "RNEWS.MSG");
  MailBatch = JoinPath(settings.WorkDir, "RMAIL.MSG");
}

void AppendSignature(std::string& text, const std::string& signaturePath) {
  if (signaturePath.empty()) return;
  const TResultOf<std::string> signature = ReadFileBytes(signaturePath);
  if (signature.Failed()) return;
  text += "\n-- \n";
  text += AsText(signature.Value());
}

TResultOf<std::string> JoinReply(const TReplyInfo& reply, const Settings& settings, const TMessageStamp& stamp) {
  const TResultOf<std::string> header = ReadFileBytes(reply.HeaderFile);
  if (header.Failed()) return header.Problem();
  TResultOf<std::string> edit = ReadFileBytes(reply.EditFile);
  if (edit.Failed()) return edit.Problem();
  // The signature goes behind the raw edit text before it is read as text,
  // so a Ctrl-Z the editor left in the body also drops the signature.
  AppendSignature(edit.Value(), settings.Signature);
  // A message with more than ASCII in it says how it is written.
  const std::string message = AsText(header.Value() + "\n" + AsText(edit.Value()));
  return AsOutgoingMessage(WithDoneHeaders(message, stamp, IdentityOf(settings).Address));
}

namespace {

// Appends the batch's bytes from `from` to its end to `cutPath`, flushed to
// disk, in pieces: a cut message may be large.
TResult KeepCutTail(const TAppendFile& batch, std::uint64_t from, std::uint64_t end, const std::string& cutPath) {
  TAppendFile cut;
  if (TResult opened = cut.Open(
          cutPath,
          TOLVANE_PROBLEM_TEXT(
              "Problem", "The file of cut messages is in use: another program holds its lock. Nothing was written."));
      opened.Failed())
    return opened;
  constexpr std::size_t kPiece = 1 << 20;
  for (std::uint64_t at = from; at < end;) {
    const TResultOf<std::string> piece =
        batch.ReadAt(at, static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, end - at)));
    if (piece.Failed()) return piece.Problem();
    if (piece.Value().empty()) break;
    cut.Write(piece.Value());
    at += piece.Value().size();
  }
  return cut.Commit(/*sync=*/true);
}

// Mends the batch open under its locks (see MendBatch): `walk` is the walk
// over the batch as it is afterwards, `mended` what was moved aside.
TResult MendOpenBatch(TAppendFile& batch, const std::string& batchPath, TBatchWalk& walk, TProblemText& mended) {
  TResultOf<TBatchWalk> walked = WalkBatchDescriptor(batch.Descriptor(), batchPath);
  if (walked.Failed()) return walked.Problem();
  walk = walked.Value();
  if (!walk.Cut()) return {};
  // Only a cut last message is taken off; cutting a batch damaged further
  // up would take whole messages with it.
  if (walk.Damaged) {
    return MakeProblem(TProblemKind::BadFormat, batchPath, 0, DescribeDamagedBatch(batch.Descriptor(), walk));
  }
  // Appended behind the cut message, a new one would be read as part of
  // it, and a packer would send it cut.
  const std::string cutPath = batchPath + ".cut";
  const std::uint64_t whole = walk.WholeEnd;
  if (TResult kept = KeepCutTail(batch, whole, walk.Size, cutPath); kept.Failed()) return kept;
  if (TResult cut = batch.CutTo(whole); cut.Failed()) return cut;
  mended = {TOLVANE_PROBLEM_TEXT("Problem",
                                 "The last message in %1 was cut short (%2 bytes, left by a program that stopped while "
                                 "writing it); it was moved to %3, where it is kept."),
            batchPath, std::to_string(walk.Size - whole), cutPath};
  walk.Size = whole;
  return {};
}

}  // namespace

TResultOf<TMendedBatch> MendBatch(const std::string& batchPath) {
  TMendedBatch done;
  if (!FileExists(batchPath)) return done;
  TAppendFile batch;
  if (TResult opened = batch.Open(
          batchPath,
          TOLVANE_PROBLEM_TEXT("Problem", "The batch is in use: another program holds its lock. Nothing was written."));
      opened.Failed())
    return opened.Problem();
  if (TResult mended = MendOpenBatch(batch, batchPath, done.Walk, done.Mended); mended.Failed()) {
    return mended.Problem();
  }
  if (TResult closed = batch.Commit(/*sync=*/true); closed.Failed()) return closed.Problem();
  return done;
}

TResultOf<TBatchAppend> AppendToBatch(const std::string& batchPath, std::string_view message) {
  TAppendFile batch;
  if (TResult opened = batch.Open(
          batchPath,
          TOLVANE_PROBLEM_TEXT("Problem", "The batch is in use: another program holds its lock. Nothing was written."));
      opened.Failed())
    return opened.Problem();
  TBatchAppend done;
  TBatchWalk walk;
  if (TResult mended = MendOpenBatch(batch, batchPath, walk, done.Mended); mended.Failed()) return mended.Problem();
  const std::string countLine = "#! rnews " + std::to_string(message.size()) + "\n";
  batch.Write(countLine);
  batch.Write(message);
  if (TResult committed = batch.Commit(/*sync=*/true); committed.Failed()) return committed.Problem();
  done.Bytes = countLine.size() + message.size();
  return done;
}

TResultOf<TProblemText> TBatchInfo::FinishReply(const TReplyInfo& reply, const Settings& settings) {
  const TResultOf<std::string> message = JoinReply(reply, settings, Stamp ? Stamp() : CurrentStamp());
  if (message.Failed()) return message.Problem();
  const bool mail = reply.Kind == TReplyKind::Mail;
  TResultOf<TBatchAppend> appended = AppendToBatch(mail ? MailBatch : NewsBatch, message.Value());
  if (appended.Failed()) return appended.Problem();
  ++(mail ? MailCount : NewsCount);
  return std::move(appended.Value().Mended);
}

}  // namespace tolvane
