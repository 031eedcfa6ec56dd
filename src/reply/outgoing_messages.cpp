// SPDX-License-Identifier: GPL-3.0-or-later
// Listing the waiting messages and rewriting a batch without one of them.
#include "reply/outgoing_messages.h"

#include <fcntl.h>

#include "common/append_file.h"
#include "common/ascii_text.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "reply/batch.h"
#include "store/text/display_text.h"
#include "store/text/encoded_words.h"

namespace tolvane {
namespace {

// How much of a message's start is read for its headers.
constexpr std::size_t kHeaderLook = 64 * 1024;

// Each byte is widened as unsigned: a plain char above 127 may be negative, and its sign bits
// would then change the upper part of the hash. The value is compared within the program only
// through TBatchSnapshot.
std::uint64_t Digest(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Identifies the exact bytes a listing was made from. The offsets in a TBatchEntry mean something
// for those bytes alone, so ReadOutgoing and RewriteOutgoing compare snapshots before they use an
// entry.
TBatchSnapshot SnapshotOf(std::string_view bytes) { return {bytes.size(), Digest(bytes)}; }

std::string Decoded(std::string_view value) {
  const std::string_view trimmed = TrimBlanks(value);
  return HasEncodedWord(trimmed) ? DecodeEncodedWords(trimmed) : std::string(trimmed);
}

std::string JoinedRecipients(const TOutgoingHeaders& headers, bool news) {
  if (news) return headers.Newsgroups;
  if (headers.Cc.empty()) return headers.To;
  if (headers.To.empty()) return headers.Cc;
  return headers.To + ", " + headers.Cc;
}

// The batch's bytes, read under its locks from `batch`.
TResultOf<std::string> ReadLocked(const TAppendFile& batch) { return batch.ReadAt(0, batch.Start()); }

TProblem ChangedMeanwhile(const std::string& path) {
  return MakeProblem(
      TProblemKind::Refused, path, 0,
      TOLVANE_PROBLEM_TEXT("Problem",
                           "The batch was changed by another program since it was listed; nothing was changed. Look at "
                           "the list again (it has been read anew) and try once more."));
}

}  // namespace

// Collects the raw values first and decodes them at the end, stopping at the first empty line, so
// the text may run on into the body or be cut anywhere. Fields that are not found stay empty.
TOutgoingHeaders ReadOutgoingHeaders(std::string_view text) {
  TOutgoingHeaders headers;
  struct TWanted {
    std::string_view Name;
    std::string TOutgoingHeaders::*Field;
  };
  // `raw` runs parallel to this table: raw[i] gathers the value for kWanted[i], and the member
  // pointer says where it ends up.
  constexpr TWanted kWanted[] = {{"Newsgroups", &TOutgoingHeaders::Newsgroups},
                                 {"To", &TOutgoingHeaders::To},
                                 {"Cc", &TOutgoingHeaders::Cc},
                                 {"Subject", &TOutgoingHeaders::Subject},
                                 {"Date", &TOutgoingHeaders::Date}};
  std::string* current = nullptr;  // the field a continuation line adds to
  std::string raw[std::size(kWanted)];
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) break;  // the end of the header part
    if (line.front() == ' ' || line.front() == '\t') {
      // Unfolds the value: "Subject: one" followed by a line "  two" gives " one two". A
      // continuation of a field that is not wanted has no `current` and is dropped.
      if (current != nullptr) *current += " " + std::string(TrimBlanks(line));
      continue;
    }
    // Cleared for each new field line, or the continuation lines of an unwanted field would be
    // added to the wanted one before it.
    current = nullptr;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = TrimBlanks(line.substr(0, colon));
    for (std::size_t i = 0; i < std::size(kWanted); ++i) {
      // Equal sizes together with the prefix test make a whole-name match, so "To" does not match
      // "Topic". The first field with a value wins; a repeated one is passed over along with its
      // continuation lines.
      if (name.size() == kWanted[i].Name.size() && StartsWithIgnoringAsciiCase(name, kWanted[i].Name) &&
          raw[i].empty()) {
        raw[i] = std::string(line.substr(colon + 1));
        current = &raw[i];
      }
    }
  }
  // Decoding waits until the lines are joined, so encoded-words spread over several lines are
  // handled as one value.
  for (std::size_t i = 0; i < std::size(kWanted); ++i) headers.*kWanted[i].Field = Decoded(raw[i]);
  return headers;
}

namespace {

// Adds the whole messages of the batch to `messages`; a problem when it
// cannot be read or its tail is not whole messages (what comes before that
// place is added all the same).
TResult ListBatchInto(const std::string& batchPath, bool news, std::vector<TOutgoingMessage>& messages) {
  // The file is read once, so the snapshot, the entries and the headers all describe the same
  // bytes even if another program appends meanwhile.
  const TResultOf<std::optional<std::string>> read = ReadFileIfPresent(batchPath);
  if (read.Failed()) return read.Problem();
  // A batch that is not there simply has no messages waiting.
  if (!read.Value()) return {};
  const std::string& bytes = *read.Value();
  const TBatchSnapshot snapshot = SnapshotOf(bytes);
  const TBatchWalk walk = WalkBatchBytes(bytes, [&](const TBatchEntry& entry) {
    TOutgoingMessage message{batchPath, news, entry, snapshot, {}, {}};
    // The length limit keeps a message without an empty line from taking headers out of the next
    // entry, and kHeaderLook bounds the work on a very long one.
    message.Headers = ReadOutgoingHeaders(
        std::string_view(bytes).substr(entry.TextStart, std::min<std::uint64_t>(entry.Length, kHeaderLook)));
    message.Recipients = JoinedRecipients(message.Headers, news);
    messages.push_back(std::move(message));
  });
  // Cut() is true for both kinds of unreadable tail; Damaged then picks the wording. The visitor
  // has already added the whole messages by now.
  if (walk.Cut()) {
    const TProblemWording what =
        walk.Damaged
            ? TOLVANE_PROBLEM_TEXT(
                  "Problem", "The batch is damaged at byte %1; only the whole messages before that place are listed.")
            : TOLVANE_PROBLEM_TEXT("Problem",
                                   "The batch ends in a message that was cut short at byte %1; only the whole messages "
                                   "before that place are listed.");
    return MakeProblem(TProblemKind::BadFormat, batchPath, 0, {what, std::to_string(walk.WholeEnd)});
  }
  return {};
}

}  // namespace

// Gives either the full list or the problem: the messages found before a bad tail are dropped
// here, whereas ListOutgoing keeps them.
TResultOf<std::vector<TOutgoingMessage>> ListBatch(const std::string& batchPath, bool news) {
  std::vector<TOutgoingMessage> messages;
  if (TResult listed = ListBatchInto(batchPath, news, messages); listed.Failed()) return listed.Problem();
  return messages;
}

// A problem with one batch is noted and the other batch is still listed, so the caller can get
// messages and problems together. News comes before mail.
std::vector<TOutgoingMessage> ListOutgoing(const TBatchInfo& batches, std::vector<TProblem>& problems) {
  std::vector<TOutgoingMessage> all;
  for (const auto& [path, news] : {std::pair{batches.NewsBatch, true}, std::pair{batches.MailBatch, false}}) {
    if (TResult listed = ListBatchInto(path, news, all); listed.Failed()) problems.push_back(listed.Problem());
  }
  return all;
}

// Walks the count lines without loading the texts. A cut tail counts as a message, since it can
// hold something the user wrote; a missing batch counts as empty.
bool BatchesHoldMessages(const TBatchInfo& batches) {
  for (const std::string& path : {batches.NewsBatch, batches.MailBatch}) {
    const TResultOf<TBatchWalk> walk = WalkBatch(path);
    // A batch that cannot be read may hold messages: the user is asked.
    if (walk.Failed() || walk.Value().Messages > 0 || walk.Value().Cut()) return true;
  }
  return false;
}

TResultOf<std::string> ReadOutgoing(const TOutgoingMessage& message) {
  const TResultOf<std::optional<std::string>> read = ReadFileIfPresent(message.BatchPath);
  if (read.Failed()) return read.Problem();
  // Once the snapshots match, the entry's offsets are known to lie inside these bytes, which the
  // substr below relies on.
  if (!read.Value() || SnapshotOf(*read.Value()) != message.Batch) return ChangedMeanwhile(message.BatchPath);
  return read.Value()->substr(message.Entry.TextStart, message.Entry.Length);
}

// Without a `replacement` the message is removed. An empty string is something else: it leaves an
// entry with the count line "#! rnews 0".
TResult RewriteOutgoing(const TOutgoingMessage& message, const std::optional<std::string>& replacement) {
  // A batch that has gone since it was listed is a change like any other, and is reported before
  // anything is opened.
  if (!FileExists(message.BatchPath)) return ChangedMeanwhile(message.BatchPath);
  TAppendFile batch;
  if (TResult opened = batch.Open(
          message.BatchPath,
          TOLVANE_PROBLEM_TEXT("Problem", "The batch is in use: another program holds its lock. Nothing was written."));
      opened.Failed())
    return opened;
  // The bytes are read after Open has succeeded, so what is compared with the snapshot is also
  // what gets rewritten, with the lock held throughout.
  const TResultOf<std::string> read = ReadLocked(batch);
  if (read.Failed()) return read.Problem();
  const std::string& bytes = read.Value();
  if (SnapshotOf(bytes) != message.Batch) return ChangedMeanwhile(message.BatchPath);
  const TBatchEntry& entry = message.Entry;
  // The new batch is what lies before the entry, the new entry if there is one, and what lies
  // behind the old text. For an entry with Start 0, TextStart 12 and Length 20, a text of 5 bytes
  // gives "#! rnews 5\n" and those 5 bytes, followed by the old bytes from 32 on.
  std::string rewritten = bytes.substr(0, entry.Start);
  if (replacement) rewritten += "#! rnews " + std::to_string(replacement->size()) + "\n" + *replacement;
  // Copies to the end of the file and not just to the last whole message, so a tail that the walk
  // could not read is carried over unchanged.
  rewritten += bytes.substr(entry.TextStart + entry.Length);
  // Over the file a link leads to, so a linked batch stays linked.
  const TResultOf<std::string> target = FollowLinks(message.BatchPath);
  if (target.Failed()) return target.Problem();
  // Renamed over the batch while its lock is held: a program waiting for
  // the lock finds a new file under the name and opens that one.
  TResult replaced = ReplaceFileAtomically(target.Value(), rewritten);
  // Nothing was appended through `batch`, which served for the lock and the reading, so it is
  // rolled back whether or not the replacement succeeded; the caller gets the replacement's
  // result.
  batch.Rollback();
  return replaced;
}

namespace {

// Where the header part ends: the first empty line's start (the whole
// text when there is none) and where the body starts after it.
std::pair<std::size_t, std::size_t> HeaderEnd(std::string_view message) {
  // Empty header part: the body starts behind the LF of the empty line.
  if (message.starts_with("\n")) return {0, 1};
  const std::size_t blank = message.find("\n\n");
  if (blank == std::string_view::npos) return {message.size(), message.size()};
  // For "A: b\n\nHi" this is {5, 6}: the header part keeps its line end, and the LF at 5 belongs
  // to neither part. OutgoingDisplayText and JoinEdited put it back between the two.
  return {blank + 1, blank + 2};
}

std::string SizeText(std::uint64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " bytes";
  // Adding 512 rounds to the nearest KB: 1535 bytes show as 1 KB and 1536 as 2 KB.
  return std::to_string((bytes + 512) / 1024) + " KB";
}

}  // namespace

std::string OutgoingDisplayText(std::string_view message) {
  const auto [headerEnd, bodyStart] = HeaderEnd(message);
  // Only the header lines are decoded; the body is shown as it is stored.
  return DecodeHeaderLines(message.substr(0, headerEnd)) + "\n" + std::string(message.substr(bodyStart));
}

std::string OutgoingListLine(const TOutgoingMessage& message) {
  // One line, each column cut on a character boundary so the next one
  // keeps its place.
  const auto column = [](std::string text, std::size_t characters) {
    // Tabs separate the columns and a line end would end the row, so one inside a value has to
    // become a blank.
    for (char& c : text) {
      if (IsAsciiControl(c)) c = ' ';
    }
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut
      // below falls where a character starts.
      if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
      // The cut comes at the first character past the limit: with 30, a text of 30 characters
      // stays whole and one of 31 keeps 30 and gets "...".
      if (++count > characters) {
        text.resize(at);
        text += "...";
        break;
      }
    }
    return text;
  };
  return std::string(message.News ? "News" : "Mail") + "\t" + column(message.Recipients, 30) + "\t" +
         column(message.Headers.Subject, 45) + "\t" + SizeText(message.Entry.Length) + "\t" +
         column(message.Headers.Date, 40);
}

// Splits a message into the two files that JoinEdited puts together again. If the header file
// cannot be written, the edit file is not touched.
TResult WriteForEditing(std::string_view message, const std::string& headerPath, const std::string& editPath) {
  const auto [headerEnd, bodyStart] = HeaderEnd(message);
  if (TResult header = WriteFileBytes(headerPath, message.substr(0, headerEnd)); header.Failed()) return header;
  return WriteFileBytes(editPath, message.substr(bodyStart));
}

TResultOf<std::string> JoinEdited(const std::string& headerPath, const std::string& editPath) {
  const TResultOf<std::string> header = ReadFileBytes(headerPath);
  if (header.Failed()) return header.Problem();
  const TResultOf<std::string> edit = ReadFileBytes(editPath);
  if (edit.Failed()) return edit.Problem();
  // The header text ends with its own LF, so the one added here forms the empty line: "A: b\n" and
  // "Hi" give "A: b\n\nHi".
  return AsText(header.Value()) + "\n" + AsText(edit.Value());
}

// Expects `walk` to be the result of walking the batch open on `fd`, as its offsets are used to
// read from it. The file is only read, to find a subject that helps the user to recognise the
// place.
TProblemText DescribeDamagedBatch(int fd, const TBatchWalk& walk) {
  // The message whose count line stands there, else the last whole one
  // before it: its count no longer matches its text.
  std::string subject;
  TProblemText where;  // which message it is, when one is named
  // The place where the walk stopped is tried first, then the last whole message. Without a whole
  // message walk.Size stands in, which the first test in the loop skips.
  for (const std::uint64_t start : {walk.WholeEnd, walk.Messages > 0 ? walk.LastStart : walk.Size}) {
    if (start >= walk.Size) continue;
    std::string head(kHeaderLook, '\0');
    const std::int64_t got = ReadAt(fd, head.data(), head.size(), start);
    if (got <= 0) continue;
    head.resize(static_cast<std::size_t>(got));
    const std::size_t lineEnd = head.find('\n');
    // No count line here means the walk stopped inside some text. If a message was made longer by
    // hand, its old count ends within it, so the next turn names that message, the last one
    // counted as whole.
    if (!head.starts_with("#! rnews ") || lineEnd == std::string::npos) continue;
    // The headers start behind the count line. What was read may reach into later messages, but
    // reading the headers stops at the first empty line.
    subject = ReadOutgoingHeaders(std::string_view(head).substr(lineEnd + 1)).Subject;
    if (!subject.empty()) {
      where = {start == walk.WholeEnd ? TOLVANE_PROBLEM_TEXT("Problem", ", in the message \"%1\"")
                                      : TOLVANE_PROBLEM_TEXT("Problem", ", in or just after the message \"%1\""),
               subject};
    }
    // The first place with a count line decides, even if its message has no subject; `where` then
    // stays empty and the text names no message.
    break;
  }
  return {
      TOLVANE_PROBLEM_TEXT(
          "Problem",
          "The batch is damaged at byte %1 of %2%3: the count lines and the messages no longer match (the file was "
          "edited by hand, or another program wrote into it), so it cannot be mended by cutting it there without "
          "losing messages. Nothing was added and the file is left as it is; mend the count line of that message (or "
          "move the file aside) and try again."),
      std::to_string(walk.WholeEnd), std::to_string(walk.Size), where};
}

}  // namespace tolvane
