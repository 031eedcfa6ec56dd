// Finishing replies into the batches.
#include "reply/batch.h"

#include "app/settings.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "reply/reply_info.h"

namespace tolvane {

void TBatchInfo::SetBatchPaths(const Settings& settings) {
  NewsBatch = JoinPath(settings.WorkDir, "RNEWS.MSG");
  MailBatch = JoinPath(settings.WorkDir, "RMAIL.MSG");
}

void AppendSignature(std::string& text, const std::string& signaturePath) {
  std::string signature;
  if (signaturePath.empty() || ReadFileBytes(signaturePath, signature).Failed()) return;
  text += "\n-- \n";
  text += AsText(signature);
}

TResult JoinReply(const TReplyInfo& reply, const Settings& settings, std::string& message) {
  message.clear();
  std::string header;
  if (TResult read = ReadFileBytes(reply.HeaderFile, header); read.Failed()) return read;
  std::string edit;
  if (TResult read = ReadFileBytes(reply.EditFile, edit); read.Failed()) return read;
  // The signature goes behind the raw edit text before it is read as text,
  // so a Ctrl-Z the editor left in the body also drops the signature.
  AppendSignature(edit, settings.Signature);
  message = AsText(header + "\n" + AsText(edit));
  return {};
}

TResult AppendToBatch(const std::string& batchPath, std::string_view message, std::uint64_t* appended) {
  if (appended) *appended = 0;
  TAppendFile batch;
  if (TResult opened = batch.Open(batchPath); opened.Failed()) return opened;
  const std::string countLine = "#! rnews " + std::to_string(message.size()) + "\n";
  batch.Write(countLine);
  batch.Write(message);
  if (TResult committed = batch.Commit(/*sync=*/true); committed.Failed()) return committed;
  if (appended) *appended = countLine.size() + message.size();
  return {};
}

TResult TBatchInfo::FinishReply(const TReplyInfo& reply, const Settings& settings) {
  std::string message;
  if (TResult joined = JoinReply(reply, settings, message); joined.Failed()) return joined;
  const bool mail = reply.Kind == TReplyKind::Mail;
  if (TResult appended = AppendToBatch(mail ? MailBatch : NewsBatch, message); appended.Failed()) {
    return appended;
  }
  ++(mail ? MailCount : NewsCount);
  return {};
}

}  // namespace tolvane
