// Building the reply packet.
#include "reply/reply_packet.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "app/settings.h"
#include "common/paths.h"
#include "common/text_file.h"
#include "platform/command_words.h"
#include "platform/launcher.h"
#include "reply/batch.h"

namespace tolvane {
namespace {

std::string ReplyPacketPath(const Settings& settings) { return JoinPath(settings.ReplyDir, "REPLY.ZIP"); }
std::string RepliesPath(const Settings& settings) { return JoinPath(settings.WorkDir, "REPLIES"); }

}  // namespace

std::string RepliesLines(const TBatchInfo& batches) {
  std::string lines;
  if (batches.NewsCount > 0) lines += "RNEWS\tnews\tun\t" + std::to_string(batches.NewsCount) + "\n";
  if (batches.MailCount > 0) lines += "RMAIL\tmail\tun\t" + std::to_string(batches.MailCount) + "\n";
  return lines;
}

std::vector<std::string> CompressArguments(const TBatchInfo& batches, const Settings& settings) {
  std::vector<std::string> argv = SplitCommandWords(settings.CompressCommand);
  argv.push_back(ReplyPacketPath(settings));
  argv.push_back(RepliesPath(settings));
  if (batches.NewsCount > 0) argv.push_back(batches.NewsBatch);
  if (batches.MailCount > 0) argv.push_back(batches.MailBatch);
  return argv;
}

std::string CompressCommandText(const TBatchInfo& batches, const Settings& settings) {
  return settings.CompressCommand + " " + ReplyPacketPath(settings) + " " + RepliesPath(settings) + " " +
         (batches.NewsCount > 0 ? batches.NewsBatch : std::string()) + " " +
         (batches.MailCount > 0 ? batches.MailBatch : std::string());
}

TResult BuildReplyPacket(const TBatchInfo& batches, const Settings& settings, TLauncher& launcher) {
  if (batches.NewsCount <= 0 && batches.MailCount <= 0) return {};
  if (SplitCommandWords(settings.CompressCommand).empty()) {
    return TProblem{TProblemKind::NotSet, "", 0, "No compress command is set; choose one in Preferences"};
  }

  const std::string path = RepliesPath(settings);
  const bool newsToo = batches.NewsCount > 0;
  std::error_code ignored;
  const bool hadFile = std::filesystem::exists(path, ignored);
  std::string old;
  bool haveOld = !hadFile;
  if (hadFile) {
    TResult read = ReadFileBytes(path, old);
    // Mail alone keeps the earlier lines, so it cannot go on without them.
    if (read.Failed() && !newsToo) return read;
    haveOld = read.Ok();
  }
  // News replaces the file; mail alone follows what an earlier run left.
  const std::string content = (newsToo ? std::string() : old) + RepliesLines(batches);
  if (TResult written = ReplaceFileAtomically(path, content); written.Failed()) return written;

  if (TResult started = launcher.Start(CompressArguments(batches, settings)); started.Failed()) {
    // Put REPLIES back, so that trying again lists each batch once.
    if (!hadFile) {
      ::unlink(path.c_str());
    } else if (haveOld) {
      [[maybe_unused]] const TResult restored = ReplaceFileAtomically(path, old);
    }
    return started;
  }
  return {};
}

}  // namespace tolvane
