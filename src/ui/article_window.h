// The article window: the articles of one selection made in a group
// window, shown one at a time, with Prev, Next, Save, PRep, MRep and Close.
#pragma once

#include <cstddef>
#include <vector>

#include "ui/child_window.h"

class QPlainTextEdit;

namespace tolvane {

struct TGroup;

class TArticleWindow : public TChildWindow {
  Q_OBJECT

 public:
  // `selection`: positions in the area's article index, ascending, at least
  // one; the window keeps its own copy. The area outlives the window.
  TArticleWindow(TKESPClient& client, TGroup& area, std::vector<std::size_t> selection);
};

}  // namespace tolvane
