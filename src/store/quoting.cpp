// Quoting an answered article: its header values for the reply, and its
// body under an attribution line in the edit file.
#include "store/quoting.h"

#include <array>
#include <utility>

#include "common/file_io.h"
#include "store/group.h"
#include "store/line_reader.h"
#include "store/message_lines.h"

namespace tolvane {

std::string& ChopNewline(std::string& text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TResult TGroup::QuoteArticle(const std::string& editPath, TLineReader& message,
                              std::string_view prefix, TSuppInfo& info) const {
  TFileWriter edit;
  if (TResult created = edit.Create(editPath); created.Failed()) return created;

  const std::array<std::pair<std::string_view, std::string*>, 7> fields{{
      {"Subject: ", &info.Subject},
      {"From: ", &info.From},
      {"Newsgroups: ", &info.Newsgroups},
      {"Followup-To: ", &info.FollowupTo},
      {"Message-ID: ", &info.MessageID},
      {"References: ", &info.References},
      {"Reply-To: ", &info.ReplyTo},
  }};

  TMessageLines lines(message, Format);
  bool inHeaders = true;
  std::string* unfolding = nullptr;  // the value whose header may continue
  std::string_view line;
  while (lines.Next(line)) {
    if (!inHeaders) {
      edit.Write(prefix);
      edit.Write(line);
      continue;
    }
    if (unfolding && (line[0] == ' ' || line[0] == '\t')) {
      ChopNewline(*unfolding) += line;
      continue;
    }
    unfolding = nullptr;
    if (line[0] == '\n') {
      inHeaders = false;
      edit.Write(ChopNewline(info.From));
      edit.Write(" writes:\n");
      continue;
    }
    for (const auto& [name, value] : fields) {
      if (line.starts_with(name)) {
        value->assign(line.substr(name.size()));
        unfolding = value;
        break;
      }
    }
  }
  if (message.Error().Failed()) {
    [[maybe_unused]] const TResult closed = edit.Finish();
    return message.Error();
  }
  return edit.Finish();
}

}  // namespace tolvane
