// Finishing replies into the batches.
#include "reply/batch.h"

#include "app/settings.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "reply/reply_info.h"

namespace tolvane {

void TBatchInfo::SetBatchPaths(const Settings& settings) {
  NewsBatch = JoinPath(settings.WorkDir, "RNEWS.MSG");
  MailBatch = JoinPath(settings.WorkDir, "RMAIL.MSG");
}

void AppendSignature(std::string& text, const std::string& signaturePath) {
  std::string signature;
  if (signaturePath.empty() || ReadFileBytes(signaturePath, signature)) return;
  text += "\n-- \n";
  text += AsText(signature);
}

TOutcome JoinReply(const TReplyInfo& reply, const Settings& settings, std::string& message) {
  message.clear();
  std::string header;
  if (auto problem = ReadFileBytes(reply.HeaderFile, header)) return problem;
  std::string edit;
  if (auto problem = ReadFileBytes(reply.EditFile, edit)) return problem;
  // The signature goes behind the raw edit text before it is read as text,
  // so a Ctrl-Z the editor left in the body also drops the signature.
  AppendSignature(edit, settings.Signature);
  message = AsText(header + "\n" + AsText(edit));
  return std::nullopt;
}

TOutcome AppendToBatch(const std::string& batchPath, std::string_view message,
                       std::uint64_t* appended) {
  if (appended) *appended = 0;
  TAppendFile batch;
  if (auto problem = batch.Open(batchPath)) return problem;
  batch.Write("#! rnews " + std::to_string(message.size()) + "\n");
  batch.Write(message);
  const std::uint64_t written = batch.Written();
  if (auto problem = batch.Commit(/*sync=*/true)) return problem;
  if (appended) *appended = written;
  return std::nullopt;
}

TOutcome TBatchInfo::FinishReply(const TReplyInfo& reply, const Settings& settings) {
  std::string message;
  if (auto problem = JoinReply(reply, settings, message)) return problem;
  const bool mail = reply.Kind == TReplyInfo::Mail;
  if (auto problem = AppendToBatch(mail ? MailBatch : NewsBatch, message)) return problem;
  ++(mail ? MailCount : NewsCount);
  return std::nullopt;
}

}  // namespace tolvane
