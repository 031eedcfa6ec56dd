// The client area of the main frame: it holds every packet, group and
// article window, carries the program's own menu commands, and saves
// articles to a folder for both reading windows.
#pragma once

#include <QMdiArea>
#include <cstddef>
#include <string>
#include <vector>

#include "ui/app_context.h"
#include "ui/command_target.h"

namespace tolvane {

struct TAreasFile;
struct TGroup;
class TChildWindow;

class TKESPClient : public QMdiArea, public TCommandTarget {
  Q_OBJECT

 public:
  TKESPClient(TAppContext& context, QWidget* parent);

  [[nodiscard]] TAppContext& Context() const { return Context_; }

  // Shows a new child window: maximized when the active child window is
  // maximized, otherwise at the client's default size and place.
  void AddChild(TChildWindow* window);

  // Shows the packet's notice beside its packet window, when it has one.
  void ShowNotice(const TAreasFile& packet, TChildWindow& packetWindow);

  // Brings the area's open group window to the front, or opens one.
  void ShowArea(TGroup& area);

  // Runs the "Save To Folder" dialog. True with the chosen path in `path`;
  // false when the user cancelled or the dialog failed (which it reports).
  [[nodiscard]] bool ChooseSaveFolder(std::string& path);

  // Save in a group or article window: asks for the folder, then appends
  // the articles at `positions` of `area` to it in that order. The first
  // that fails is told, with the folder; the ones saved before keep their
  // marks and the rest are not tried.
  void SaveArticles(TGroup& area, const std::vector<std::size_t>& positions);

  [[nodiscard]] bool HandlesCommand(int command) const override;
  void DoCommand(int command) override;

  // The menu commands this window handles.
  void CmOpenAreas();
  void CmOpenFolder();
  void CmPreferences();
  void CmSaveSettings();
  void CmHelpContents();
  void CmHelpUsing();
  void CmAbout();
  // Lines minimized child windows up along the bottom edge, left to right.
  void ArrangeIcons();

 private:
  // Runs an open or save dialog; an error is reported as the old dialogs
  // reported theirs. Empty when no file was chosen.
  [[nodiscard]] std::string ChooseFile(const struct TFileRequest& request);

  TAppContext& Context_;
};

}  // namespace tolvane
