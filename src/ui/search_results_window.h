// SPDX-License-Identifier: GPL-3.0-or-later
// The results of Search All Areas: one line for each article found (its
// area, author, line count and subject), with Read, Post, Mail, Save and
// Close working on the selected lines as in a group window.
#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "store/group.h"
#include "ui/child_window.h"
#include "ui/column_list_model.h"

namespace tolvane {

class TTypeAheadList;

// An article found: its area and its position there.
struct TSearchHit {
  TGroup* Area = nullptr;
  std::size_t Position = 0;
};

// The results' lines.
class TSearchHitsModel : public TColumnListModel {
  Q_OBJECT

 public:
  TSearchHitsModel(const std::vector<TSearchHit>& hits, QObject* parent);

 protected:
  [[nodiscard]] std::size_t LineCount() const override;
  [[nodiscard]] QStringList Columns(std::size_t row) const override;
  [[nodiscard]] QString ToolTip(std::size_t row) const override;
  [[nodiscard]] QString Spoken(std::size_t row) const override;

 private:
  const std::vector<TSearchHit>& Hits_;
};

class TSearchResultsWindow : public TChildWindow {
  Q_OBJECT

 public:
  // The hits, area by area in list order; the window holds their areas'
  // indexes while it is open. `title` names what was looked for.
  TSearchResultsWindow(TWindowHost& host, const QString& title, std::vector<TSearchHit> hits);
  ~TSearchResultsWindow() override;

  void Read();
  void Post();
  void Mail();
  void Save();

  [[nodiscard]] TTypeAheadList* List() const { return List_; }
  [[nodiscard]] const std::vector<TSearchHit>& Hits() const { return Hits_; }
  // The selected lines' hits, top to bottom.
  [[nodiscard]] std::vector<TSearchHit> SelectedHits() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The selected hits grouped by area, each area's positions in line
  // order, the areas in the order of their first line.
  [[nodiscard]] std::vector<std::pair<TGroup*, std::vector<std::size_t>>> SelectedByArea() const;
  // As a group window asks: the topmost selected hit on Yes; false when
  // the user backs out.
  [[nodiscard]] bool AskToAnswer(const char* question, std::optional<TSearchHit>& answered) const;

  std::vector<TSearchHit> Hits_;
  std::vector<std::unique_ptr<TAreaUse>> Uses_;
  TTypeAheadList* List_ = nullptr;
  TSearchHitsModel* Model_ = nullptr;
  QPushButton* Read_ = nullptr;
  QPushButton* Post_ = nullptr;
  QPushButton* Mail_ = nullptr;
  QPushButton* Save_ = nullptr;
  QPushButton* Close_ = nullptr;
};

}  // namespace tolvane
