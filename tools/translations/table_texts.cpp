// SPDX-License-Identifier: GPL-3.0-or-later
// tolvane-table-texts: prints the texts of the menu and dialog tables as a
// C++ file of QT_TRANSLATE_NOOP entries, for lupdate to read beside the
// sources (scripts/update-translations.sh): lupdate finds only texts marked
// at their place, and the tables hold theirs as plain constants. A menu
// item's key, after its tab, is not translated.
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "ui/resources.h"
#include "ui/translations.h"

namespace {

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n') {
      quoted += "\\n";
      continue;
    }
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

int main() {
  using tolvane::kDialogContext;
  using tolvane::kMenuContext;
  std::set<std::pair<std::string, std::string>> texts;
  for (const tolvane::TMenuPopup& popup : tolvane::kKespMenu) {
    texts.emplace(kMenuContext, popup.Text);
    for (const tolvane::TMenuItem& item : popup.Items) {
      if (!item.IsSeparator()) texts.emplace(kMenuContext, item.Text.substr(0, item.Text.find('\t')));
    }
  }
  for (const tolvane::TDialogTemplate* dialog : tolvane::kDialogTemplates) {
    texts.emplace(kDialogContext, dialog->Caption);
    for (const tolvane::TControlTemplate& control : dialog->Controls) {
      if (control.Kind != tolvane::TControlKind::Edit && !control.Text.empty()) {
        texts.emplace(kDialogContext, control.Text);
      }
    }
  }
  std::printf("// Written by tolvane-table-texts for lupdate; not compiled.\n");
  for (const auto& [context, text] : texts) {
    std::printf("QT_TRANSLATE_NOOP(%s, %s)\n", Quoted(context).c_str(), Quoted(text).c_str());
  }
  return 0;
}
