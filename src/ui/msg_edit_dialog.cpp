// SPDX-License-Identifier: GPL-3.0-or-later
// The message-control dialog and the mail and news dialogs: thin over the
// reply record, the batches and the launcher.
#include "ui/msg_edit_dialog.h"

#include <QPointer>

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "app/settings.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "platform/prompter.h"
#include "reply/batch.h"
#include "ui/app_context.h"
#include "ui/dialog_builder.h"
#include "ui/modal_dialog.h"
#include "ui/qt_strings.h"
#include "ui/resources.h"
#include "ui/translations.h"
#include "ui/wait_cursor.h"

namespace tolvane {
namespace {

// QLineEdit's own ceiling for maxLength.
constexpr qsizetype kMaxLineEditLength = 32767;

}  // namespace

// ---- Mail and news dialogs -------------------------------------------------

TReplyFieldsDialog::TReplyFieldsDialog(QWidget* parent, const TDialogTemplate& dialogTemplate, int firstId,
                                       std::string& first, std::string& subject)
    : QDialog(parent) {
  // The controls must exist before Fill looks them up by id.
  BuildDialog(*this, dialogTemplate);
  Fill(Fields_[0], firstId, first);
  Fill(Fields_[1], kIdInfoSubject, subject);
}

// Keeps a pointer to the record's string beside its line edit, so accept can write back without
// knowing which field is which.
void TReplyFieldsDialog::Fill(TField& field, int id, std::string& value) {
  field.Edit = FindControl<QLineEdit>(this, id);
  field.Value = &value;
  const QString text = ToQString(value);
  // setText cuts at the limit, so a longer value raises it to its length
  // (up to the most a line edit holds).
  const auto length = static_cast<int>(std::min<qsizetype>(text.size(), kMaxLineEditLength));
  // The limit must be raised before setText, which would otherwise cut the value. A value of 300
  // characters sets it to 300, one of 10 leaves it at kReplyFieldLimit, and one of 40000 gets
  // 32767 and is shown cut.
  field.Edit->setMaxLength(std::max(kReplyFieldLimit, length));
  field.Edit->setText(text);
  field.Edit->setCursorPosition(0);
  // Read back from the control, not taken from `text`: a value the line edit cut or altered would
  // otherwise look edited in accept and overwrite the record.
  field.Shown = field.Edit->text();
}

void TReplyFieldsDialog::accept() {
  for (const TField& field : Fields_) {
    // An untouched field keeps the record's bytes as they are, also those
    // of an article header that is not UTF-8.
    if (field.Edit->text() != field.Shown) *field.Value = ToStdString(field.Edit->text());
  }
  QDialog::accept();
}

TMailDialog::TMailDialog(QWidget* parent, TReplyInfo& reply)
    : TReplyFieldsDialog(parent, kMailInfoTemplate, kIdMailTo, reply.To, reply.Subject) {}

TNewsDialog::TNewsDialog(QWidget* parent, TReplyInfo& reply)
    : TReplyFieldsDialog(parent, kNewsInfoTemplate, kIdNewsGroups, reply.Groups, reply.Subject) {}

// ---- Message-control dialog ------------------------------------------------

TMsgEditDialog::TMsgEditDialog(TAppContext& context, QWidget* parent, TReplyKind kind, const TGroup* area,
                               std::optional<std::size_t> position, bool replyAll, const std::string& newMailTo)
    : QDialog(parent),
      Context_(context),
      Draft_(StartMessage(kind, context.Config.WorkDir, area, position,
                          TStartOptions{IdentityOf(context.Config), replyAll, newMailTo})) {
  // Draft_ is already prepared by the initializer list; its problems are told later, in SetUp,
  // once the dialog is run.
  BuildDialog(*this, kMsgControlTemplate);
  connect(FindControl<QPushButton>(this, kIdMsgEditMessage), &QPushButton::clicked, this, &TMsgEditDialog::EditMessage);
  connect(FindControl<QPushButton>(this, kIdMsgEditHeaders), &QPushButton::clicked, this, &TMsgEditDialog::EditHeaders);
}

// The record goes with the dialog and deletes both temporary files.
TMsgEditDialog::~TMsgEditDialog() = default;

// SetUp runs nested event loops in which the parent may delete this dialog, so members are touched
// after a failed SetUp only while `self` still holds. The result is set by hand there because
// QDialog::exec never ran to set it.
int TMsgEditDialog::exec() {
  if (!SetUpDone_) {
    SetUpDone_ = true;
    const QPointer<TMsgEditDialog> self(this);
    if (!SetUp()) {
      if (self) setResult(Rejected);
      return Rejected;
    }
  }
  return QDialog::exec();
}

// The order matters: a missing edit file ends the composition before anything is asked, lesser
// problems are told next, then come the question and the fields, and the header file is written
// last.
bool TMsgEditDialog::SetUp() {
  // Without an address a message goes out with no From, Message-ID domain
  // or Reply All filter: said once a run, where nothing else would say it.
  if (Context_.Config.Address.empty() && !Context_.ToldOfAddress) {
    Context_.ToldOfAddress = true;
    Context_.ShowStatus(ToStdString(tr("Your address for From can be set in Preferences.")));
  }
  TReplyInfo& reply = *Draft_.Reply;
  // Tested before the plain Quote.Failed() below, which reads the same problem but only warns:
  // there the edit file exists and the user can go on.
  if (Draft_.EditFileFailed()) {
    Tell(tr("The message cannot be written: its text file could not be made.\n%1\n\nNothing was kept. Make room, "
            "then start the message again.")
             .arg(ProblemText(Draft_.Quote.Problem())),
         TIcon::Error);
    return false;
  }
  if (Draft_.Leftovers.Failed()) {
    Tell(tr("%1\n\nCheck the message with Edit Message and Edit Headers before you choose Done.")
             .arg(ProblemText(Draft_.Leftovers.Problem())),
         TIcon::Warning);
  }
  if (Draft_.Quote.Failed()) Tell(ProblemText(Draft_.Quote.Problem()), TIcon::Warning);
  if (reply.Kind == TReplyKind::News && reply.AuthorAskedForMail) {
    const TAnswer answer =
        Context_.Prompter.Show({ToStdString(tr("The author of this article asked for replies by mail (Followup-To: "
                                               "poster).\n\nPost a follow-up to %1 all the same?")
                                                .arg(ToQString(reply.Groups))),
                                ToStdString(windowTitle()), TIcon::Question, TButtons::YesNo});
    // Anything but a clear Yes ends the composition, a dismissed question included.
    if (answer != TAnswer::Yes) return false;
  }
  // Cancel or Escape there ends the composition before its header file.
  const QPointer<TMsgEditDialog> self(this);
  int asked = QDialog::Rejected;
  if (reply.Kind == TReplyKind::News) {
    asked = TModalDialog<TNewsDialog>(this, reply).Exec();
  } else {
    asked = TModalDialog<TMailDialog>(this, reply).Exec();
  }
  // Gone with its parent while the fields were asked for: nothing to write.
  if (self.isNull() || asked != QDialog::Accepted) return false;
  // Written only after the fields dialog was accepted, because its accept is what puts the
  // recipient or groups and the subject into the record.
  if (const TResult written = reply.WriteHeaderFile(); written.Failed()) {
    Tell(tr("The message cannot be written: its header file could not be made.\n%1\n\nNothing was kept. Make room, "
            "then start the message again.")
             .arg(ProblemText(written.Problem())),
         TIcon::Error);
    return false;
  }
  return true;
}

// An unchanged message closes without a question.
void TMsgEditDialog::reject() {
  const TReplyInfo& reply = *Draft_.Reply;
  if (reply.ChangedByUser()) {
    // `reply` lives inside this dialog, so `self` has to be tested before the record is used again
    // after the question.
    const QPointer<TMsgEditDialog> self(this);
    const TAnswer answer = Context_.Prompter.Show({ToStdString(tr("Discard the message you wrote?")),
                                                   ToStdString(windowTitle()), TIcon::Question, TButtons::YesNo});
    // Gone with its parent while the question was open: its files went too.
    if (self.isNull() || answer != TAnswer::Yes) return;
    // The files must be kept before the dialog closes, since the record deletes them when it goes.
    // If that fails, the dialog stays open and the text is not lost.
    if (const TResult kept = reply.KeepDiscarded(); kept.Failed()) {
      Tell(tr("%1\n\nThe message stays open; choose Done to send it, or make room and Cancel again.")
               .arg(ProblemText(kept.Problem())),
           TIcon::Error);
      return;
    }
  }
  QDialog::reject();
}

void TMsgEditDialog::EditMessage() { StartEditor(Draft_.Reply->EditFile); }

void TMsgEditDialog::EditHeaders() { StartEditor(Draft_.Reply->HeaderFile); }

// Serves both edit buttons. A failed start is told and changes nothing else, so the button can be
// tried again.
void TMsgEditDialog::StartEditor(const std::string& path) {
  if (const TResult started = Draft_.Reply->RunEditor(path, Context_.Config, Context_.Launcher); started.Failed()) {
    Tell(tr("The editor could not be started for %1:\n%2").arg(PathToQString(path), ProblemText(started.Problem())),
         TIcon::Error);
  }
}

// Each early return skips QDialog::accept, which leaves the dialog open and the record with its
// files in place for another Done.
void TMsgEditDialog::accept() {
  const TReplyInfo& reply = *Draft_.Reply;
  if (!FileExists(reply.EditFile)) {
    Tell(tr("There is no message text yet. Choose Edit Message, write the message and save it, then choose Done."),
         TIcon::Information);
    return;
  }
  // Declared outside the block so the result outlives the wait cursor, which ends with the block,
  // before a message box can appear. The empty problem text is only a starting value.
  TResultOf<TProblemText> finished(TProblemText{});
  {
    // A lock another program holds on the batch is waited for.
    const TWaitCursor waiting;
    finished = Context_.Batches.FinishReply(reply, Context_.Config);
  }
  if (finished.Failed()) {
    const QString text =
        reply.Kind == TReplyKind::News
            ? tr("The message could not be added to the news batch:\n%1\n\nNothing was added and the "
                 "message is kept. Mend the cause and choose Done again, or Cancel to drop the message.")
            : tr("The message could not be added to the mail batch:\n%1\n\nNothing was added and the "
                 "message is kept. Mend the cause and choose Done again, or Cancel to drop the message.");
    Tell(text.arg(ProblemText(finished.Problem())), TIcon::Error);
    return;
  }
  // A success may still carry a problem text. The message is in the batch by now, so this only
  // warns and the dialog closes; staying open would invite a second Done and a duplicate.
  if (!finished.Value().Empty())
    Tell(tr("Your message was added. %1").arg(Translated(finished.Value())), TIcon::Warning);
  // The kind picks the batch path, of which the status line shows the file name alone.
  const std::string& batch = reply.Kind == TReplyKind::News ? Context_.Batches.NewsBatch : Context_.Batches.MailBatch;
  Context_.ShowStatus(ToStdString(reply.Kind == TReplyKind::News
                                      ? tr("Follow-up added to %1").arg(PathToQString(FileNamePart(batch)))
                                      : tr("Mail added to %1").arg(PathToQString(FileNamePart(batch)))));
  QDialog::accept();
}

// Shows one OK box under this dialog's title and returns no answer; questions go to the prompter
// directly.
void TMsgEditDialog::Tell(const QString& text, TIcon icon) {
  Context_.Prompter.Show({ToStdString(text), ToStdString(windowTitle()), icon, TButtons::Ok});
}

// The outcome of Exec is not passed on, because the dialog itself has already told the user of
// success or failure. When `dialog` leaves scope it deletes the window, unless the parent did so
// first, and the draft goes with it.
void RunMessageDialog(TAppContext& context, QWidget* parent, TReplyKind kind, const TGroup* area,
                      std::optional<std::size_t> position, bool replyAll, const std::string& newMailTo) {
  TModalDialog<TMsgEditDialog> dialog(context, parent, kind, area, position, replyAll, newMailTo);
  dialog.Exec();
}

}  // namespace tolvane
