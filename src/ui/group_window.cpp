// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/group_window.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <algorithm>
#include <memory>

#include "platform/prompter.h"
#include "reply/reply_info.h"
#include "store/index/encoding.h"
#include "store/list_search.h"
#include "store/read/area_marks.h"
#include "ui/app_context.h"
#include "ui/article_list_model.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/msg_edit_dialog.h"
#include "ui/qt_strings.h"
#include "ui/tab_stop_delegate.h"
#include "ui/translations.h"
#include "ui/type_ahead_list.h"
#include "ui/wait_cursor.h"

#include <QKeyEvent>

#include "app/settings.h"
#include "common/ascii_text.h"

namespace tolvane {

// Lists an area's articles and acts on the selected ones by buttons, keys and menu commands. Two
// numberings run through the code: a line of the list, and an article's position in the area. They
// are the same while Rows_ is empty; a threaded, sorted or filtered list keeps a tree in Rows_
// that maps one to the other. ChooseList builds that tree, and RowsChanged hands it to the model
// and puts the selection back. Whatever alters Rows_ must call ShownLines first and RowsChanged
// after. SetupWindow has to run before the window is used, since it takes hold of the area's
// index.
TGroupWindow::TGroupWindow(TWindowHost& host, TGroup& area, std::optional<TUnreadCount> counted)
    : TChildWindow(host), Area_(area), Counted_(counted) {
  setWindowTitle(ToQString(Area_.Name));
  List_ = new TTypeAheadList(this);
  // FindControl looks for this property, so the list can be found by its id like a control built
  // from a template.
  List_->setProperty(kControlIdProperty, kIdGroupList);
  List_->setAccessibleName(tr("Articles"));
  List_->setAccessibleDescription(tr("The area's articles: author, lines and subject"));
  Model_ = new TArticleListModel(Area_, host.Context().ReadMarks, List_);
  List_->setModel(Model_);
  // LinePositions_ is read at each call, so typing searches the lines in the order RowsChanged
  // last gave them; it is empty for the plain list.
  List_->SetFinder([this](std::size_t start, std::string_view typed) {
    return FindTypedArticle(Area_.Articles, start, typed, LinePositions_);
  });
  // The mark, then author and lines at their stops; the subject goes to the
  // next default tab position after the line count.
  List_->setItemDelegate(new TTabStopDelegate({10, 100, 30}, List_));
  // A subject that does not fit ends in an ellipsis at the list's edge,
  // with the whole line as its tooltip, rather than past a scroll bar.
  List_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  List_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Read_ = AddButton(kIdGroupRead, tr("&Read"), /*isDefault=*/true);
  Post_ = AddButton(kIdGroupPost, tr("&Post"));
  Mail_ = AddButton(kIdGroupMail, tr("&Mail"));
  ReplyAll_ = AddButton(kIdGroupReplyAll, tr("Reply &All"));
  Save_ = AddButton(kIdGroupSave, tr("&Save"));
  Close_ = AddButton(kIdGroupClose, tr("&Close"));
  // Post only where it can do something: in a news area.
  Post_->setEnabled(IsNewsEncoding(Area_.Format));
  // Tab follows the buttons from left to right.
  SetTabChain({List_, Read_, Post_, Mail_, ReplyAll_, Save_, Close_});
  connect(Read_, &QPushButton::clicked, this, &TGroupWindow::Read);
  connect(Post_, &QPushButton::clicked, this, &TGroupWindow::Post);
  connect(Mail_, &QPushButton::clicked, this, &TGroupWindow::Mail);
  connect(ReplyAll_, &QPushButton::clicked, this, &TGroupWindow::ReplyAll);
  AddReplyAllKey(*ReplyAll_);
  connect(Save_, &QPushButton::clicked, this, &TGroupWindow::Save);
  connect(Close_, &QPushButton::clicked, this, &TGroupWindow::CloseWindow);
  connect(List_, &QAbstractItemView::doubleClicked, this, &TGroupWindow::Read);
}

// Left to QWidget, the list would be deleted only after this class's own members, Use_ and Rows_
// among them, had been destroyed. The model is a child of the list and goes with it.
TGroupWindow::~TGroupWindow() {
  // The list goes before the window lets the area's index go.
  delete List_;
}

void TGroupWindow::SetupWindow() {
  // The list shows the area as it was read; nothing reads it again while
  // this window is open.
  Use_.emplace(Area_);
  View_.emplace(Area_, *this);
  ChooseList(DefaultChoice(Host().Context().Config));
  // The read articles here keep their marks for another while, and the
  // packet window shows the area's unread count.
  if (TReadState* marks = Host().Context().ReadMarks) {
    // A count handed to the constructor is passed on as it is, and SeeArea is then not called.
    Host().AreaCounted(Area_, Counted_ ? *Counted_ : SeeArea(Area_, *marks));
  }
  // The first line starts selected and current, so Enter reads it.
  if (Model_->rowCount() > 0) List_->setCurrentIndex(Model_->index(0));
  List_->setFocus();
}

// `loaded` must have failed, as its problem is read without a check. The general box is made first
// and replaced for the two kinds of problem that name the area's file instead.
void TGroupWindow::ReportLoadProblem(TPrompter& prompter, const TGroup& area, const TResult& loaded) {
  const TProblem& problem = loaded.Problem();
  TMessageBox box{ToStdString(ProblemText(problem)), area.Name, TIcon::Error, TButtons::Ok};
  if (problem.Kind == TProblemKind::BadFormat) {
    box = {ToStdString(Translated(TProblemText(kLineNotInFormat))) + "\n" + area.FileName, "Test", TIcon::Error,
           TButtons::Ok};
  } else if (problem.Kind == TProblemKind::CannotOpen) {
    box = {ToStdString(Translated(problem.Said())), area.FileName, TIcon::Error, TButtons::Ok};
  }
  prompter.Show(box);
}

// Takes an article's position, not a line. An article without a line in the present list is passed
// over.
void TGroupWindow::UpdateLine(std::size_t position) {
  if (position >= Area_.Articles.Count()) return;
  const std::optional<std::size_t> line = Rows_ ? Rows_->LineOf(position) : std::optional<std::size_t>(position);
  if (!line) return;
  const auto row = static_cast<int>(*line);
  Model_->RowChanged(row);
  // Deselecting through the selection model leaves the current line where it is, so the keyboard
  // goes on from there.
  List_->selectionModel()->select(Model_->index(row), QItemSelectionModel::Deselect);
}

std::vector<std::size_t> TGroupWindow::SelectedPositions() const {
  // By ranges, so a selection of a whole large area makes no index per line.
  std::vector<int> rows;
  std::vector<std::size_t> positions;
  for (const QItemSelectionRange& range : List_->selectionModel()->selection()) {
    // An empty range has -1 as its top and bottom, hence the lower bound.
    for (int row = std::max(range.top(), 0); row <= range.bottom(); ++row) {
      if (row < Model_->rowCount()) rows.push_back(row);
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (!Rows_) {
    positions.assign(rows.begin(), rows.end());
    return positions;
  }
  // In the list's order; a collapsed thread stands for all of it.
  for (const int row : rows) Rows_->AppendPositions(static_cast<std::size_t>(row), positions);
  return positions;
}

std::optional<std::size_t> TGroupWindow::FirstSelected() const {
  const std::vector<std::size_t> positions = SelectedPositions();
  if (positions.empty()) return std::nullopt;
  return positions.front();
}

// False means only that the user cancelled. True with `answered` empty stands for a new message,
// either because nothing was selected, in which case no question is asked, or because the answer
// was No. Post and Mail go on in both cases.
bool TGroupWindow::AskToAnswer(const QString& question, std::optional<std::size_t>& answered) const {
  answered.reset();
  const std::optional<std::size_t> first = FirstSelected();
  if (!first) return true;
  const TAnswer answer =
      Host().Context().Prompter.Show({ToStdString(question), Area_.Name, TIcon::None, TButtons::YesNo});
  if (answer == TAnswer::Cancel) return false;
  if (answer == TAnswer::Yes) answered = first;
  return true;
}

void TGroupWindow::Read() {
  std::vector<std::size_t> positions = SelectedPositions();
  if (positions.empty()) return;
  Host().AddChild(new TArticleWindow(Host(), Area_, std::move(positions)));
}

void TGroupWindow::Post() {
  if (!IsNewsEncoding(Area_.Format)) return;
  std::optional<std::size_t> answered;
  if (!AskToAnswer(tr("Post reply to first selected message?"), answered)) return;
  RunMessageDialog(Host().Context(), this, TReplyKind::News, &Area_, answered);
}

void TGroupWindow::Mail() {
  std::optional<std::size_t> answered;
  if (!AskToAnswer(tr("Mail reply to first selected message?"), answered)) return;
  // The area goes along only with an article to answer, whereas Post passes it either way.
  RunMessageDialog(Host().Context(), this, TReplyKind::Mail, answered ? &Area_ : nullptr, answered);
}

// Unlike Post and Mail this asks nothing, and without a selection it does nothing, since there is
// no new message to fall back on.
void TGroupWindow::ReplyAll() {
  const std::optional<std::size_t> answered = FirstSelected();
  if (!answered) return;
  RunMessageDialog(Host().Context(), this, TReplyKind::Mail, &Area_, answered, /*replyAll=*/true);
}

void TGroupWindow::Save() { Host().SaveArticles(Area_, SelectedPositions()); }

void TGroupWindow::Find(bool again) {
  std::string text;
  if (!Host().FindText(again, text)) return;
  FindArticle(text);
}

void TGroupWindow::FindArticle(const std::string& text) {
  const QModelIndex current = List_->currentIndex();
  std::optional<std::size_t> line;
  if (!Rows_) {
    const std::size_t start = current.isValid() ? static_cast<std::size_t>(current.row()) + 1 : 0;
    line = FindArticleContaining(Area_.Articles, start, text);
  } else {
    // Through the whole tree, hidden replies too; the thread it lands in opens.
    const std::vector<std::uint32_t> tree = Rows_->TreePositions();
    const std::size_t start =
        current.isValid() ? Rows_->TreeRow(static_cast<std::size_t>(current.row())) + std::size_t{1} : 0;
    if (const std::optional<std::size_t> found = FindArticleContaining(Area_.Articles, start, text, tree)) {
      // `found` counts rows of the tree, so it goes through `tree` to become a position. Revealing
      // may open a thread and shift the lines, which is why the line is taken from RevealLine's
      // result.
      line = RevealLine(tree[*found]);
    }
  }
  if (!line || *line >= static_cast<std::size_t>(Model_->rowCount())) {
    TellNotFound(text);
    return;
  }
  const QModelIndex found = Model_->index(static_cast<int>(*line));
  List_->selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect);
  List_->scrollTo(found);
}

// Only "1" switches an option on, and a sort name not matched here leaves the default of
// TListChoice. The names are compared with case and must agree with those ApplyViewCommand writes.
TListChoice TGroupWindow::DefaultChoice(const Settings& settings) {
  TListChoice choice;
  choice.Threads = TrimBlanks(settings.Threads) == "1";
  choice.UnreadOnly = TrimBlanks(settings.UnreadOnly) == "1";
  const std::string_view sort = TrimBlanks(settings.SortBy);
  if (sort == "Date") choice.Sort = TSortBy::Date;
  if (sort == "Author") choice.Sort = TSortBy::Author;
  if (sort == "Lines") choice.Sort = TSortBy::Lines;
  return choice;
}

void TGroupWindow::ChooseList(const TListChoice& choice) {
  // Show Unread Only chosen again lists what is unread now.
  if (choice == Choice_ && !choice.UnreadOnly && (Rows_.has_value() || choice == TListChoice{})) return;
  const TReadState* marks = Host().Context().ReadMarks;
  // Taken while Rows_ still describes the lines on screen; after the swap the old line numbers
  // would be turned into the wrong articles.
  const TShownLines shown = ShownLines();
  if (choice.Threads || choice.Sort != TSortBy::Subject || (choice.UnreadOnly && marks != nullptr)) {
    // The wait cursor lives only inside the lambda, so it is gone before an error box can open.
    TResultOf<TThreadTree> rows = [&] {
      const TWaitCursor wait;
      return ListRows(Area_, choice, marks);
    }();
    // On failure Rows_ and Choice_ are both left as they were, so the old list stays up and still
    // matches its check marks.
    if (rows.Failed()) {
      Host().Context().Prompter.Show(
          {ToStdString(ProblemText(rows.Problem())), Area_.Name, TIcon::Error, TButtons::Ok});
      return;
    }
    Rows_.emplace(std::move(rows).Value());
  } else {
    Rows_.reset();
  }
  Choice_ = choice;
  // Until this call the model has not been told of the new rows, so nothing that uses the list may
  // come between.
  RowsChanged(shown);
}

// Keeps positions rather than lines, because a position still names the same article after the
// lines have been rearranged.
TGroupWindow::TShownLines TGroupWindow::ShownLines() const {
  TShownLines shown;
  const QModelIndex current = List_->currentIndex();
  if (current.isValid()) shown.Current = Model_->PositionAt(static_cast<std::size_t>(current.row()));
  shown.Selected = SelectedPositions();
  return shown;
}

std::optional<std::size_t> TGroupWindow::LineOf(std::size_t position) const {
  if (Rows_) return Rows_->LineOf(position);
  if (position < Area_.Articles.Count()) return position;
  return std::nullopt;
}

// Expects Rows_ and Choice_ to be final and `shown` to have been taken before they changed.
void TGroupWindow::RowsChanged(const TShownLines& shown) {
  LinePositions_ = Rows_ ? Rows_->LinePositions() : std::vector<std::uint32_t>{};
  Model_->SetRows(Rows_ ? &*Rows_ : nullptr, Choice_.Threads);
  // The articles selected before stay selected where they are still shown,
  // and the current one stays current.
  std::vector<std::size_t> lines;
  lines.reserve(shown.Selected.size());
  for (const std::size_t position : shown.Selected) {
    if (const std::optional<std::size_t> line = LineOf(position)) lines.push_back(*line);
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  QItemSelection selection;
  for (std::size_t first = 0; first < lines.size();) {
    std::size_t last = first;
    while (last + 1 < lines.size() && lines[last + 1] == lines[last] + 1) ++last;
    selection.select(Model_->index(static_cast<int>(lines[first])), Model_->index(static_cast<int>(lines[last])));
    first = last + 1;
  }
  QItemSelectionModel& model = *List_->selectionModel();
  if (!selection.isEmpty()) model.select(selection, QItemSelectionModel::ClearAndSelect);
  const std::optional<std::size_t> current = shown.Current ? LineOf(*shown.Current) : std::nullopt;
  if (current) {
    const QModelIndex index = Model_->index(static_cast<int>(*current));
    // With a selection restored, NoUpdate moves the current line without disturbing it; with none
    // left, the current line becomes the selection.
    model.setCurrentIndex(index,
                          selection.isEmpty() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
    List_->scrollTo(index);
  } else if (Model_->rowCount() > 0 && shown.Current) {
    // Reached when the article that was current is no longer shown. If there was no current one
    // before, as when the window is being set up, none is chosen here and SetupWindow picks the
    // first line.
    model.setCurrentIndex(Model_->index(0),
                          selection.isEmpty() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
  }
}

// Each command changes one part of a copy of the present choice, so threads, sort order and the
// unread filter combine freely.
void TGroupWindow::ApplyViewCommand(int command) {
  TListChoice choice = Choice_;
  switch (command) {
    case kCmViewThreads:
      choice.Threads = !choice.Threads;
      break;
    case kCmSortSubject:
      choice.Sort = TSortBy::Subject;
      break;
    case kCmSortDate:
      choice.Sort = TSortBy::Date;
      break;
    case kCmSortAuthor:
      choice.Sort = TSortBy::Author;
      break;
    case kCmSortLines:
      choice.Sort = TSortBy::Lines;
      break;
    case kCmShowAll:
      choice.UnreadOnly = false;
      break;
    case kCmShowUnreadOnly:
      choice.UnreadOnly = true;
      break;
    default:
      return;
  }
  ChooseList(choice);
  // The choice is what new windows start with, kept at once.
  Settings& config = Host().Context().Config;
  // Choice_ is written, not `choice`: when the list could not be made, ChooseList has kept the
  // earlier choice, and the settings should agree with what is shown.
  config.Threads = Choice_.Threads ? "1" : "0";
  constexpr const char* kSorts[] = {"Subject", "Date", "Author", "Lines"};
  // The enumerator serves as the index, so kSorts must keep the order of TSortBy, and a new sort
  // needs an entry both here and in DefaultChoice.
  config.SortBy = kSorts[static_cast<int>(Choice_.Sort)];
  config.UnreadOnly = Choice_.UnreadOnly ? "1" : "0";
  if (const TResult saved = SaveListChoices(config); saved.Failed()) {
    Host().Context().Prompter.Show(
        {ToStdString(tr("The choice could not be saved.\n%1").arg(ProblemText(saved.Problem()))), Area_.Name,
         TIcon::Error, TButtons::Ok});
  }
}

bool TGroupWindow::CommandChecked(int command) const {
  switch (command) {
    case kCmViewThreads:
      return Choice_.Threads;
    case kCmSortSubject:
      return Choice_.Sort == TSortBy::Subject;
    case kCmSortDate:
      return Choice_.Sort == TSortBy::Date;
    case kCmSortAuthor:
      return Choice_.Sort == TSortBy::Author;
    case kCmSortLines:
      return Choice_.Sort == TSortBy::Lines;
    case kCmShowAll:
      return !Choice_.UnreadOnly;
    case kCmShowUnreadOnly:
      return Choice_.UnreadOnly;
    default:
      return false;
  }
}

// True means the key is used up, even where there was nothing to open or no line to go to. False
// leaves it to the list, as for every key while threads are off.
bool TGroupWindow::ThreadKey(QKeyEvent* key) {
  if (!Rows_ || !Choice_.Threads || (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right)) return false;
  const QModelIndex current = List_->currentIndex();
  if (!current.isValid()) return false;
  const auto line = static_cast<std::size_t>(current.row());
  // Expand and Collapse change the lines in place, so the selection has to be noted before either
  // runs.
  const TShownLines shown = ShownLines();
  if (key->key() == Qt::Key_Right) {
    // With Shift the whole thread opens from its first line, wherever in it the current line
    // stands; without it only the current line opens.
    const bool expanded = (key->modifiers() & Qt::ShiftModifier)
                              ? Rows_->Expand(Rows_->ThreadStart(line), /*whole=*/true)
                              : Rows_->Expand(line);
    if (expanded) RowsChanged(shown);
    return true;
  }
  if (Rows_->HasReplies(line) && !Rows_->Collapsed(line)) {
    Rows_->Collapse(line);
    // Selected replies that are now hidden drop out of the selection, and if the current article
    // is one no longer shown the first line becomes current.
    RowsChanged(shown);
    return true;
  }
  // A line without replies shown: to the article it answers.
  for (std::size_t above = line; above > 0; --above) {
    if (Rows_->Depth(above - 1) < Rows_->Depth(line)) {
      List_->setCurrentIndex(Model_->index(static_cast<int>(above - 1)));
      break;
    }
  }
  return true;
}

bool TGroupWindow::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops the event here, so the list does not act on the same arrow key as well.
  if (watched == List_ && event->type() == QEvent::KeyPress && ThreadKey(static_cast<QKeyEvent*>(event))) return true;
  return TChildWindow::eventFilter(watched, event);
}

void TGroupWindow::MarkRead() {
  TReadState* marks = Host().Context().ReadMarks;
  if (marks == nullptr) return;
  const std::vector<std::size_t> positions = SelectedPositions();
  TResult marked;
  {
    const TWaitCursor wait;
    marked = MarkArticlesRead(Area_, *marks, positions);
  }
  if (marked.Failed())
    Host().Context().Prompter.Show(
        {ToStdString(ProblemText(marked.Problem())), Area_.Name, TIcon::Error, TButtons::Ok});
  // Also reached after a failure, once the message has been closed.
  Host().ReadMarksChanged();
}

void TGroupWindow::MarkUnread() {
  TReadState* marks = Host().Context().ReadMarks;
  if (marks == nullptr) return;
  MarkArticlesUnread(Area_, *marks, SelectedPositions());
  Host().ReadMarksChanged();
}

void TGroupWindow::MarkAreaRead() { Host().MarkAreaRead(Area_); }

void TGroupWindow::NextUnread() {
  TReadState* marks = Host().Context().ReadMarks;
  if (marks == nullptr) return;
  // A list made with no article unread has none to go to, whatever was
  // marked unread since: the next area's are next.
  if (Rows_ && Rows_->TreeCount() == 0) {
    Host().ReadOnInNextArea(Area_, /*read=*/false);
    return;
  }
  // In the list's order, through hidden replies too.
  const std::vector<std::uint32_t> lines = Rows_ ? Rows_->TreePositions() : std::vector<std::uint32_t>{};
  const auto positionOf = [&](std::size_t at) { return lines.empty() ? at : std::size_t{lines[at]}; };
  const QModelIndex current = List_->currentIndex();
  std::optional<std::size_t> after;
  if (current.isValid()) {
    const auto line = static_cast<std::size_t>(current.row());
    // The search runs over the whole tree, so the current line is turned into its tree row first;
    // its plain number would be too small below a collapsed thread.
    after = Rows_ ? std::size_t{Rows_->TreeRow(line)} : line;
  }
  // The namespace is spelled out because this method hides the free function of the same name.
  if (const std::optional<std::size_t> next = tolvane::NextUnread(Area_, *marks, after, lines)) {
    SelectLine(positionOf(*next));
    return;
  }
  // Before the current line there may be some still; past it, the next area.
  if (const std::optional<std::size_t> first = tolvane::NextUnread(Area_, *marks, std::nullopt, lines);
      first && after && *first < *after) {
    SelectLine(positionOf(*first));
    Host().ShowStatus(ToStdString(
        tr("No unread articles after this one in %1; back to the first unread one.").arg(ToQString(Area_.Name))));
    return;
  }
  Host().ReadOnInNextArea(Area_, /*read=*/false);
}

// Returns a position, not a line, and leaves the selection and the threads alone; SelectLine takes
// such a position and opens the thread if need be.
std::optional<std::size_t> TGroupWindow::FirstUnread() const {
  const TReadState* marks = Host().Context().ReadMarks;
  if (marks == nullptr || (Rows_ && Rows_->TreeCount() == 0)) return std::nullopt;
  const std::vector<std::uint32_t> lines = Rows_ ? Rows_->TreePositions() : std::vector<std::uint32_t>{};
  const std::optional<std::size_t> first = tolvane::NextUnread(Area_, *marks, std::nullopt, lines);
  if (!first || lines.empty()) return first;
  return std::size_t{lines[*first]};
}

// The lines are not chosen anew, so an article that has just been read stays in an unread-only
// list until that list is asked for again.
void TGroupWindow::ReadMarksChanged() { Model_->LinesChanged(); }

// May rearrange the list, so line numbers taken before the call are stale after it. Without a tree
// no line is hidden, and the position is only checked against the article count.
std::optional<std::size_t> TGroupWindow::RevealLine(std::size_t position) {
  if (!Rows_) return LineOf(position);
  const TShownLines shown = ShownLines();
  const std::size_t before = Rows_->Count();
  const std::optional<std::size_t> line = Rows_->Reveal(position);
  // Revealing only opens threads: the lines changed when there are more.
  if (Rows_->Count() != before) RowsChanged(shown);
  return line;
}

// `position` is an article's position in the area. The article becomes the only selected one; if
// it has no line, nothing changes.
void TGroupWindow::SelectLine(std::size_t position) {
  const std::optional<std::size_t> row = RevealLine(position);
  if (!row || *row >= static_cast<std::size_t>(Model_->rowCount())) return;
  const QModelIndex line = Model_->index(static_cast<int>(*row));
  List_->selectionModel()->setCurrentIndex(line, QItemSelectionModel::ClearAndSelect);
  List_->scrollTo(line);
}

bool TGroupWindow::HandlesCommand(int command) const {
  switch (command) {
    case kCmEditFind:
    case kCmEditFindNext:
    case kCmViewThreads:
    case kCmSortSubject:
    case kCmSortDate:
    case kCmSortAuthor:
    case kCmSortLines:
    case kCmShowAll:
      return true;
    case kCmShowUnreadOnly:
      return Host().Context().ReadMarks != nullptr;
    case kCmMarkRead:
    case kCmMarkUnread:
      // Depends on the selection at the moment of asking, so the answer can change while the
      // window stays active.
      return Host().Context().ReadMarks != nullptr && List_->selectionModel()->hasSelection();
    case kCmMarkAreaRead:
    case kCmNextUnread:
      return Host().Context().ReadMarks != nullptr;
    default:
      return false;
  }
}

// The cases must match those of HandlesCommand: a command accepted there but absent here would be
// taken from the other windows and then do nothing.
void TGroupWindow::DoCommand(int command) {
  switch (command) {
    case kCmEditFind:
    case kCmEditFindNext:
      Find(command == kCmEditFindNext);
      break;
    case kCmMarkRead:
      MarkRead();
      break;
    case kCmMarkUnread:
      MarkUnread();
      break;
    case kCmMarkAreaRead:
      MarkAreaRead();
      break;
    case kCmNextUnread:
      NextUnread();
      break;
    case kCmViewThreads:
    case kCmSortSubject:
    case kCmSortDate:
    case kCmSortAuthor:
    case kCmSortLines:
    case kCmShowAll:
    case kCmShowUnreadOnly:
      ApplyViewCommand(command);
      break;
    default:
      break;
  }
}

void TGroupWindow::closeEvent(QCloseEvent* event) {
  // The view was given this window in SetupWindow and is dropped on closing, ahead of the
  // destructor, while Use_ stays until the window itself goes.
  View_.reset();
  TChildWindow::closeEvent(event);
}

void TGroupWindow::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  const int w = width();
  const int h = height();
  // Leaves 10 pixels at the left, top and right and 50 below for the buttons: in a window of 640
  // by 480 the list is 620 by 420 and ends at 430.
  List_->setGeometry(10, 10, w - 20, h - 60);
  PlaceButtonRow({Read_, Post_, Mail_, ReplyAll_, Save_, Close_});
}

}  // namespace tolvane
