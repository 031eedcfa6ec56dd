// Header values of an answered article and the helpers that finish them.
#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// The header values of an answered article, each the text after its header
// name up to and including the line end; a folded header is unfolded into
// one value.
struct TSuppInfo {
  std::string Subject;
  std::string From;
  std::string Newsgroups;
  std::string FollowupTo;
  std::string MessageID;
  std::string References;
  std::string ReplyTo;
};

// Removes one trailing line feed; returns the same string.
std::string& ChopNewline(std::string& text);

// The address in a From or Reply-To value: with a "<", the text from after
// the first "<" up to the last ">" (empty when there is no ">" after it);
// without one, the whole value. A trailing line feed is removed first.
[[nodiscard]] std::string ExtractAddress(std::string_view value);

}  // namespace tolvane
