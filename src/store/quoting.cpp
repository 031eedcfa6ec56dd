// SPDX-License-Identifier: GPL-3.0-or-later
// Quoting an answered article: its header values for the reply, and its
// body under an attribution line in the edit file.
#include "store/quoting.h"

#include <array>
#include <new>
#include <utility>

#include "common/file_io.h"
#include "store/extraction.h"
#include "store/group.h"
#include "store/index/indexed_file.h"
#include "store/index/line_reader.h"
#include "store/index/message_lines.h"
#include "store/text/encoded_words.h"
#include "store/text/mime/article_text.h"

namespace tolvane {
namespace {

using THeaderFields = std::array<std::pair<std::string_view, std::string*>, 9>;

// The headers a reply takes its values from, with where each value goes.
THeaderFields ReplyFields(TSuppInfo& info) {
  return {{
      {"Subject: ", &info.Subject},
      {"From: ", &info.From},
      {"Newsgroups: ", &info.Newsgroups},
      {"Followup-To: ", &info.FollowupTo},
      {"Message-ID: ", &info.MessageID},
      {"References: ", &info.References},
      {"Reply-To: ", &info.ReplyTo},
      {"To: ", &info.To},
      {"Cc: ", &info.Cc},
  }};
}

// Takes the value of a header line that is one of `fields`; the value it
// went to, or nothing for any other line.
std::string* TakeValue(const THeaderFields& fields, std::string_view line) {
  for (const auto& [name, value] : fields) {
    if (line.starts_with(name)) {
      value->assign(line.substr(name.size()));
      return value;
    }
  }
  return nullptr;
}

// Reads the header lines into `info`, a folded header unfolded into one
// value, up to the empty line that ends them. False when the message ends
// before that line: it has no body.
bool ReadHeaders(TMessageLines& lines, TSuppInfo& info) {
  const THeaderFields fields = ReplyFields(info);
  std::string* unfolding = nullptr;  // the value whose header may continue
  std::string_view line;
  while (lines.Next(line)) {
    if (!lines.LineStart()) {
      // The rest of a long line belongs to the value it began, if any.
      if (unfolding) *unfolding += line;
      continue;
    }
    if (unfolding && (line[0] == ' ' || line[0] == '\t')) {
      ChopNewline(*unfolding) += line;
      continue;
    }
    if (line[0] == '\n') return true;
    unfolding = TakeValue(fields, line);
  }
  return false;
}

// Every line of `text` after `prefix`; a last line without a line feed
// stays without one.
void WriteQuoted(std::string_view text, std::string_view prefix, TFileWriter& edit) {
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed + 1;
    edit.Write(prefix);
    edit.Write(text.substr(0, end));
    text.remove_prefix(end);
  }
}

}  // namespace

std::string& ChopNewline(std::string& text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TResult TGroup::QuoteArticle(const std::string& editPath, std::size_t position, std::string_view prefix,
                             TSuppInfo& info) const {
  try {
    if (position >= Articles.Count()) {
      return MakeProblem(TProblemKind::NotFound, FileName, 0,
                         TOLVANE_PROBLEM_TEXT("Problem", "The answered article is not in the area's index"));
    }
    const TArticle& article = Articles.At(position);
    TLineReader message;
    if (TResult opened = OpenArticle(*this, article, message); opened.Failed()) return opened;
    TFileWriter edit;
    if (TResult created = edit.Create(editPath); created.Failed()) return created;

    TMessageLines lines(message, Format, article);
    if (!lines.StartsWhereIndexed()) {
      [[maybe_unused]] const TResult closed = edit.Finish();
      if (message.Error().Failed()) return message.Error();
      return MakeProblem(TProblemKind::Refused, FileName, 0, kMessageFileChanged);
    }
    if (ReadHeaders(lines, info)) {
      // The quote is the article's text as the reader shows it: its text
      // parts decoded, no attachment, at most 8 MB; the author named as a
      // reader reads it.
      const TResultOf<TArticleText> text = ReadArticleText(*this, article);
      if (text.Failed()) {
        [[maybe_unused]] const TResult closed = edit.Finish();
        return text.Problem();
      }
      ChopNewline(info.From);
      // As the list shows it, so the edit file is UTF-8 throughout.
      edit.Write(DecodeHeaderValue(info.From));
      edit.Write(" writes:\n");
      WriteQuoted(text.Value().Quote, prefix, edit);
    }
    if (message.Error().Failed()) {
      [[maybe_unused]] const TResult closed = edit.Finish();
      return message.Error();
    }
    return edit.Finish();
  } catch (const std::bad_alloc&) {
    // Memory ran out (a long header value, a line piece): told, not ended on.
    return MakeProblem(TProblemKind::OutOfMemory, FileName, 0,
                       TOLVANE_PROBLEM_TEXT("Problem", "Not enough memory to quote the article"));
  }
}

}  // namespace tolvane
