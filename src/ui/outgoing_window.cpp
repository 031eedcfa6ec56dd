// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/outgoing_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QResizeEvent>
#include <QStringListModel>
#include <algorithm>
#include <cstdio>

#include "app/settings.h"
#include "common/paths.h"
#include "platform/prompter.h"
#include "platform/start_command.h"
#include "ui/app_context.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/modal_dialog.h"
#include "ui/notice_window.h"
#include "ui/qt_strings.h"
#include "ui/resources.h"
#include "ui/tab_stop_delegate.h"
#include "ui/translations.h"
#include "ui/wait_cursor.h"

namespace tolvane {
namespace {

// The window's caption, which its boxes carry too.
QString Caption() { return QCoreApplication::translate("TOutgoingWindow", "Outgoing Messages"); }

// A message's subject as the window names it.
QString SubjectOf(const TOutgoingMessage& message) {
  return message.Headers.Subject.empty() ? QCoreApplication::translate("TOutgoingWindow", "(no subject)")
                                         : ToQString(message.Headers.Subject);
}

// Builds one of the two lists and hands its model back through `model`, which the caller keeps for
// later refills. The model and the delegate have the list as parent, so they go when it goes. One
// line at a time can be selected, and none can be edited in place.
QListView* MakeList(QWidget* parent, int id, QStringListModel*& model, std::vector<int> stops) {
  auto* list = new QListView(parent);
  list->setProperty(kControlIdProperty, id);
  model = new QStringListModel(list);
  list->setModel(model);
  list->setItemDelegate(new TTabStopDelegate(std::move(stops), list));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return list;
}

// The message-control dialog over the two files of an outgoing message.
class TOutgoingEditDialog : public QDialog {
 public:
  // Takes the two paths by value, so the dialog does not depend on the caller's strings. Either
  // button starts the editor on its own file and leaves the dialog open, so both files can be
  // edited, in any order, before it is accepted.
  TOutgoingEditDialog(TAppContext& context, QWidget* parent, std::string header, std::string edit)
      : QDialog(parent), Context_(context), Header_(std::move(header)), Edit_(std::move(edit)) {
    BuildDialog(*this, kMsgControlTemplate);
    connect(FindControl<QPushButton>(this, kIdMsgEditMessage), &QPushButton::clicked, this,
            [this] { StartEditor(Edit_); });
    connect(FindControl<QPushButton>(this, kIdMsgEditHeaders), &QPushButton::clicked, this,
            [this] { StartEditor(Header_); });
  }

 private:
  // A failed start is told in a box and the dialog goes on, so the user may try again or cancel.
  // Nothing is reported back to TOutgoingWindow::Edit, which sees just the dialog's answer.
  void StartEditor(const std::string& path) {
    if (const TResult started = StartCommand(Context_.Launcher, EditorCommand(Context_.Config),
                                             TOLVANE_PROBLEM_TEXT("Problem", "editor"), {path});
        started.Failed()) {
      Context_.Prompter.Show(
          {ToStdString(QCoreApplication::translate("TOutgoingWindow", "The editor could not be started for %1:\n%2")
                           .arg(PathToQString(path), ProblemText(started.Problem()))),
           ToStdString(Caption()), TIcon::Error, TButtons::Ok});
    }
  }

  TAppContext& Context_;
  std::string Header_;
  std::string Edit_;
};

}  // namespace

// Makes the controls, then fills them. Refresh comes last because it writes to both models, the
// note and the Messages_ selection, which must exist by then.
TOutgoingWindow::TOutgoingWindow(TWindowHost& host) : TChildWindow(host) {
  setWindowTitle(Caption());
  Note_ = new QLabel(this);
  Note_->setWordWrap(true);
  // Kind, recipients, subject, size, Date: stops in dialog units.
  Messages_ = MakeList(this, kIdOutgoingList, MessagesModel_, {28, 150, 300, 338});
  Messages_->setAccessibleName(tr("Waiting messages"));
  Sent_ = MakeList(this, kIdOutgoingSent, SentModel_, {70});
  Sent_->setAccessibleName(tr("Sent folders"));
  // The order is fixed: the tab chain and the connections below pick the buttons by index, and
  // resizeEvent lays them out from left to right in this order.
  Buttons_ = {AddButton(kIdOutgoingView, tr("&View"), /*isDefault=*/true), AddButton(kIdOutgoingEdit, tr("&Edit")),
              AddButton(kIdOutgoingDelete, tr("&Delete")), AddButton(kIdOutgoingSendAgain, tr("Send &Again")),
              AddButton(kIdOutgoingClose, tr("&Close"))};
  SetTabChain({Messages_, Sent_, Buttons_[0], Buttons_[1], Buttons_[2], Buttons_[3], Buttons_[4]});
  connect(Buttons_[0], &QPushButton::clicked, this, &TOutgoingWindow::View);
  connect(Buttons_[1], &QPushButton::clicked, this, &TOutgoingWindow::Edit);
  connect(Buttons_[2], &QPushButton::clicked, this, &TOutgoingWindow::Delete);
  connect(Buttons_[3], &QPushButton::clicked, this, &TOutgoingWindow::SendAgain);
  connect(Buttons_[4], &QPushButton::clicked, this, &TOutgoingWindow::CloseWindow);
  connect(Messages_, &QAbstractItemView::doubleClicked, this, &TOutgoingWindow::View);
  Refresh();
}

void TOutgoingWindow::SetupWindow() {
  if (MessagesModel_->rowCount() > 0) Messages_->setCurrentIndex(MessagesModel_->index(0));
  Messages_->setFocus();
}

// Lists the waiting messages and sent folders afresh and rebuilds both models from them. Line n of
// a list always stands for element n of Waiting_ or Folders_, which Selected and SendAgain rely
// on, so vector and model must change together. Replacing Waiting_ also ends the life of any
// pointer that Selected gave out.
void TOutgoingWindow::Refresh() {
  const TAppContext& context = Host().Context();
  std::vector<TProblem> problems;
  Waiting_ = ListOutgoing(context.Batches, problems);
  Folders_ = ListSentFolders(context.Config.WorkDir);
  QStringList lines;
  for (const TOutgoingMessage& message : Waiting_) lines << ToQString(OutgoingListLine(message));
  MessagesModel_->setStringList(lines);
  QStringList folders;
  for (const TSentFolder& folder : Folders_) {
    folders << tr("%1 UTC\t%2 news, %3 mail").arg(ToQString(folder.Name)).arg(folder.News).arg(folder.Mail);
  }
  SentModel_->setStringList(folders);
  // With two messages and no problem the note reads "2 messages wait to be packed at Exit." and
  // then the heading of the sent folders. Problems go in between, one to a line, so that the
  // heading stays last, just above the list it names.
  QString note = Waiting_.empty()       ? tr("No message is waiting to be packed.")
                 : Waiting_.size() == 1 ? tr("1 message waits to be packed at Exit.")
                                        : tr("%1 messages wait to be packed at Exit.").arg(Waiting_.size());
  for (const TProblem& problem : problems) note += "\n" + ProblemText(problem);
  note += "\n" + tr("Sent folders (earlier packets):");
  Note_->setText(note);
  // Setting the string list resets the model, which clears the current line, so the first message
  // is chosen again and the buttons have something to act on. The sent list gets no such choice: a
  // folder must be picked before each Send Again.
  if (MessagesModel_->rowCount() > 0 && !Messages_->currentIndex().isValid()) {
    Messages_->setCurrentIndex(MessagesModel_->index(0));
  }
}

// The pointer leads into Waiting_ and holds until the next Refresh. Copy the message if anything
// that may refresh the window comes before its last use.
const TOutgoingMessage* TOutgoingWindow::Selected() const {
  const QModelIndex current = Messages_->currentIndex();
  if (!current.isValid() || static_cast<std::size_t>(current.row()) >= Waiting_.size()) return nullptr;
  return &Waiting_[static_cast<std::size_t>(current.row())];
}

void TOutgoingWindow::Tell(const QString& text, bool error) const {
  Host().Context().Prompter.Show(
      {ToStdString(text), ToStdString(Caption()), error ? TIcon::Error : TIcon::Information, TButtons::Ok});
}

void TOutgoingWindow::View() {
  const TOutgoingMessage* message = Selected();
  if (message == nullptr) return;
  const TResultOf<std::string> text = ReadOutgoing(*message);
  // A message that cannot be read may mean that the list is out of date, so it is read again.
  // `message` must not be used after that Refresh.
  if (text.Failed()) {
    Tell(ProblemText(text.Problem()), true);
    Refresh();
    return;
  }
  Host().AddChild(new TNoticeWindow(Host(), SubjectOf(*message), ToQString(OutgoingDisplayText(text.Value()))));
}

// Splits the message into a header file and a text file, lets the user edit them under a modal
// dialog, then joins them and puts the result in the message's place in its batch.
void TOutgoingWindow::Edit() {
  const TOutgoingMessage* selected = Selected();
  if (selected == nullptr) return;
  // A copy, because the dialog below runs its own event loop, and a Refresh during it would
  // replace the vector that `selected` points into.
  const TOutgoingMessage message = *selected;
  TAppContext& context = Host().Context();
  const TResultOf<std::string> text = ReadOutgoing(message);
  if (text.Failed()) {
    Tell(ProblemText(text.Problem()), true);
    Refresh();
    return;
  }
  // Both names are fixed, so every Edit in this work directory uses the same pair of files.
  const std::string header = JoinPath(context.Config.WorkDir, "outgoing-header.tmp");
  const std::string edit = JoinPath(context.Config.WorkDir, "outgoing-edit.tmp");
  if (TResult written = WriteForEditing(text.Value(), header, edit); written.Failed()) {
    Tell(tr("The message could not be made ready for the editor:\n%1").arg(ProblemText(written.Problem())), true);
    return;
  }
  // On the heap, so that a parent gone while it runs takes it along once.
  const QPointer<TOutgoingWindow> self(this);
  const int answer = TModalDialog<TOutgoingEditDialog>(context, this, header, edit).Exec();
  // The window may have been destroyed while the dialog ran. No member may be touched before this
  // test.
  if (self.isNull()) return;
  if (answer == QDialog::Accepted) {
    TResultOf<std::string> joined = JoinEdited(header, edit);
    // A failed join is carried over into `rewritten`, so the one test below covers both steps, and
    // the batch is not touched unless the join succeeded.
    TResult rewritten = joined.Failed() ? TResult(joined.Problem()) : TResult();
    if (joined.Ok()) {
      const TWaitCursor waiting;  // a lock another program holds is waited for
      rewritten = RewriteOutgoing(message, joined.Value());
    }
    // Returns before the files are removed, since they hold the only copy of the edited text that
    // the message box promises to keep.
    if (rewritten.Failed()) {
      Tell(tr("The edited message was not written back:\n%1\n\nYour edited text is kept in %2 and %3.")
               .arg(ProblemText(rewritten.Problem()), PathToQString(header), PathToQString(edit)),
           true);
      Refresh();
      return;
    }
  }
  // Reached after a successful write and after Cancel alike, so cancelling discards whatever was
  // saved in the two files.
  std::remove(header.c_str());
  std::remove(edit.c_str());
  Refresh();
}

void TOutgoingWindow::Delete() {
  const TOutgoingMessage* selected = Selected();
  if (selected == nullptr) return;
  // A copy, since the question box comes between choosing the message and rewriting its batch.
  const TOutgoingMessage message = *selected;
  if (Host().Context().Prompter.Show({ToStdString(tr("Delete the message \"%1\" to %2? It will not be sent.")
                                                      .arg(SubjectOf(message), ToQString(message.Recipients))),
                                      ToStdString(Caption()), TIcon::Question, TButtons::YesNo}) != TAnswer::Yes) {
    return;
  }
  TResult rewritten;
  {
    const TWaitCursor waiting;
    // No new text means that the message is taken out of its batch instead of being replaced.
    rewritten = RewriteOutgoing(message, std::nullopt);
  }
  if (rewritten.Failed()) Tell(tr("The message was not deleted:\n%1").arg(ProblemText(rewritten.Problem())), true);
  Refresh();
}

void TOutgoingWindow::SendAgain() {
  const QModelIndex current = Sent_->currentIndex();
  if (!current.isValid() || static_cast<std::size_t>(current.row()) >= Folders_.size()) return;
  const TSentFolder folder = Folders_[static_cast<std::size_t>(current.row())];
  TResult again;
  {
    const TWaitCursor waiting;
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // arguments, and not the free function.
    again = tolvane::SendAgain(folder, Host().Context().Batches);
  }
  if (again.Failed()) {
    Tell(tr("The messages of %1 could not all be put back:\n%2")
             .arg(PathToQString(folder.Path), ProblemText(again.Problem())),
         true);
  } else {
    Tell(tr("The messages of %1 wait in the batches again and go out with the next packet.")
             .arg(PathToQString(folder.Path)),
         false);
  }
  // Done after a failure too, as some of the messages may have been put back before it.
  Refresh();
}

void TOutgoingWindow::resizeEvent(QResizeEvent* event) {
  TChildWindow::resizeEvent(event);
  const int w = width();
  const int h = height();
  // The 110 pixels are kept for the note, the buttons and the gaps; the lists share the rest two
  // to one. At a height of 410 that leaves 300: messages from 10 to 210, note from 212 to 252,
  // sent folders from 254 to 354, buttons from 370 to 400.
  const int listsHeight = h - 110;
  Messages_->setGeometry(10, 10, w - 20, listsHeight * 2 / 3);
  Note_->setGeometry(10, 12 + listsHeight * 2 / 3, w - 20, 40);
  Sent_->setGeometry(10, 54 + listsHeight * 2 / 3, w - 20, listsHeight / 3);
  // As the other windows' button rows, each as wide as its text needs.
  int x = 10;
  for (QPushButton* button : Buttons_) {
    // With text widths of 45 and 82, the first button is 60 wide at 10, the second 82 wide at 80,
    // and the third starts at 172.
    const int wide = std::max(60, button->sizeHint().width());
    button->setGeometry(x, h - 40, wide, 30);
    x += wide + 10;
  }
}

}  // namespace tolvane
