// The message being composed: its header values and the two temporary files
// (header and body) that the user completes with the external editor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/problem.h"

namespace tolvane {

struct Settings;
struct TGroup;
class TLauncher;

// The longest header line (without its line end) a References value may make;
// longer ones are trimmed as Usenet articles trim them.
inline constexpr std::size_t kMaxHeaderLine = 998;

class TReplyInfo {
 public:
  static constexpr int Mail = 0;
  static constexpr int News = 1;

  // A new mail: every header value empty, no file written.
  TReplyInfo(int kind, std::string_view workDir);
  // A new news article to `groups` (the area's name); no file written.
  TReplyInfo(int kind, std::string_view workDir, std::string_view groups);
  // A reply by mail (kind 0) or a news follow-up (kind 1) to the article at
  // `position` of the area's article index: writes the edit file with the
  // quoted article and takes subject, recipient, groups and references from
  // its header. When the article cannot be quoted, Problem says why and the
  // values fall back to those of an article without header lines.
  TReplyInfo(int kind, std::string_view workDir, const TGroup& area, std::size_t position);

  // Deletes the edit file, then the header file; missing ones are fine.
  ~TReplyInfo();
  TReplyInfo(const TReplyInfo&) = delete;
  TReplyInfo& operator=(const TReplyInfo&) = delete;

  // Creates the header file anew: "To:" and "Subject:" lines for mail;
  // "Newsgroups:", "Subject:" and, when References is not empty,
  // "References:" lines for news. No blank line follows them.
  [[nodiscard]] TOutcome WriteHeaderFile() const;

  // Starts the editor setting's words with `path` as the last argument,
  // without waiting. An empty editor setting or a program that cannot be
  // started is a problem to tell the user.
  [[nodiscard]] TOutcome RunEditor(const std::string& path, const Settings& settings,
                                   TLauncher& launcher) const;

  int Kind = Mail;
  std::string Subject;
  std::string To;
  std::string Groups;
  std::string References;
  std::string HeaderFile;
  std::string EditFile;
  // Why the reply constructor could not quote the answered article, if so.
  TOutcome Problem;
};

// The subject of a reply to `answered`: empty stays empty, a subject that
// begins with "Re:" (exactly so) stays as it is, any other gets "Re: ".
[[nodiscard]] std::string ReplySubject(std::string_view answered);

// The References value of a reply: the answered References, a blank and the
// answered Message-ID (so it begins with a blank when there were no
// References), or empty without a Message-ID. When "References: " and the
// value would pass kMaxHeaderLine bytes, message IDs are dropped from the
// second one on, keeping the first and the last three.
[[nodiscard]] std::string ReplyReferences(std::string_view references, std::string_view messageId);

// The editor's argument vector for `path`: the words of the editor setting,
// then the path as one argument.
[[nodiscard]] std::vector<std::string> EditorArguments(const Settings& settings,
                                                       const std::string& path);

// The editor command as one line of text ("Editor path"), for messages.
[[nodiscard]] std::string EditorCommandText(const Settings& settings, std::string_view path);

}  // namespace tolvane
