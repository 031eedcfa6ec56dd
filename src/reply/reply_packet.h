// The reply packet: the REPLIES index of the batches and the compress
// command that packs REPLY.ZIP in the reply directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"

namespace tolvane {

struct Settings;
struct TBatchInfo;
class TLauncher;

// The REPLIES lines of the run: "RNEWS\tnews\tun\t<NewsCount>\n" when news
// was written, then "RMAIL\tmail\tun\t<MailCount>\n" when mail was.
[[nodiscard]] std::string RepliesLines(const TBatchInfo& batches);

// What the compress command is called in problems ("No compress command is
// set; ...").
inline constexpr std::string_view kCompressCommand = "compress command";

// The arguments the compress command gets after the words of its setting:
// the reply directory's REPLY.ZIP, the REPLIES path, then the news batch and
// the mail batch of the lines the run writes to REPLIES.
[[nodiscard]] std::vector<std::string> CompressFiles(const TBatchInfo& batches, const Settings& settings);

// Writes REPLIES in the working directory and starts the compress command
// without waiting. With news, REPLIES is replaced by the run's lines; with
// mail only, the lines of an earlier REPLIES file stay and the mail line
// takes the place of its RMAIL line (a second one goes), or follows them
// when there was none; a last line without its line feed gets one.
// Nothing happens when both counts are 0. A problem when the compress
// setting is empty (nothing is written), when REPLIES cannot be written, or
// when the command cannot be started; REPLIES is then as it was before, so
// the call can be repeated. Batches and counts are never touched.
TResult BuildReplyPacket(const TBatchInfo& batches, const Settings& settings, TLauncher& launcher);

}  // namespace tolvane
