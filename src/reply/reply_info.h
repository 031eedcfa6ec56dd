// SPDX-License-Identifier: GPL-3.0-or-later
// The message being composed: its header values and the two temporary files
// (header and body) that the user completes with the external editor.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"
#include "reply/message_headers.h"

namespace tolvane {

struct Settings;
class TGroup;
class TLauncher;

// The longest header line (without its line end) a References value may make;
// longer ones are trimmed as Usenet articles trim them.
inline constexpr std::size_t kMaxHeaderLine = 998;

// Which batch a message goes to.
enum class TReplyKind { Mail, News };

// One message being composed. It owns the header file and the edit file in
// the working directory and deletes both when it dies, so it neither copies
// nor moves; StartMessage hands it out behind a unique_ptr.
class TReplyInfo {
 public:
  // A new message without header values (for news, to `groups`); no file
  // is written.
  TReplyInfo(TReplyKind kind, std::string_view workDir, std::string_view groups = {});

  // Deletes the edit file, then the header file; missing ones are fine.
  ~TReplyInfo();
  TReplyInfo(const TReplyInfo&) = delete;
  TReplyInfo& operator=(const TReplyInfo&) = delete;

  // Writes the header file anew, whole or not at all (a failed write leaves
  // the file as it was), and notes what it wrote. For mail: "From:" (when
  // From is set), "To:", "Cc:", "Subject:", "In-Reply-To:", "References:"
  // and "Organization:", each but To and Subject only when set; for news:
  // "From:", "Newsgroups:", "Subject:", "References:" and "Organization:",
  // Newsgroups and Subject always. References is folded between its IDs. No
  // blank line follows them.
  TResult WriteHeaderFile();

  // Notes the edit file as it stands as the program's own text (the
  // quoted article), so that only what the user changes later counts.
  void NoteEditFileWritten();

  // Whether the header file or the edit file is not what the program wrote
  // (or left out: a new message has no edit file) by its content; a file
  // that cannot be read counts as changed.
  [[nodiscard]] bool ChangedByUser() const;

  // Keeps the files of a message the user discards as "edit.tmp.discarded"
  // and "header.tmp.discarded" beside them, replacing the pair kept last;
  // the kept copy of a file this message lacks goes, so the pair is always
  // one message's.
  TResult KeepDiscarded() const;

  // Starts the editor setting's words with `path` as the last argument,
  // without waiting. An empty editor setting or a program that cannot be
  // started is a problem to tell the user.
  TResult RunEditor(const std::string& path, const Settings& settings, TLauncher& launcher) const;

  TReplyKind Kind = TReplyKind::Mail;
  std::string Subject;
  std::string To;
  std::string Groups;
  std::string References;
  std::string From;          // the user's identity as a From value; "" without an address
  std::string Cc;            // the other recipients of a reply to all
  std::string InReplyTo;     // the answered Message-ID, for a mail reply
  std::string Organization;  // the user's organization
  std::string HeaderFile;
  std::string EditFile;
  // The answered article's Followup-To was "poster" (in any letter case,
  // blanks around it aside): its author asked for answers by mail, so Groups
  // took Newsgroups (or the area's name) instead, and the message dialog of
  // a follow-up tells the user.
  bool AuthorAskedForMail = false;

 private:
  // What the program wrote into the header file and the edit file;
  // nothing while it wrote none.
  std::optional<std::string> WrittenHeader_;
  std::optional<std::string> WrittenEdit_;
};

// How StartMessage starts a message: who writes it, and whether a mail
// reply goes to every recipient of the answered article too.
struct TStartOptions {
  TIdentity Identity;
  bool ReplyAll = false;
  // The recipient a new mail starts with; replies take theirs from the
  // answered article.
  std::string NewMailTo;
};

// A message as StartMessage prepares it: the record, why the answered
// article could not be quoted if so (the record then holds the values of an
// article without header lines, and no edit file), and which temporary
// file left by an earlier composition could not be set aside if so.
struct [[nodiscard]] TReplyDraft {
  std::unique_ptr<TReplyInfo> Reply;
  TResult Quote;
  TResult Leftovers;

  // The edit file could not be written (a full disk): the composition
  // cannot go on, and Quote says why.
  [[nodiscard]] bool EditFileFailed() const {
    return Quote.Failed() && Quote.Problem().Kind == TProblemKind::CannotWrite;
  }
};

// Starts one composition in `workDir`. Before anything is written, an
// "edit.tmp" or "header.tmp" already there (left by a run that ended
// abnormally) is renamed to "edit.tmp.old" or "header.tmp.old", replacing
// older ones. Then:
// - with an area and a position, a reply by mail or a news follow-up to the
//   article at that position of the area's index: the edit file gets the
//   quoted article, and subject, recipient, groups and references come from
//   its header (groups from Followup-To, unless that is "poster", else from
//   Newsgroups, else the area's name); subject and recipient with their
//   encoded-words decoded, as the user reads and edits them;
// - news to an area without a position, a new article to the area's name;
// - mail without a position, a new mail with every value empty.
// A reply's recipient keeps its display name ("Jane Doe <jane@x>"); a mail
// reply gets In-Reply-To and References, and with ReplyAll a Cc of the
// answered To and Cc less the user's address and the recipient's. Every
// message gets From and Organization from the identity.
[[nodiscard]] TReplyDraft StartMessage(TReplyKind kind, std::string_view workDir, const TGroup* area,
                                       std::optional<std::size_t> position, const TStartOptions& options = {});

// The subject of a reply to `answered`: empty stays empty, a subject that
// begins with "Re:" (exactly so) stays as it is, any other gets "Re: ".
[[nodiscard]] std::string ReplySubject(std::string_view answered);

// The address in a From or Reply-To value: with a "<", the text from after
// the first "<" up to the last ">" (empty when there is no ">" after it);
// without one, the whole value. A trailing line feed is removed first.
// A list of mailboxes ("a <x>, b <y>") gives all their addresses ("x, y"),
// the mailboxes as Mailboxes finds them.
[[nodiscard]] std::string ExtractAddress(std::string_view value);

// The References value of a reply: the answered References, a blank and the
// answered Message-ID (so it begins with a blank when there were no
// References), or empty without a Message-ID. When "References: " and the
// value would pass kMaxHeaderLine bytes, message IDs are dropped from the
// second one on, keeping the first and the last three.
[[nodiscard]] std::string ReplyReferences(std::string_view references, std::string_view messageId);

}  // namespace tolvane
