// SPDX-License-Identifier: GPL-3.0-or-later
// Preparing a message: the reply rules, the header file, the editor and the
// temporary files' lifetime.
#include "reply/reply_info.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "app/settings.h"
#include "common/ascii_text.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "platform/default_editor.h"
#include "platform/start_command.h"
#include "reply/address_list.h"
#include "store/group.h"
#include "store/quoting.h"
#include "store/text/encoded_words.h"

namespace tolvane {
namespace {

constexpr std::string_view kReferencesName = "References: ";
constexpr std::size_t kKeptLastIds = 3;

// The problem of a reply that goes on without its quoted article.
TProblem WithoutQuote(TProblem problem) {
  problem.Reword({TOLVANE_PROBLEM_TEXT("Problem", "%1 (the reply starts without the quoted article)"), problem.Said()});
  return problem;
}

std::vector<std::string_view> SplitIds(std::string_view value) {
  std::vector<std::string_view> ids;
  std::size_t i = 0;
  while (i < value.size()) {
    const std::size_t begin = value.find_first_not_of(" \t", i);
    if (begin == std::string_view::npos) break;
    std::size_t end = value.find_first_of(" \t", begin);
    if (end == std::string_view::npos) end = value.size();
    ids.push_back(value.substr(begin, end - begin));
    i = end;
  }
  return ids;
}

// Fills the reply's values from the answered article's header values.
void TakeHeaderValues(TReplyInfo& reply, const TGroup& area, TSuppInfo& info, const TStartOptions& options) {
  ChopNewline(info.Subject);
  ChopNewline(info.FollowupTo);
  ChopNewline(info.Newsgroups);
  ChopNewline(info.References);
  ChopNewline(info.MessageID);
  // A Reply-To or From line with nothing after its name names nobody, so it
  // does not hide the other one.
  ChopNewline(info.ReplyTo);
  ChopNewline(info.From);
  ChopNewline(info.To);
  ChopNewline(info.Cc);

  // Subject and recipient are shown and edited as text, the recipient with
  // its name; Done encodes what is not ASCII again.
  reply.Subject = ReplySubject(DecodeEncodedWords(info.Subject));
  if (!info.ReplyTo.empty()) {
    reply.To = RecipientValue(info.ReplyTo);
  } else if (!info.From.empty()) {
    reply.To = RecipientValue(info.From);
  }
  if (options.ReplyAll) reply.Cc = ReplyAllCc(info.To, info.Cc, options.Identity.Address, reply.To);
  // Followup-To "poster" names no group: the author asks for answers by
  // mail, and a follow-up goes where the article went.
  reply.AuthorAskedForMail = EqualIgnoringAsciiCase(TrimBlanks(info.FollowupTo), "poster");
  if (!info.FollowupTo.empty() && !reply.AuthorAskedForMail) {
    reply.Groups = info.FollowupTo;
  } else if (!info.Newsgroups.empty()) {
    reply.Groups = info.Newsgroups;
  } else {
    reply.Groups = area.Name;
  }
  reply.References = ReplyReferences(info.References, info.MessageID);
  if (reply.Kind == TReplyKind::Mail) reply.InReplyTo = std::string(TrimBlanks(info.MessageID));
}

// The identity's values, which every message starts with.
void TakeIdentity(TReplyInfo& reply, const TIdentity& identity) {
  reply.From = FromValue(identity);
  reply.Organization = identity.Organization;
}

// The bytes of a file; nothing when it is not there.
std::optional<std::string> TextNow(const std::string& path) {
  TResultOf<std::string> text = ReadFileBytes(path);
  if (text.Failed()) return std::nullopt;
  return std::move(text.Value());
}

// Whether the file at `path` is not what was `written` there (nothing: no
// file). A file that is there but cannot be read differs.
bool Differs(const std::string& path, const std::optional<std::string>& written) {
  const TResultOf<std::string> text = ReadFileBytes(path);
  if (text.Ok()) return !written || *written != text.Value();
  const bool missing = ::access(path.c_str(), F_OK) != 0 && errno == ENOENT;
  return !missing || written.has_value();
}

// Keeps `path` as "<path>.discarded", or removes that copy when `path` is
// not there.
TResult KeepAsDiscarded(const std::string& path) {
  const std::string kept = path + ".discarded";
  if (std::rename(path.c_str(), kept.c_str()) == 0) return {};
  if (errno == ENOENT) {
    ::unlink(kept.c_str());
    return {};
  }
  const int error = errno;
  return MakeProblem(TProblemKind::CannotWrite, path, 0,
                     {TOLVANE_PROBLEM_TEXT("Problem", "The message could not be kept as %1: %2"), FileNamePart(kept),
                      SystemErrorText(error)});
}

// A temporary file that a composition which never ended left behind (the
// program was killed, say) becomes "<name>.old", replacing an older one:
// its text is kept, and it cannot pass for the new message's own.
TResult SetAsideLeftover(const std::string& path) {
  const std::string kept = path + ".old";
  if (std::rename(path.c_str(), kept.c_str()) == 0 || errno == ENOENT) return {};
  const int error = errno;
  return MakeProblem(
      TProblemKind::CannotWrite, path, 0,
      {TOLVANE_PROBLEM_TEXT("Problem", "This file was left by an earlier message and could not be kept as %1: %2"),
       FileNamePart(kept), SystemErrorText(error)});
}

TResult SetAsideLeftovers(const TReplyInfo& reply) {
  TResult edit = SetAsideLeftover(reply.EditFile);
  TResult header = SetAsideLeftover(reply.HeaderFile);
  return edit.Failed() ? edit : header;
}

}  // namespace

std::string ReplySubject(std::string_view answered) {
  if (answered.empty() || answered.starts_with("Re:")) return std::string(answered);
  return "Re: " + std::string(answered);
}

std::string ExtractAddress(std::string_view value) {
  if (value.ends_with('\n')) value.remove_suffix(1);
  const std::vector<std::string_view> mailboxes = Mailboxes(value);
  // One mailbox, or a comma inside one mailbox's name (Smith, John <j@x>).
  if (mailboxes.size() <= 1) return MailboxAddress(value);
  std::string list;
  for (const std::string_view mailbox : mailboxes) {
    if (!list.empty()) list += ", ";
    list += MailboxAddress(mailbox);
  }
  return list;
}

std::string ReplyReferences(std::string_view references, std::string_view messageId) {
  if (messageId.empty()) return {};
  std::string value = std::string(references) + " " + std::string(messageId);
  if (kReferencesName.size() + value.size() <= kMaxHeaderLine) return value;

  const std::vector<std::string_view> ids = SplitIds(value);
  if (ids.size() <= 1 + kKeptLastIds) return value;  // nothing may be dropped
  // Line length with `dropped` IDs left out after the first, single blanks between.
  std::size_t length = kReferencesName.size() + ids.size() - 1;
  for (const auto id : ids) length += id.size();
  std::size_t dropped = 0;
  while (length > kMaxHeaderLine && ids.size() - dropped > 1 + kKeptLastIds) {
    ++dropped;
    length -= ids[dropped].size() + 1;
  }
  value.assign(ids[0]);
  for (std::size_t i = 1 + dropped; i < ids.size(); ++i) {
    value += ' ';
    value += ids[i];
  }
  return value;
}

TReplyInfo::TReplyInfo(TReplyKind kind, std::string_view workDir, std::string_view groups)
    : Kind(kind),
      Groups(groups),
      HeaderFile(JoinPath(workDir, "header.tmp")),
      EditFile(JoinPath(workDir, "edit.tmp")) {}

TReplyInfo::~TReplyInfo() {
  // Best effort: a file the user never saved, or one already gone, is fine.
  ::unlink(EditFile.c_str());
  ::unlink(HeaderFile.c_str());
}

TResult TReplyInfo::WriteHeaderFile() {
  std::string text;
  auto line = [&text](std::string_view name, const std::string& value) {
    if (!value.empty()) text += std::string(name) + ": " + value + "\n";
  };
  line("From", From);
  if (Kind == TReplyKind::Mail) {
    text += "To: " + To + "\n";
    line("Cc", Cc);
    text += "Subject: " + Subject + "\n";
    line("In-Reply-To", InReplyTo);
  } else {
    text += "Newsgroups: " + Groups + "\nSubject: " + Subject + "\n";
  }
  if (!References.empty()) text += FoldedReferencesLine(References) + "\n";
  line("Organization", Organization);
  // Whole or not there: a cut header file must not go out with the message.
  TResult written = ReplaceFileAtomically(HeaderFile, text);
  if (written.Ok()) WrittenHeader_ = std::move(text);
  return written;
}

void TReplyInfo::NoteEditFileWritten() { WrittenEdit_ = TextNow(EditFile); }

bool TReplyInfo::ChangedByUser() const {
  return Differs(HeaderFile, WrittenHeader_) || Differs(EditFile, WrittenEdit_);
}

TResult TReplyInfo::KeepDiscarded() const {
  if (TResult edit = KeepAsDiscarded(EditFile); edit.Failed()) return edit;
  return KeepAsDiscarded(HeaderFile);
}

TResult TReplyInfo::RunEditor(const std::string& path, const Settings& settings, TLauncher& launcher) const {
  // The default command starts a terminal whatever sensible-editor then
  // finds; with no editor at all the user would see nothing happen.
  if (settings.Editor.empty()) {
    if (TResult editor = CheckDefaultEditor(); editor.Failed()) return editor;
  }
  return StartCommand(launcher, EditorCommand(settings), TOLVANE_PROBLEM_TEXT("Problem", "editor"), {path});
}

TReplyDraft StartMessage(TReplyKind kind, std::string_view workDir, const TGroup* area,
                         std::optional<std::size_t> position, const TStartOptions& options) {
  if (area == nullptr || !position) {
    const bool toArea = kind == TReplyKind::News && area != nullptr;
    TReplyDraft draft{std::make_unique<TReplyInfo>(kind, workDir, toArea ? area->Name : std::string()), {}, {}};
    draft.Leftovers = SetAsideLeftovers(*draft.Reply);
    TakeIdentity(*draft.Reply, options.Identity);
    if (kind == TReplyKind::Mail) draft.Reply->To = options.NewMailTo;
    return draft;
  }
  TReplyDraft draft{std::make_unique<TReplyInfo>(kind, workDir), {}, {}};
  draft.Leftovers = SetAsideLeftovers(*draft.Reply);
  TSuppInfo info;
  draft.Quote = area->QuoteArticle(draft.Reply->EditFile, *position, "> ", info);
  if (draft.Quote.Failed()) {
    // No part of a quote that failed may be sent unnoticed; whatever header
    // values were read before the failure still serve. An edit file that
    // cannot be written ends the composition (EndsComposition).
    ::unlink(draft.Reply->EditFile.c_str());
    if (draft.Quote.Problem().Kind != TProblemKind::CannotWrite) draft.Quote = WithoutQuote(draft.Quote.Problem());
  }
  draft.Reply->NoteEditFileWritten();
  TakeIdentity(*draft.Reply, options.Identity);
  TakeHeaderValues(*draft.Reply, *area, info, options);
  return draft;
}

}  // namespace tolvane
