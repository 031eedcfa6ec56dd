// Building the reply packet.
#include "reply/reply_packet.h"

#include <unistd.h>

#include <optional>
#include <string_view>

#include "app/settings.h"
#include "common/directories.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "platform/start_command.h"
#include "reply/batch.h"

namespace tolvane {
namespace {

std::string ReplyPacketPath(const Settings& settings) { return JoinPath(ReplyDirectory(settings), "REPLY.ZIP"); }
std::string RepliesPath(const Settings& settings) { return JoinPath(settings.WorkDir, "REPLIES"); }

// The lines of an earlier REPLIES with `mailLine` for its RMAIL lines: the
// first one replaced in its place, any further ones dropped, and the line
// added at the end when there was none, so a packer never delivers the mail
// batch twice. A last line without its line feed gets one.
std::string WithMailLine(std::string_view earlier, std::string_view mailLine) {
  std::string lines;
  bool placed = false;
  while (!earlier.empty()) {
    const auto feed = earlier.find('\n');
    const std::string_view line = earlier.substr(0, feed == std::string_view::npos ? earlier.size() : feed + 1);
    earlier.remove_prefix(line.size());
    const std::string_view batchName = line.substr(0, line.find_first_of("\t\r\n"));
    if (batchName == "RMAIL") {
      if (!placed) lines += mailLine;
      placed = true;
      continue;
    }
    lines += line;
    if (!line.ends_with('\n')) lines += '\n';
  }
  if (!placed) lines += mailLine;
  return lines;
}

}  // namespace

std::string RepliesLines(const TBatchInfo& batches) {
  std::string lines;
  if (batches.NewsCount > 0) lines += "RNEWS\tnews\tun\t" + std::to_string(batches.NewsCount) + "\n";
  if (batches.MailCount > 0) lines += "RMAIL\tmail\tun\t" + std::to_string(batches.MailCount) + "\n";
  return lines;
}

std::vector<std::string> CompressFiles(const TBatchInfo& batches, const Settings& settings) {
  std::vector<std::string> files = {ReplyPacketPath(settings), RepliesPath(settings)};
  if (batches.NewsCount > 0) files.push_back(batches.NewsBatch);
  if (batches.MailCount > 0) files.push_back(batches.MailBatch);
  return files;
}

TResult BuildReplyPacket(const TBatchInfo& batches, const Settings& settings, TLauncher& launcher) {
  if (batches.NewsCount <= 0 && batches.MailCount <= 0) return {};
  // Nothing is written for a command that cannot run.
  if (TResult set = CheckCommandSet(CompressCommandLine(settings), kCompressCommand); set.Failed()) return set;

  // The compress command would fail unseen on a missing reply directory.
  if (TResult made = MakeDirectory(ReplyDirectory(settings), "Cannot make the reply directory"); made.Failed())
    return made;

  const std::string path = RepliesPath(settings);
  const bool newsToo = batches.NewsCount > 0;
  const TResultOf<std::optional<std::string>> read = ReadFileIfPresent(path);
  // Mail alone keeps the earlier lines, so it cannot go on without them.
  if (read.Failed() && !newsToo) return read.Problem();
  const std::optional<std::string> old = read.Ok() ? read.Value() : std::nullopt;
  // News replaces the file; mail alone takes its place among what an
  // earlier run left.
  const std::string content = newsToo ? RepliesLines(batches) : WithMailLine(old.value_or(""), RepliesLines(batches));
  if (TResult written = ReplaceFileAtomically(path, content); written.Failed()) return written;

  if (TResult started =
          StartCommand(launcher, CompressCommandLine(settings), kCompressCommand, CompressFiles(batches, settings));
      started.Failed()) {
    // Put REPLIES back, so that trying again lists each batch once.
    if (old) {
      [[maybe_unused]] const TResult restored = ReplaceFileAtomically(path, *old);
    } else if (read.Ok()) {
      ::unlink(path.c_str());  // there was none
    }
    return started;
  }
  return {};
}

}  // namespace tolvane
