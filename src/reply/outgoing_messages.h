// SPDX-License-Identifier: GPL-3.0-or-later
// The messages waiting in the reply batches, as the Outgoing Messages
// window lists them, and taking one back or putting an edited one in its
// place: the batch is rewritten whole under its locks, the other messages
// byte for byte, and never over what another program changed meanwhile.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"
#include "reply/batch_walk.h"

namespace tolvane {

struct TBatchInfo;

// The header values of an outgoing message that a list line shows: each
// unfolded and with its encoded-words decoded; "" for a header it lacks.
struct TOutgoingHeaders {
  std::string Newsgroups;
  std::string To;
  std::string Cc;
  std::string Subject;
  std::string Date;
};

// The headers of the message whose text starts `text` (the header part
// ends at the first empty line; a text cut inside it gives what it holds).
[[nodiscard]] TOutgoingHeaders ReadOutgoingHeaders(std::string_view text);

// What a batch held when it was read: rewriting it later is refused unless
// it still holds exactly these bytes.
struct TBatchSnapshot {
  std::uint64_t Size = 0;
  std::uint64_t Digest = 0;  // of all its bytes
  bool operator==(const TBatchSnapshot&) const = default;
};

// One message waiting in a batch.
struct TOutgoingMessage {
  std::string BatchPath;
  bool News = false;  // RNEWS.MSG, else RMAIL.MSG
  TBatchEntry Entry;
  TBatchSnapshot Batch;    // the batch as it was read
  std::string Recipients;  // the newsgroups of news, To and Cc of mail
  TOutgoingHeaders Headers;
};

// The messages waiting in both batches, news first, each in file order. A
// batch that is not there holds none; one that cannot be read, or whose
// tail is not whole messages, is a problem in `problems` (its whole
// messages are still listed).
[[nodiscard]] std::vector<TOutgoingMessage> ListOutgoing(const TBatchInfo& batches, std::vector<TProblem>& problems);

// The messages of one batch (for a sent folder's batches too).
TResultOf<std::vector<TOutgoingMessage>> ListBatch(const std::string& batchPath, bool news);

// True when either batch holds a whole message.
[[nodiscard]] bool BatchesHoldMessages(const TBatchInfo& batches);

// The text of `message` as it is in its batch now (for View and Edit),
// refused when the batch changed since it was listed.
TResultOf<std::string> ReadOutgoing(const TOutgoingMessage& message);

// Under the batch's locks, rewrites it without `message` (`replacement`
// empty) or with `*replacement` in its place behind a new count line: the
// new batch is written to a temporary file beside it, flushed and renamed
// over it, so the others keep every byte and a failure leaves the batch as
// it was. Refused (kind Refused) when the batch no longer holds the bytes
// it held when `message` was listed: another program added to it or
// changed it meanwhile.
TResult RewriteOutgoing(const TOutgoingMessage& message, const std::optional<std::string>& replacement);

// The text View shows: the header lines with their encoded-words decoded,
// then the body as it is.
[[nodiscard]] std::string OutgoingDisplayText(std::string_view message);

// A list line of the Outgoing Messages window: kind, recipients (at most 30
// characters), subject (45), size and Date, tab-separated; a longer value
// is cut on a character boundary and ends in "...".
[[nodiscard]] std::string OutgoingListLine(const TOutgoingMessage& message);

// Edit: writes the message's header part to `headerPath` and its body to
// `editPath`, for the editor.
TResult WriteForEditing(std::string_view message, const std::string& headerPath, const std::string& editPath);

// After the editor: the header file's text, a line end and the edit
// file's text, both read as text, as the batch receives it.
TResultOf<std::string> JoinEdited(const std::string& headerPath, const std::string& editPath);

// Why the batch open on `fd` is refused, for the user (its path goes in
// the problem's file), after a walk that
// found it damaged: the byte offset where the counts stop matching and the
// subject of the message there (or of the last whole one before it).
[[nodiscard]] TProblemText DescribeDamagedBatch(int fd, const TBatchWalk& walk);

}  // namespace tolvane
