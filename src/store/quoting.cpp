// Quoting an answered article: its header values for the reply, and its
// body under an attribution line in the edit file.
#include "store/quoting.h"

#include <array>
#include <new>
#include <utility>

#include "common/file_io.h"
#include "store/extraction.h"
#include "store/group.h"
#include "store/line_reader.h"
#include "store/message_lines.h"

namespace tolvane {
namespace {

using THeaderFields = std::array<std::pair<std::string_view, std::string*>, 7>;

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

// Every remaining line of the message after `prefix`; a long line comes in
// pieces and gets the prefix once.
void WriteQuotedBody(TMessageLines& lines, std::string_view prefix, TFileWriter& edit) {
  std::string_view line;
  while (lines.Next(line)) {
    if (lines.LineStart()) edit.Write(prefix);
    edit.Write(line);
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
      return TProblem{TProblemKind::NotFound, FileName, 0, "The answered article is not in the area's index"};
    }
    const TArticle& article = Articles.At(position);
    TLineReader message;
    if (TResult opened = OpenArticle(*this, article, message); opened.Failed()) return opened;
    TFileWriter edit;
    if (TResult created = edit.Create(editPath); created.Failed()) return created;

    TMessageLines lines(message, Format, article);
    if (ReadHeaders(lines, info)) {
      edit.Write(ChopNewline(info.From));
      edit.Write(" writes:\n");
      WriteQuotedBody(lines, prefix, edit);
    }
    if (message.Error().Failed()) {
      [[maybe_unused]] const TResult closed = edit.Finish();
      return message.Error();
    }
    return edit.Finish();
  } catch (const std::bad_alloc&) {
    // Memory ran out (a long header value, a line piece): told, not ended on.
    return TProblem{TProblemKind::OutOfMemory, FileName, 0, "Not enough memory to quote the article"};
  }
}

}  // namespace tolvane
