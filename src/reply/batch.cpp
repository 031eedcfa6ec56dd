// Finishing replies into the batches.
#include "reply/batch.h"

#include "app/settings.h"
#include "common/file_io.h"
#include "common/paths.h"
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

TResultOf<std::string> JoinReply(const TReplyInfo& reply, const Settings& settings) {
  const TResultOf<std::string> header = ReadFileBytes(reply.HeaderFile);
  if (header.Failed()) return header.Problem();
  TResultOf<std::string> edit = ReadFileBytes(reply.EditFile);
  if (edit.Failed()) return edit.Problem();
  // The signature goes behind the raw edit text before it is read as text,
  // so a Ctrl-Z the editor left in the body also drops the signature.
  AppendSignature(edit.Value(), settings.Signature);
  // A message with more than ASCII in it says how it is written.
  return AsOutgoingMessage(AsText(header.Value() + "\n" + AsText(edit.Value())));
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
  const TResultOf<std::string> message = JoinReply(reply, settings);
  if (message.Failed()) return message.Problem();
  const bool mail = reply.Kind == TReplyKind::Mail;
  if (TResult appended = AppendToBatch(mail ? MailBatch : NewsBatch, message.Value()); appended.Failed()) {
    return appended;
  }
  ++(mail ? MailCount : NewsCount);
  return {};
}

}  // namespace tolvane
