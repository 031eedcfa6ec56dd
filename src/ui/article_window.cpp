// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/article_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <filesystem>
#include <span>

#include "app/frame_state.h"
#include "app/last_folders.h"
#include "app/settings.h"
#include "common/directories.h"
#include "common/paths.h"
#include "platform/desktop.h"
#include "platform/prompter.h"
#include "platform/start_command.h"
#include "reply/reply_info.h"
#include "store/group.h"
#include "store/index/encoding.h"
#include "store/open/attachment_opening.h"
#include "store/read/area_marks.h"
#include "store/text/display_text.h"
#include "store/text/links.h"
#include "store/text/mime/article_text.h"
#include "store/text/mime/attachments.h"
#include "ui/app_context.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/menu_builder.h"
#include "ui/msg_edit_dialog.h"
#include "ui/qt_strings.h"
#include "ui/translations.h"

namespace tolvane {
namespace {

// Shown, without a file name, whenever the text control cannot take the
// display file, with the reason as the reader sees it; the external viewer
// is started after it.
std::string CannotShowMessage(const std::string& reason) {
  // The sentence puts its own full stop after `reason`, which should come without one.
  return ToStdString(QCoreApplication::translate("TArticleWindow",
                                                 "This article cannot be shown in the article window: %1.\nIt is "
                                                 "opened in the external viewer instead.")
                         .arg(ToQString(reason)));
}

}  // namespace

// Shows one article of the selection at a time. The article is first written to the display file,
// then that file is loaded into the text control, and the article is marked read; ShowEntry runs
// these steps for each move. For the first article the constructor only extracts, and SetupWindow
// does the rest. Extracted_ tells whether the last extraction worked, and Attachments_ belongs to
// the article extracted last. The display file is shared with the other article windows, so its
// content is this window's only just after ExtractCurrent.
TArticleWindow::TArticleWindow(TWindowHost& host, TGroup& area, std::vector<std::size_t> selection)
    : TChildWindow(host),
      Area_(area),
      Selection_(std::move(selection)),
      DisplayPath_(DisplayFilePath(host.Context().Config)) {
  // Neither call needs the text control, which does not exist yet; a problem met here is kept in
  // Extracted_ until SetupWindow tells it.
  SetCaption();
  ExtractCurrent();

  Text_ = new QPlainTextEdit(this);
  Text_->setAccessibleName(tr("Article text"));
  Text_->setProperty(kControlIdProperty, kIdArticleText);
  Text_->setReadOnly(true);
  // Read-only, yet the caret moves and selects from the keyboard as well.
  Text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Text_->setUndoRedoEnabled(false);
  // Lines wrap at blanks where they have any, else anywhere.
  Text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  WrapLines(WrapsLongLines(host.Context().Config));
  Text_->setTabChangesFocus(true);
  Text_->setFocusPolicy(Qt::StrongFocus);
  // Kept so that FixedFont can go back to it.
  ProportionalFont_ = Text_->font();
  // Clicks on links, and the pointer over them.
  Text_->viewport()->installEventFilter(this);
  // Without tracking, moves arrive only while a button is held, and the pointer would not change
  // over a link.
  Text_->viewport()->setMouseTracking(true);

  Prev_ = AddButton(kIdArticlePrev, tr("&Prev"), /*isDefault=*/true);
  Close_ = AddButton(kIdArticleClose, tr("&Close"));
  Next_ = AddButton(kIdArticleNext, tr("&Next"));
  Save_ = AddButton(kIdArticleSave, tr("&Save"));
  PostReply_ = AddButton(kIdArticlePostReply, tr("&PRep"));
  MailReply_ = AddButton(kIdArticleMailReply, tr("&MRep"));
  ReplyAll_ = AddButton(kIdArticleReplyAll, tr("Reply &All"));
  // PRep only where it can do something: in a news area.
  PostReply_->setEnabled(IsNewsEncoding(Area_.Format));
  // Tab goes from the text to the buttons as they stand, left to right.
  SetTabChain({Text_, Prev_, Next_, Save_, PostReply_, MailReply_, ReplyAll_, Close_});
  connect(Prev_, &QPushButton::clicked, this, &TArticleWindow::Prev);
  connect(Close_, &QPushButton::clicked, this, &TArticleWindow::CloseWindow);
  connect(Next_, &QPushButton::clicked, this, &TArticleWindow::Next);
  connect(Save_, &QPushButton::clicked, this, &TArticleWindow::Save);
  connect(PostReply_, &QPushButton::clicked, this, &TArticleWindow::PostReply);
  connect(MailReply_, &QPushButton::clicked, this, &TArticleWindow::MailReply);
  connect(ReplyAll_, &QPushButton::clicked, this, &TArticleWindow::ReplyAll);
  AddReplyAllKey(*ReplyAll_);
  // Prev has Alt+P; PRep, with the same letter, gets a key of its own.
  auto* postReplyKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
  // The key works only while the focus is in this window, so several open article windows do not
  // compete for it.
  postReplyKey->setContext(Qt::WidgetWithChildrenShortcut);
  // Going through click, the key does nothing while the button is disabled, as it is outside news
  // areas.
  connect(postReplyKey, &QShortcut::activated, PostReply_, &QPushButton::click);
}

// Does for the first article what ShowEntry does for later ones, except the caption and the
// extraction, which the constructor has done.
void TArticleWindow::SetupWindow() {
  ReportExtractProblem();
  DisplayArticle();
  MarkShown();
  Text_->setFocus();
}

void TArticleWindow::MarkShown() {
  TReadState* marks = Host().Context().ReadMarks;
  // Only a failed extraction keeps the article unread here; one that went to the external viewer
  // because the text control could not take it is marked all the same.
  if (marks == nullptr || Extracted_.Failed()) return;
  // The span below points at this local, which is why the position needs a variable of its own.
  const std::size_t position = Position();
  // An article that cannot be read stays unread; its display said why.
  (void)MarkArticlesRead(Area_, *marks, std::span(&position, 1));
  Host().ReadMarksChanged();
}

void TArticleWindow::MarkRead() { MarkShown(); }

// The article stays on show, and showing it again through ShowEntry marks it read once more.
void TArticleWindow::MarkUnread() {
  TReadState* marks = Host().Context().ReadMarks;
  if (marks == nullptr) return;
  const std::size_t position = Position();
  MarkArticlesUnread(Area_, *marks, std::span(&position, 1));
  Host().ReadMarksChanged();
}

void TArticleWindow::MarkAreaRead() { Host().MarkAreaRead(Area_); }

void TArticleWindow::NextUnread() {
  TReadState* marks = Host().Context().ReadMarks;
  if (marks == nullptr) return;
  // Qualified, because the member of the same name hides the free function.
  const std::optional<std::size_t> next = tolvane::NextUnread(Area_, *marks, Position());
  if (!next) {
    // Nothing unread is left in this area, so the host goes on to another; this window's selection
    // stays as it is.
    Host().ReadOnInNextArea(Area_, /*read=*/true);
    return;
  }
  // Read from a sorted or threaded list, the selection is in that list's
  // order: an article not in it goes next to the one shown.
  auto at = std::find(Selection_.begin(), Selection_.end(), *next);
  if (at == Selection_.end()) {
    // In the selection 2, 5, 9 article 7 goes before 9, keeping positions in order. In 9, 2, 5
    // with 9 on show it goes right after 9, giving 9, 7, 2, 5. A selection of one counts as
    // sorted.
    at = std::is_sorted(Selection_.begin(), Selection_.end())
             ? std::lower_bound(Selection_.begin(), Selection_.end(), *next)
             : Selection_.begin() + static_cast<std::ptrdiff_t>(Current_) + 1;
    // Inserting may move the whole vector, so the old iterator is replaced by the one insert
    // returns.
    at = Selection_.insert(at, *next);
  }
  ShowEntry(static_cast<std::size_t>(at - Selection_.begin()));
}

// Positions count from 0 and the caption from 1: position 41 in an area of 250 reads "42 of 250".
void TArticleWindow::SetCaption() {
  // Both numbers count in the whole area: the line in the group window and
  // the area's article count.
  setWindowTitle(tr("%1 -- %2 of %3")
                     .arg(ToQString(Area_.Name))
                     .arg(static_cast<qulonglong>(Position()) + 1)
                     .arg(static_cast<qlonglong>(Area_.Count)));
}

void TArticleWindow::ExtractCurrent() {
  const std::size_t position = Position();
  // Cleared before anything can fail, so that the attachments of the article before are never
  // offered under this one.
  Attachments_.clear();
  // A position past the index becomes a problem like any other, told by ReportExtractProblem and
  // DisplayArticle, and the display file is left untouched.
  if (position >= Area_.Articles.Count()) {
    Extracted_ = TProblem{TProblemKind::NotFound, Area_.FileName, 0,
                          ToStdString(tr("The area has no article %1").arg(static_cast<qulonglong>(position + 1)))};
    return;
  }
  // Remembers which headers the file is written with; ShowViewChoices compares it with the setting
  // to see whether the file is out of date.
  AllHeaders_ = ShowsAllHeaders(Host().Context().Config);
  TResultOf<TArticleText> text = WriteDisplayFile(Area_, Area_.Articles.At(position), DisplayPath_,
                                                  AllHeaders_ ? THeaderLines::All : THeaderLines::Short);
  if (text.Failed()) {
    Extracted_ = text.Problem();
    return;
  }
  // Clears the problem of an earlier article, on which MarkShown, DisplayArticle and ViewInViewer
  // decide.
  Extracted_ = {};
  Attachments_ = std::move(text.Value().Attachments);
}

void TArticleWindow::ReportExtractProblem() {
  if (Extracted_.Ok()) return;
  Host().Context().Prompter.Show({ToStdString(tr("The article could not be copied into %1.\n%2")
                                                  .arg(PathToQString(DisplayPath_), ProblemText(Extracted_.Problem()))),
                                  Area_.Name, TIcon::Error, TButtons::Ok});
}

// `current` has to be a valid index into Selection_; the callers see to that. The caption comes
// first because ViewerLine quotes it, and marking comes last because it depends on how the
// extraction went.
void TArticleWindow::ShowEntry(std::size_t current) {
  Current_ = current;
  SetCaption();
  ExtractCurrent();
  ReportExtractProblem();
  DisplayArticle();
  MarkShown();
}

void TArticleWindow::Prev() {
  if (Current_ == 0) return;
  ShowEntry(Current_ - 1);
}

void TArticleWindow::Next() {
  // Adding to the index, rather than taking 1 from the size, keeps an empty selection from
  // wrapping round to a huge number.
  if (Current_ + 1 >= Selection_.size()) return;
  ShowEntry(Current_ + 1);
}

void TArticleWindow::WrapLines(bool wrap) {
  Text_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
  // Wrapped lines never run past the right edge.
  Text_->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn);
}

void TArticleWindow::ShowViewChoices() {
  const Settings& config = Host().Context().Config;
  WrapLines(WrapsLongLines(config));
  // Wrapping changes in place, but the headers are part of the display file, so the article has to
  // be extracted and loaded again. That also marks it read again and takes the text back to its
  // top.
  if (ShowsAllHeaders(config) != AllHeaders_) ShowEntry(Current_);
}

void TArticleWindow::ViewInViewer() {
  // The display file is shared by every article window: it gets this
  // window's article again first.
  ExtractCurrent();
  ReportExtractProblem();
  // An article that could not be written there is not handed on.
  if (Extracted_.Ok()) {
    StartViewer();
  } else {
    // The control then gives the reason in place of the text it showed.
    DisplayArticle();
  }
}

void TArticleWindow::Save() { Host().SaveArticles(Area_, {Position()}); }

void TArticleWindow::PostReply() {
  // The button is disabled outside news areas; this holds for calls that do not come from it.
  if (!IsNewsEncoding(Area_.Format)) return;
  RunMessageDialog(Host().Context(), this, TReplyKind::News, &Area_, Position());
}

void TArticleWindow::MailReply() { RunMessageDialog(Host().Context(), this, TReplyKind::Mail, &Area_, Position()); }

void TArticleWindow::ReplyAll() {
  RunMessageDialog(Host().Context(), this, TReplyKind::Mail, &Area_, Position(), /*replyAll=*/true);
}

void TArticleWindow::DisplayArticle() {
  if (Extracted_.Failed()) {
    // One line says why; no display file is shown or handed to the viewer,
    // since it would be another article's, or a part of this one.
    QString why = ProblemText(Extracted_.Problem());
    // The problem's text may run over several lines; its breaks become blanks so that one line is
    // shown.
    why.replace('\n', ' ').replace('\r', ' ');
    Text_->setPlainText(tr("This article cannot be shown: %1").arg(why));
    return;
  }
  // The viewer gets the same display file, which was written even though the control could not
  // take it.
  if (!LoadDisplayFile()) StartViewer();
}

// Returns false when the display file could not be read, after telling the reader why;
// DisplayArticle then starts the external viewer.
bool TArticleWindow::LoadDisplayFile() {
  const TResultOf<std::string> read = ReadDisplayFile(DisplayPath_);
  if (read.Failed()) {
    // The text of the article shown before never stays under the new
    // caption: the control names the article the viewer is given.
    Text_->setPlainText(ToQString(ViewerLine()));
    ClearLinks();
    // A length outside the window is told as the reader sees it; any
    // other failure with its cause.
    const TProblem& problem = read.Problem();
    const std::string reason = problem.Kind == TProblemKind::BadFormat
                                   ? ToStdString(Translated(problem.Said()))
                                   : ToStdString(tr("its text could not be read (%1)").arg(Translated(problem.Said())));
    Host().Context().Prompter.Show(
        {CannotShowMessage(reason), std::string(kApplicationName), TIcon::Warning, TButtons::Ok});
    return false;
  }
  // The display file holds the article's display text, UTF-8.
  const std::string& bytes = read.Value();
  Text_->setPlainText(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
  Text_->document()->setModified(false);
  // A fresh cursor stands at the start with nothing selected, so Find and the page keys begin at
  // the top of the new article.
  Text_->setTextCursor(QTextCursor(Text_->document()));
  Text_->horizontalScrollBar()->setValue(0);
  Text_->verticalScrollBar()->setValue(0);
  // Comes after the text is set, since the marks are cursors placed in the new document.
  MarkLinks(bytes);
  return true;
}

// The two go together: Links_ decides what a click or Enter follows, the extra selections only
// draw it.
void TArticleWindow::ClearLinks() {
  Links_.clear();
  Text_->setExtraSelections({});
}

void TArticleWindow::MarkLinks(const std::string& bytes) {
  ClearLinks();
  QList<QTextEdit::ExtraSelection> marks;
  QTextCharFormat look;
  look.setForeground(Text_->palette().brush(QPalette::Link));
  look.setFontUnderline(true);
  // Positions in the control count UTF-16 units; the links are found in
  // the bytes, so the text between them is measured as it goes.
  std::size_t measuredTo = 0;
  int position = 0;
  // The links have to come by rising Begin: the measuring below subtracts the previous start, and
  // LinkHolding searches Links_ as a sorted list.
  for (const TLink& link : FindLinks(bytes)) {
    // After the text "één ", which is 6 bytes but 4 units, a link at byte 6 starts at position 4;
    // with a length of 20 it ends at 24.
    position += static_cast<int>(
        QString::fromUtf8(bytes.data() + measuredTo, static_cast<qsizetype>(link.Begin - measuredTo)).size());
    // Measured to the link's start, not its end, so the next round counts this link's own text
    // along with what follows it.
    measuredTo = link.Begin;
    const int end = position + static_cast<int>(link.Length);  // a link is ASCII
    Links_.push_back({position, end, link.Kind, LinkTarget(bytes, link)});
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(Text_->document());
    mark.cursor.setPosition(position);
    // Keeping the anchor at the link's start makes the cursor select the link, which is the
    // stretch the format is drawn on.
    mark.cursor.setPosition(end, QTextCursor::KeepAnchor);
    mark.format = look;
    marks.push_back(mark);
  }
  Text_->setExtraSelections(marks);
}

const TArticleWindow::TShownLink* TArticleWindow::LinkHolding(int position, bool orJustAfter) const {
  // Finds the first link that begins after `position`; only the one before it can hold the
  // position. With links at 4 to 24 and 30 to 40, position 10 finds the second and steps back to
  // the first, position 2 has none before it, and position 24 belongs to the first only with
  // `orJustAfter`. The pointer returned is into Links_ and lasts until that list changes.
  const auto after = std::upper_bound(Links_.begin(), Links_.end(), position,
                                      [](int at, const TShownLink& link) { return at < link.Begin; });
  if (after == Links_.begin()) return nullptr;
  const TShownLink& link = *(after - 1);
  return position < link.End || (orJustAfter && position == link.End) ? &link : nullptr;
}

const TArticleWindow::TShownLink* TArticleWindow::LinkAtCaret() const {
  // A caret just behind the last character counts too, as it stands there after moving to the
  // link's end.
  return LinkHolding(Text_->textCursor().position(), /*orJustAfter=*/true);
}

const TArticleWindow::TShownLink* TArticleWindow::LinkAtPoint(QPoint point) const {
  // The caret place nearest the point stands before or after the character
  // under it; the point has to lie on that character itself.
  const int nearest = Text_->cursorForPosition(point).position();
  // Over the right half of character 7 the nearest place is 8, so the place before it is tried as
  // well.
  for (const int at : {nearest, nearest - 1}) {
    const TShownLink* link = at >= 0 ? LinkHolding(at, /*orJustAfter=*/false) : nullptr;
    if (link == nullptr) continue;
    QTextCursor before(Text_->document());
    before.setPosition(at);
    QTextCursor after(Text_->document());
    // Within the document, because a link holding `at` ends at `at + 1` or later.
    after.setPosition(at + 1);
    const QRect left = Text_->cursorRect(before);
    const QRect right = Text_->cursorRect(after);
    const bool onLine = point.y() >= left.top() && point.y() <= left.bottom();
    // Where a line wraps, the place after its last character may lie on the next line, and its x
    // then says nothing about where the character ends; only the left edge is compared in that
    // case.
    const bool sameLine = right.top() == left.top();
    if (onLine && point.x() >= left.left() && (!sameLine || point.x() < right.left())) return link;
  }
  return nullptr;
}

void TArticleWindow::FollowLink(const TShownLink& link) {
  TAppContext& context = Host().Context();
  switch (link.Kind) {
    case TLinkKind::Web:
      if (const TResult opened = context.Desktop.OpenUrl(link.Target); opened.Failed()) {
        context.Prompter.Show({ToStdString(tr("The address %1 could not be opened.\n%2")
                                               .arg(ToQString(link.Target), ProblemText(opened.Problem()))),
                               std::string(kApplicationName), TIcon::Error, TButtons::Ok});
      }
      return;
    case TLinkKind::Mail:
      // No area and no position are given, so the message answers no article; the link's target
      // goes along instead.
      RunMessageDialog(context, this, TReplyKind::Mail, nullptr, std::nullopt, /*replyAll=*/false, link.Target);
      return;
    case TLinkKind::Article:
      // The host looks the article up by its ID, and false means that it found none to open.
      if (!Host().OpenArticleById(link.Target)) {
        context.Prompter.Show(
            {ToStdString(tr("No open packet or folder holds the article %1.").arg(ToQString(link.Target))),
             std::string(kApplicationName), TIcon::Information, TButtons::Ok});
      }
      return;
  }
}

std::string TArticleWindow::ViewerLine() const {
  // The index is asked only for a position it has. Without an article or a subject the line names
  // the caption alone.
  if (Position() < Area_.Articles.Count()) {
    const std::string subject = ArticleColumns(Area_.Articles.At(Position())).Subject;
    if (!subject.empty()) {
      return ToStdString(tr("%1, \"%2\", is shown in the external viewer.").arg(windowTitle(), ToQString(subject)));
    }
  }
  return ToStdString(tr("%1 is shown in the external viewer.").arg(windowTitle()));
}

// Hands over the display file as it stands, so it has to hold this window's article by now.
void TArticleWindow::StartViewer() {
  TAppContext& context = Host().Context();
  if (const TResult started = StartCommand(context.Launcher, ViewerCommand(context.Config),
                                           TOLVANE_PROBLEM_TEXT("Problem", "viewer"), {DisplayPath_});
      started.Failed()) {
    context.Prompter.Show({ToStdString(tr("The viewer could not be started for %1.\n%2")
                                           .arg(PathToQString(DisplayPath_), ProblemText(started.Problem()))),
                           std::string(kApplicationName), TIcon::Error, TButtons::Ok});
  }
}

// Names the same commands DoCommand acts on, so a new one belongs in both. The attachment commands
// need an article with attachments, and the marking ones need read marks.
bool TArticleWindow::HandlesCommand(int command) const {
  const bool marking =
      command == kCmMarkRead || command == kCmMarkUnread || command == kCmMarkAreaRead || command == kCmNextUnread;
  return command == kCmFixedFont || command == kCmEditFind || command == kCmEditFindNext ||
         command == kCmViewInViewer ||
         ((command == kCmSaveAttachments || command == kCmOpenAttachment) && !Attachments_.empty()) ||
         (marking && Host().Context().ReadMarks != nullptr);
}

void TArticleWindow::DoCommand(int command) {
  if (command == kCmFixedFont) FixedFont();
  // The two commands share one method; Find Next passes true for `again`.
  if (command == kCmEditFind || command == kCmEditFindNext) Find(command == kCmEditFindNext);
  if (command == kCmSaveAttachments) SaveAttachments();
  if (command == kCmMarkRead) MarkRead();
  if (command == kCmMarkUnread) MarkUnread();
  if (command == kCmMarkAreaRead) MarkAreaRead();
  if (command == kCmNextUnread) NextUnread();
  if (command == kCmViewInViewer) ViewInViewer();
  if (command == kCmOpenAttachment) OpenAttachment();
}

// Saving and opening share one picker and differ here only in its title; which of the two happens
// is decided by the choice made there.
void TArticleWindow::SaveAttachments() { PickAttachments(ToStdString(tr("Save Attachments"))); }

void TArticleWindow::OpenAttachment() {
  // With a single attachment there is nothing to pick, so it is opened at once.
  if (Attachments_.size() == 1) {
    OpenAttachments({0});
    return;
  }
  PickAttachments(ToStdString(tr("Open Attachment")));
}

void TArticleWindow::PickAttachments(const std::string& title) {
  if (Attachments_.empty() || Position() >= Area_.Articles.Count()) return;
  TPrompter& prompter = Host().Context().Prompter;
  const std::string state = FrameStatePath(Host().Context().Config);
  TPickRequest request{title, {}, StartFolder(state, kAttachmentsFolderUse), /*OfferOpen=*/true};
  for (const TAttachment& attachment : Attachments_) {
    // Added in the order of Attachments_, so the item numbers that come back are indexes into it.
    request.Items.push_back(AttachmentLabel(attachment));
  }
  const TPickChoice choice = prompter.PickItemsAndFolder(request);
  if (!choice.Chosen) return;
  // Dealt with before the folder is looked at, since opening does not use it.
  if (choice.Open) {
    OpenAttachments(choice.Items);
    return;
  }
  // Checked before the folder is remembered, so a mistyped one does not become the next starting
  // folder.
  if (!IsDirectory(choice.Folder)) {
    prompter.Show({ToStdString(tr("The folder %1 does not exist.").arg(PathToQString(choice.Folder))),
                   ToStdString(tr("Save Attachments")), TIcon::Error, TButtons::Ok});
    return;
  }
  (void)RememberFolder(state, kAttachmentsFolderUse, choice.Folder);
  const TArticle& article = Area_.Articles.At(Position());
  std::size_t savedCount = 0;
  QString renamed;  // the first attachment saved under a name not its own
  for (const std::size_t item : choice.Items) {
    if (item >= Attachments_.size()) continue;
    const TAttachment& attachment = Attachments_[item];
    const TAttachmentTarget target = AttachmentTarget(choice.Folder, attachment);
    // An existing file is replaced only after a Yes for that very file.
    TExisting existing = TExisting::Keep;
    if (target.Taken) {
      const TAnswer answer = prompter.Show(
          {ToStdString(tr("%1 already exists.\nDo you want to replace it?").arg(PathToQString(target.Path))),
           ToStdString(tr("Save Attachments")), TIcon::Question, TButtons::YesNo});
      // Any other answer passes over this attachment alone; the rest are still saved.
      if (answer != TAnswer::Yes) continue;
      existing = TExisting::Replace;
    }
    if (const TResult saved = SaveAttachment(Area_, article, attachment.Number, target.Path, existing);
        saved.Failed()) {
      // The first failure is told; nothing of that file is left, and the
      // rest are not tried.
      prompter.Show({ToStdString(tr("The attachment could not be saved.\n%1").arg(ProblemText(saved.Problem()))),
                     ToStdString(tr("Save Attachments")), TIcon::Error, TButtons::Ok});
      return;
    }
    ++savedCount;
    const std::string savedName = FileNamePart(target.Path);
    // Only the first changed name is kept, to hold the status line short; an attachment without a
    // name has none to differ from.
    if (renamed.isEmpty() && !attachment.Name.empty() && savedName != attachment.Name) {
      renamed = tr("%1 as %2").arg(ToQString(attachment.Name), PathToQString(savedName));
    }
    if (attachment.Incomplete) {
      prompter.Show({ToStdString(tr("%1 is incomplete: the attachment breaks off in the article, and what could be "
                                    "read was saved.")
                                     .arg(PathToQString(target.Path))),
                     ToStdString(tr("Save Attachments")), TIcon::Warning, TButtons::Ok});
    }
  }
  // When every replacement was declined there is nothing to tell.
  if (savedCount == 0) return;
  QString said = savedCount == 1 ? tr("1 attachment saved to %1").arg(PathToQString(choice.Folder))
                                 : tr("%1 attachments saved to %2").arg(savedCount).arg(PathToQString(choice.Folder));
  // Two files saved with one renamed read like "2 attachments saved to FOLDER (OLD as NEW)".
  if (!renamed.isEmpty()) said += " (" + renamed + ")";
  Host().ShowStatus(ToStdString(said));
}

// Each attachment is written to the configured folder first, then handed to the desktop. Unlike
// saving, a failure is told and the next one is still tried.
void TArticleWindow::OpenAttachments(const std::vector<std::size_t>& items) {
  if (Position() >= Area_.Articles.Count()) return;
  TAppContext& context = Host().Context();
  const TArticle& article = Area_.Articles.At(Position());
  for (const std::size_t item : items) {
    if (item >= Attachments_.size()) continue;
    const TAttachment& attachment = Attachments_[item];
    const std::string label = AttachmentLabel(attachment);
    TResultOf<std::string> written = WriteAttachmentToOpen(Area_, article, attachment, context.Config.OpenDir);
    if (written.Failed()) {
      const TProblem& problem = written.Problem();
      // A refusal that names no file gets its own wording, which points to Save Attachments; other
      // problems are told with their full text.
      const QString text =
          problem.Kind == TProblemKind::Refused && problem.File.empty()
              ? tr("%1 is not opened: %2.\nSave it with Save Attachments if you want it.")
                    .arg(ToQString(label), Translated(problem.Said()))
              : tr("The attachment %1 could not be opened.\n%2").arg(ToQString(label), ProblemText(problem));
      context.Prompter.Show({ToStdString(text), ToStdString(tr("Open Attachment")), TIcon::Warning, TButtons::Ok});
      continue;
    }
    // The desktop's program for the type, started without a shell.
    if (const TResult started = context.Launcher.Start({"xdg-open", written.Value()}); started.Failed()) {
      context.Prompter.Show({ToStdString(tr("The attachment %1 could not be handed to the desktop.\n%2")
                                             .arg(ToQString(label), ProblemText(started.Problem()))),
                             ToStdString(tr("Open Attachment")), TIcon::Error, TButtons::Ok});
    }
  }
}

void TArticleWindow::Find(bool again) {
  std::string text;
  // False means there is no text to search for, and the caret stays put.
  if (!Host().FindText(again, text)) return;
  const QString wanted = ToQString(text);
  if (Text_->find(wanted)) return;
  // Round from the top; the caret stays where it was when the text is nowhere.
  const QTextCursor before = Text_->textCursor();
  Text_->moveCursor(QTextCursor::Start);
  // The second search covers the whole text, so it also finds a match that straddles the old
  // caret.
  if (Text_->find(wanted)) return;
  Text_->setTextCursor(before);
  TellNotFound(text);
}

// Takes mouse events from the text's viewport, to follow links, and key presses from the text
// control, for Enter, Space and Backspace. Whatever it does not use goes to the base class;
// returning true ends the event here.
bool TArticleWindow::eventFilter(QObject* watched, QEvent* event) {
  if (Text_ != nullptr && watched == Text_->viewport()) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint point = mouse->position().toPoint();
      const TShownLink* link = LinkAtPoint(point);
      if (type == QEvent::MouseMove) {
        Text_->viewport()->setCursor(link != nullptr ? Qt::PointingHandCursor : Qt::IBeamCursor);
      } else if (mouse->button() == Qt::LeftButton && type == QEvent::MouseButtonPress) {
        // The release compares the link found here with its own; both are pointers into Links_, so
        // equal ones mean the same link.
        PressedAt_ = point;
      } else if (mouse->button() == Qt::LeftButton && link != nullptr && mouse->modifiers() == Qt::NoModifier &&
                 link == LinkAtPoint(PressedAt_) && !Text_->textCursor().hasSelection()) {
        // A click that began and ended on the link, selecting nothing.
        const TShownLink followed = *link;
        // Given a copy, since following a link can bring up dialogs or other articles, and the
        // entry in Links_ lasts only until the text is loaded anew.
        FollowLink(followed);
        return true;
      }
    }
    return TChildWindow::eventFilter(watched, event);
  }
  if (watched != Text_ || event->type() != QEvent::KeyPress) return TChildWindow::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (enter && key->modifiers() == Qt::NoModifier) {
    // With no link at the caret, Enter falls through to the checks below and on to the base class.
    if (const TShownLink* link = LinkAtCaret(); link != nullptr) {
      const TShownLink followed = *link;
      FollowLink(followed);
      return true;
    }
  }
  if (key->modifiers() != Qt::NoModifier || (key->key() != Qt::Key_Space && key->key() != Qt::Key_Backspace)) {
    return TChildWindow::eventFilter(watched, event);
  }
  // A page on (back) through the text, as Page Down (Page Up) moves the
  // caret and the view; at its end (top) the next (previous) article of
  // the selection.
  const QScrollBar* bar = Text_->verticalScrollBar();
  const bool on = key->key() == Qt::Key_Space;
  // A text that fits the window has a maximum of 0, equal to its value, so the first Space already
  // goes on to the next article.
  if (on && bar->value() >= bar->maximum()) {
    // Reading on to unread articles can leave the selection and even the area; Next stops at the
    // selection's end. Without marks nothing is known to be unread, so Next is used.
    if (ReadsOnToUnread(Host().Context().Config) && Host().Context().ReadMarks != nullptr) {
      NextUnread();
    } else {
      Next();
    }
  } else if (!on && bar->value() <= bar->minimum()) {
    Prev();
  } else {
    QKeyEvent page(QEvent::KeyPress, on ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
    // Should the sent key pass through this filter again, it is neither Space nor Backspace, so it
    // goes on to the control instead of looping.
    QCoreApplication::sendEvent(Text_, &page);
  }
  return true;
}

void TArticleWindow::FixedFont() {
  const QFont fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The check mark shows the last choice made in any article window.
  QAction* item = FindAction(window(), kCmFixedFont);
  // With a menu item its check mark decides, not this window's own font; the font is compared only
  // when there is no item.
  const bool wasFixed = item != nullptr ? item->isChecked() : Text_->font() == fixedFont;
  if (item != nullptr) item->setChecked(!wasFixed);
  Text_->setFont(wasFixed ? ProportionalFont_ : fixedFont);
  Text_->viewport()->update();
}

void TArticleWindow::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  const int w = width();
  const int h = height();
  // In a window 600 by 400 the text is 598 wide and 340 high; it ends at 350 and leaves 50 for the
  // button row.
  Text_->setGeometry(1, 10, w - 2, h - 60);
  PlaceButtonRow({Prev_, Next_, Save_, PostReply_, MailReply_, ReplyAll_, Close_});
}

}  // namespace tolvane
