// SPDX-License-Identifier: GPL-3.0-or-later
// Header values of an answered article, and cutting their line feed.
#pragma once

#include <string>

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
  // The recipients of the answered article, for a reply to all of them.
  std::string To;
  std::string Cc;
};

// Removes one trailing line feed; returns the same string.
std::string& ChopNewline(std::string& text);

}  // namespace tolvane
