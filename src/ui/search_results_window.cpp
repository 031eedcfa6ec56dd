// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/search_results_window.h"

#include <QResizeEvent>
#include <algorithm>
#include <set>

#include "platform/prompter.h"
#include "reply/reply_info.h"
#include "store/index/encoding.h"
#include "ui/app_context.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/msg_edit_dialog.h"
#include "ui/qt_strings.h"
#include "ui/tab_stop_delegate.h"
#include "ui/type_ahead_list.h"

namespace tolvane {

// Turns a fixed list of hits into table rows and lets the user act on the selected ones. The
// window owns the hits and the model only refers to them, so a row number is also an index into
// that vector. Row texts are read from the area's articles on demand, which is why the window
// holds one use of each distinct area while it is open. Read and Save work on the selection
// grouped by area, while Post and Mail take its topmost hit.
TSearchHitsModel::TSearchHitsModel(const std::vector<TSearchHit>& hits, QObject* parent)
    : TColumnListModel(parent), Hits_(hits) {}

std::size_t TSearchHitsModel::LineCount() const { return Hits_.size(); }

QStringList TSearchHitsModel::Columns(std::size_t row) const {
  const TSearchHit& hit = Hits_[row];
  const TArticleColumns columns = ArticleColumns(hit.Area->Articles.At(hit.Position));
  return {ToQString(hit.Area->Name), ToQString(columns.Author), ToQString(columns.Lines), ToQString(columns.Subject)};
}

QString TSearchHitsModel::ToolTip(std::size_t row) const {
  const TSearchHit& hit = Hits_[row];
  const TArticleColumns columns = ArticleColumns(hit.Area->Articles.At(hit.Position));
  // The texts stand here uncut, since the delegate shows this tip only when the row itself is cut.
  return ToQString(hit.Area->Name) + '\n' + ToQString(columns.Author) + '\n' + ToQString(columns.Subject);
}

QString TSearchHitsModel::Spoken(std::size_t row) const {
  const TSearchHit& hit = Hits_[row];
  const TArticleColumns columns = ArticleColumns(hit.Area->Articles.At(hit.Position));
  // One arg() call with three texts fills all the markers in a single pass, so a "%2" inside an
  // area name is not taken for a marker, as it would be with chained calls.
  return tr("In %1, from %2, %3")
      .arg(ToQString(hit.Area->Name), ToQString(columns.Author).trimmed(), ToQString(columns.Subject).trimmed());
}

TSearchResultsWindow::TSearchResultsWindow(TWindowHost& host, const QString& title, std::vector<TSearchHit> hits)
    : TChildWindow(host), Hits_(std::move(hits)) {
  setWindowTitle(title);
  std::set<TGroup*> areas;
  // The parameter has been moved from by now, so the loop reads the member. insert() reports true
  // only for an area not met before: hits in A, A, B make two uses.
  for (const TSearchHit& hit : Hits_) {
    if (areas.insert(hit.Area).second) Uses_.push_back(std::make_unique<TAreaUse>(*hit.Area));
  }
  List_ = new TTypeAheadList(this);
  List_->setProperty(kControlIdProperty, kIdResultsList);
  List_->setAccessibleName(tr("Articles found"));
  List_->setAccessibleDescription(tr("The articles found: area, author, lines and subject"));
  // The model keeps a reference to Hits_ and is a child of the list, so it goes when the list
  // does.
  Model_ = new TSearchHitsModel(Hits_, List_);
  List_->setModel(Model_);
  // The area, then author, lines and subject at their stops.
  List_->setItemDelegate(new TTabStopDelegate({80, 160, 190}, List_));
  List_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  List_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Read_ = AddButton(kIdResultsRead, "&Read", /*isDefault=*/true);
  Post_ = AddButton(kIdResultsPost, "&Post");
  Mail_ = AddButton(kIdResultsMail, "&Mail");
  Save_ = AddButton(kIdResultsSave, "&Save");
  Close_ = AddButton(kIdResultsClose, "&Close");
  SetTabChain({List_, Read_, Post_, Mail_, Save_, Close_});
  connect(Read_, &QPushButton::clicked, this, &TSearchResultsWindow::Read);
  connect(Post_, &QPushButton::clicked, this, &TSearchResultsWindow::Post);
  connect(Mail_, &QPushButton::clicked, this, &TSearchResultsWindow::Mail);
  connect(Save_, &QPushButton::clicked, this, &TSearchResultsWindow::Save);
  connect(Close_, &QPushButton::clicked, this, &TSearchResultsWindow::CloseWindow);
  connect(List_, &QAbstractItemView::doubleClicked, this, &TSearchResultsWindow::Read);
  // Setting the current line also selects it, so the buttons have a hit to work on at once.
  if (!Hits_.empty()) List_->setCurrentIndex(Model_->index(0));
}

// Members are destroyed before QObject deletes the child widgets. Left to that, the list and its
// model would outlive Hits_ and Uses_, which the model reads through.
TSearchResultsWindow::~TSearchResultsWindow() {
  // The list goes before the areas' indexes are let go.
  delete List_;
}

std::vector<TSearchHit> TSearchResultsWindow::SelectedHits() const {
  std::vector<int> rows;
  for (const QItemSelectionRange& range : List_->selectionModel()->selection()) {
    for (int row = std::max(range.top(), 0); row <= range.bottom(); ++row) {
      if (static_cast<std::size_t>(row) < Hits_.size()) rows.push_back(row);
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<TSearchHit> hits;
  for (const int row : rows) hits.push_back(Hits_[static_cast<std::size_t>(row)]);
  return hits;
}

std::vector<std::pair<TGroup*, std::vector<std::size_t>>> TSearchResultsWindow::SelectedByArea() const {
  std::vector<std::pair<TGroup*, std::vector<std::size_t>>> byArea;
  for (const TSearchHit& hit : SelectedHits()) {
    // A linear search keeps the areas in the order they first appear, where a map would sort them
    // by address. Hits A4, B1, A7 become A with 4 and 7, then B with 1.
    auto area = std::find_if(byArea.begin(), byArea.end(), [&](const auto& entry) { return entry.first == hit.Area; });
    if (area == byArea.end()) area = byArea.insert(byArea.end(), {hit.Area, {}});
    area->second.push_back(hit.Position);
  }
  return byArea;
}

bool TSearchResultsWindow::AskToAnswer(const char* question, std::optional<TSearchHit>& answered) const {
  answered.reset();
  const std::vector<TSearchHit> selected = SelectedHits();
  // With nothing selected there is nothing to ask: the caller goes on with no answered hit, just
  // as after No.
  if (selected.empty()) return true;
  const TAnswer answer =
      Host().Context().Prompter.Show({question, selected.front().Area->Name, TIcon::None, TButtons::YesNo});
  if (answer == TAnswer::Cancel) return false;
  if (answer == TAnswer::Yes) answered = selected.front();
  return true;
}

void TSearchResultsWindow::Read() {
  // One article window for each area of the selection.
  for (auto& [area, positions] : SelectedByArea()) {
    // The grouping is made once before the loop, so a new window cannot disturb it, and its
    // positions can be moved out.
    Host().AddChild(new TArticleWindow(Host(), *area, std::move(positions)));
  }
}

void TSearchResultsWindow::Post() {
  // As in a group window: a follow-up goes to the topmost hit's area, and
  // only a news area takes one; No makes a new article there.
  const std::vector<TSearchHit> selected = SelectedHits();
  // Tested before the question, so the user is not asked about a reply that could not be posted.
  if (selected.empty() || !IsNewsEncoding(selected.front().Area->Format)) return;
  std::optional<TSearchHit> answered;
  if (!AskToAnswer("Post reply to first selected message?", answered)) return;
  RunMessageDialog(Host().Context(), this, TReplyKind::News, selected.front().Area,
                   answered ? std::optional<std::size_t>(answered->Position) : std::nullopt);
}

void TSearchResultsWindow::Mail() {
  std::optional<TSearchHit> answered;
  if (!AskToAnswer("Mail reply to first selected message?", answered)) return;
  // Unlike Post, a mail that answers nothing carries no area either. This also covers an empty
  // selection, which opens the dialog without a question.
  RunMessageDialog(Host().Context(), this, TReplyKind::Mail, answered ? answered->Area : nullptr,
                   answered ? std::optional<std::size_t>(answered->Position) : std::nullopt);
}

void TSearchResultsWindow::Save() {
  for (const auto& [area, positions] : SelectedByArea()) Host().SaveArticles(*area, positions);
}

void TSearchResultsWindow::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  // Leaves 10 pixels at the left, top and right and 50 below for the buttons: in a window 300 high
  // the list runs from 10 to 250.
  List_->setGeometry(10, 10, width() - 20, height() - 60);
  PlaceButtonRow({Read_, Post_, Mail_, Save_, Close_});
}

}  // namespace tolvane
