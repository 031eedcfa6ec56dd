// SPDX-License-Identifier: GPL-3.0-or-later
// The reply batches RNEWS.MSG and RMAIL.MSG, the run's reply counts, and
// turning a composed message into one batch entry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/problem.h"
#include "reply/batch_walk.h"
#include "reply/message_headers.h"

namespace tolvane {

struct Settings;
class TReplyInfo;

// The run-wide reply state: how many news and mail messages reached their
// batch during this run, and where the batches are.
struct TBatchInfo {
  int NewsCount = 0;
  int MailCount = 0;
  std::string NewsBatch;
  std::string MailBatch;
  // The time and random number that date and name each finished message;
  // tests fix them.
  std::function<TMessageStamp()> Stamp = CurrentStamp;

  // The batch paths in the working directory of start-up; called once.
  void SetBatchPaths(const Settings& settings);

  // Joins the reply's header file, a line end, its edit file and the
  // signature block into one message and appends it to the batch of its
  // kind, flushed to disk; only then is the kind's count raised. Neither
  // temporary file is changed, so after a failure (the batch is then as it
  // was and the count unchanged) a retry appends the same message once.
  // The value says what was mended in the batch first (empty when nothing
  // was), for the user to be told.
  TResultOf<TProblemText> FinishReply(const TReplyInfo& reply, const Settings& settings);
};

// Adds the signature block, LF "-- " LF and the signature file's text, to
// `text` when the signature file can be read; otherwise adds nothing.
void AppendSignature(std::string& text, const std::string& signaturePath);

// The whole message of a reply as the batch receives it: the header file's
// text, a line end, then the edit file's text with the signature block;
// Date, Message-ID and User-Agent are added to the header lines from
// `stamp` and the identity's address unless the header file has them.
// Both files are read as text (CR dropped, Ctrl-Z ends the text), so a
// Ctrl-Z in the edit file ends the message before the signature and one in
// the header file ends the message there. A message with bytes above 127
// goes out as MIME (AsOutgoingMessage); an ASCII one is the files' text.
TResultOf<std::string> JoinReply(const TReplyInfo& reply, const Settings& settings, const TMessageStamp& stamp);

// What an append to a batch did.
struct TBatchAppend {
  std::uint64_t Bytes = 0;  // appended: the count line and the message
  // What was mended first, empty when nothing: a last message cut short was
  // taken off the batch and kept in the ".cut" file beside it.
  TProblemText Mended;
};

// A batch as MendBatch leaves it.
struct TMendedBatch {
  TBatchWalk Walk;      // over the batch afterwards: whole messages only
  TProblemText Mended;  // what was moved to the ".cut" file, empty when nothing
};

// Under the batch's locks, mends a batch whose last message is cut short as
// AppendToBatch does before it appends: cut back to its last whole message,
// the cut bytes kept in "BATCH.cut". A batch that is not there is left so
// (an empty walk).
TResultOf<TMendedBatch> MendBatch(const std::string& batchPath);

// Appends the count line "#! rnews N\n" and the N bytes of `message` to the
// batch, creating it if missing, under the batch's locks, and flushes it to
// disk. A batch whose last message is cut short (its count runs past the
// end) is first cut back to its last whole message, the cut bytes appended
// to "BATCH.cut" beside it (never replaced), so the new message can be
// found and nothing the user wrote is thrown away. On any failure this
// message is taken back.
TResultOf<TBatchAppend> AppendToBatch(const std::string& batchPath, std::string_view message);

}  // namespace tolvane
