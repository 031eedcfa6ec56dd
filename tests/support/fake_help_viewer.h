// SPDX-License-Identifier: GPL-3.0-or-later
// A help viewer for tests that shows nothing and records every call.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/help_viewer.h"

namespace tolvane::test {

// Records the help calls instead of showing anything.
class TFakeHelpViewer : public THelpViewer {
 public:
  enum class TKind { Contents, HelpOnHelp, Close };

  // One call: which operation, for which help file.
  struct TCall {
    TKind Kind;
    std::string HelpFile;
    bool operator==(const TCall&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const TCall& call) {
      const char* kinds[] = {"ShowContents", "ShowHelpOnHelp", "Close"};
      return out << kinds[static_cast<int>(call.Kind)] << "(\"" << call.HelpFile << "\")";
    }
  };

  void ShowContents(const std::string& helpFile) override { Calls.push_back({TKind::Contents, helpFile}); }
  void ShowHelpOnHelp(const std::string& helpFile) override { Calls.push_back({TKind::HelpOnHelp, helpFile}); }
  void Close(const std::string& helpFile) override { Calls.push_back({TKind::Close, helpFile}); }

  std::vector<TCall> Calls;  // every call, in order
};

}  // namespace tolvane::test
