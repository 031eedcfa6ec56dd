// SPDX-License-Identifier: GPL-3.0-or-later
// What a child window asks of the place that holds it: the run's context,
// room for a new child window, an area's group window, saving articles to
// a folder, and the text to find. The client implements it; the windows know only this.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "store/read/area_marks.h"

namespace tolvane {

struct TAppContext;
class TGroup;
class TChildWindow;

class TWindowHost {
 public:
  [[nodiscard]] virtual TAppContext& Context() const = 0;

  // Shows a new child window and takes it over.
  virtual void AddChild(TChildWindow* window) = 0;

  // Brings the area's open group window to the front, or opens one.
  virtual void ShowArea(TGroup& area) = 0;

  // Runs the "Save To Folder" dialog. True with the chosen path in `path`;
  // false when the user cancelled or the dialog failed (which it reports).
  [[nodiscard]] virtual bool ChooseSaveFolder(std::string& path) = 0;

  // Asks for the folder, then appends the articles at `positions` of `area`
  // to it in that order. The first that fails is told, with the folder;
  // the ones saved before keep their marks and the rest are not tried.
  virtual void SaveArticles(TGroup& area, const std::vector<std::size_t>& positions) = 0;

  // The text Find looks for, in `text`: asked for in the Find dialog, which
  // shows the last one; with `again`, the last one, asked for only while
  // there is none. False when the user cancels or gives no text.
  [[nodiscard]] virtual bool FindText(bool again, std::string& text) = 0;

  // Read marks changed: the lists draw their lines and counts again.
  virtual void ReadMarksChanged() {}
  // `area` was read, or its window opened, and its unread articles counted:
  // its line in the packet window shows the number, nothing else changes.
  virtual void AreaCounted(const TGroup& /*area*/, TUnreadCount /*counted*/) {}
  // Mark Area Read: every article of `area` is marked read off the GUI
  // thread (the area read first when it is not), the windows usable
  // meanwhile; the lists take the marks, and a problem is told, once done.
  virtual void MarkAreaRead(TGroup& /*area*/) {}
  // `area` has no unread article left: the next area of its packet that
  // has one is opened at its first unread article (in an article window
  // with `read`, else selected in its group window), and the status line
  // says so; or it says that none is left.
  virtual void ReadOnInNextArea(TGroup& /*area*/, bool /*read*/) {}
  // Whether `area` is being indexed on a worker now: nothing on the GUI
  // thread may look at its index until that is done.
  [[nodiscard]] virtual bool Indexing(const TGroup& /*area*/) const { return false; }
  // Opens the article with Message-ID `id` (brackets included) in an
  // article window when an area of an open window (a packet's, a
  // folder's), read and not being indexed, holds it; false when none does.
  virtual bool OpenArticleById(const std::string& /*id*/) { return false; }
  // A short message in the frame's status line.
  virtual void ShowStatus(const std::string& /*text*/) {}

 protected:
  ~TWindowHost() = default;
};

}  // namespace tolvane
