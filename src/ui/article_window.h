// SPDX-License-Identifier: GPL-3.0-or-later
// The article window: the articles of one selection made in a group
// window, shown one at a time, with Prev, Next, Save, PRep, MRep and Close.
#pragma once

#include <QFont>
#include <QPoint>
#include <cstddef>
#include <string>
#include <vector>

#include "common/problem.h"
#include "store/group.h"
#include "store/text/links.h"
#include "store/text/mime/article_text.h"
#include "ui/child_window.h"

class QPlainTextEdit;

namespace tolvane {

// An MDI child over one selection of an area's articles and the display file.
class TArticleWindow : public TChildWindow {
  Q_OBJECT

 public:
  // `selection`: positions in the area's article index, ascending, at least
  // one; the window keeps its own copy. The area outlives the window.
  // Extracts the first article of the selection into the display file.
  TArticleWindow(TWindowHost& host, TGroup& area, std::vector<std::size_t> selection);

  // Tells the user when the first article could not be extracted, then
  // shows it.
  void SetupWindow() override;

  // Step through the selection; at its ends nothing changes.
  void Prev();
  void Next();
  // Appends the shown article to a folder the user chooses.
  void Save();
  // A follow-up to the shown article; only in news areas.
  void PostReply();
  // A mail reply to the shown article, in every kind of area.
  void MailReply();
  // A mail reply to the shown article that goes to its other recipients too.
  void ReplyAll();

  // Shows the display file in the text control, or warns and hands it to
  // the external viewer.
  void DisplayArticle();
  // True when the text control now shows the display file; false after
  // the warning box.
  bool LoadDisplayFile();
  // Starts the Viewer setting on the display file; a viewer that cannot be
  // started is reported.
  void StartViewer();

  // View in Viewer: the shown article, whatever its size, in the external
  // viewer.
  void ViewInViewer();
  // Shows the article as All Headers and Wrap Long Lines now say.
  void ShowViewChoices();

  // Find (with `again`, Find Next): the next place in the text, from the
  // caret on and round from the top, that holds the text, letter case
  // aside; it is selected and scrolled into view. Says so when there is none.
  void Find(bool again);
  // Save Attachments (209), while the shown article has attachments: asks
  // which and a folder, then saves each under a safe name; a file already
  // there is replaced only when the user says so.
  void SaveAttachments();
  // Open Attachment (273): the one attachment, or those the user picks,
  // opened by the desktop when their kind cannot run code; the pick dialog
  // also saves, as Save Attachments' dialog also opens.
  void OpenAttachment();
  // Writes each attachment into the private folder and hands it to
  // xdg-open; one that may not be opened is told why and left unopened.
  void OpenAttachments(const std::vector<std::size_t>& items);

  // Read marks: the shown article read or unread, every article of the
  // area read; Next Unread shows the next unread article of the area after
  // the shown one (taking it into the selection), or goes on into the next
  // area that has one.
  void MarkRead();
  void MarkUnread();
  void MarkAreaRead();
  void NextUnread();

  // The links of the shown text, in order; positions in the text control.
  struct TShownLink {
    int Begin = 0;
    int End = 0;
    TLinkKind Kind = TLinkKind::Web;
    std::string Target;  // as LinkTarget gives it
  };
  [[nodiscard]] const std::vector<TShownLink>& Links() const { return Links_; }
  // The link at a place of the text control's viewport, or at the caret
  // (which may stand just after it); null for none.
  [[nodiscard]] const TShownLink* LinkAtPoint(QPoint point) const;
  [[nodiscard]] const TShownLink* LinkAtCaret() const;
  // Follows a link: a web address goes to the desktop, a mail address
  // starts a new mail to it, a Message-ID opens its article when an open
  // packet or folder holds it. Nothing else is ever opened.
  void FollowLink(const TShownLink& link);

  // Fixed Font (206): switches this window's text between the fixed-pitch
  // and the proportional font and moves the menu item's check mark. Find
  // and Find Next as above.
  [[nodiscard]] bool HandlesCommand(int command) const override;
  void DoCommand(int command) override;

  [[nodiscard]] TGroup& Area() const { return Area_; }
  [[nodiscard]] QPlainTextEdit* Text() const { return Text_; }
  // The shown article's position in the area's index.
  [[nodiscard]] std::size_t Position() const { return Selection_[Current_]; }
  // The attachments of the shown article.
  [[nodiscard]] const std::vector<TAttachment>& Attachments() const { return Attachments_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Space and Backspace in the text read on and back; the keys of every
  // control pass the child window's filter.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Moves to entry `current` of the selection: caption, extraction, display.
  void ShowEntry(std::size_t current);
  void SetCaption();
  // The shown article is read now.
  void MarkShown();
  // Writes the current article's display text into the display file; a
  // failure is kept for ReportExtractProblem.
  void ExtractCurrent();
  void ReportExtractProblem();
  // The one line the text control shows while the viewer shows the
  // article: its caption and subject.
  [[nodiscard]] std::string ViewerLine() const;
  void FixedFont();
  // The dialog of Save Attachments and Open Attachment: save to a folder,
  // or open.
  void PickAttachments(const std::string& title);
  // Long lines wrapped at the text control's width, or scrolled.
  void WrapLines(bool wrap);
  // Finds the links of the shown text (its UTF-8 bytes) and marks them.
  void MarkLinks(const std::string& bytes);
  void ClearLinks();
  [[nodiscard]] const TShownLink* LinkHolding(int position, bool orJustAfter) const;

  TGroup& Area_;
  TAreaUse Use_{Area_};
  std::vector<std::size_t> Selection_;
  std::size_t Current_ = 0;
  std::string DisplayPath_;
  TResult Extracted_;
  std::vector<TAttachment> Attachments_;
  // Whether the display file holds every header line of the article.
  bool AllHeaders_ = false;
  QFont ProportionalFont_;
  std::vector<TShownLink> Links_;
  // Where the left button went down in the viewport: a click follows a
  // link only when it ends where it began.
  QPoint PressedAt_;
  QPlainTextEdit* Text_ = nullptr;
  QPushButton* Prev_ = nullptr;
  QPushButton* Close_ = nullptr;
  QPushButton* Next_ = nullptr;
  QPushButton* Save_ = nullptr;
  QPushButton* PostReply_ = nullptr;
  QPushButton* MailReply_ = nullptr;
  QPushButton* ReplyAll_ = nullptr;
};

}  // namespace tolvane
