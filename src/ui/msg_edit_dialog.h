// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of one composition: the message-control dialog and the mail
// and news dialogs it runs first.
#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/prompter.h"
#include "reply/reply_info.h"

class QLineEdit;
class QWidget;

namespace tolvane {

struct TAppContext;
struct TDialogTemplate;
class TGroup;

// The recipient or newsgroups and the subject of a composition, asked once
// before its header file is written. The fields show the record's values;
// only OK reads them back, so Escape and the close box keep the record as
// it was. Typing stops at 255 characters, but a longer value taken from
// the answered article is shown and kept whole.
class TReplyFieldsDialog : public QDialog {
  Q_OBJECT

 public:
  // Reads the fields into the record and closes.
  void accept() override;

 protected:
  // The field `firstId` edits `first`, the subject field edits `subject`;
  // the record outlives the dialog.
  TReplyFieldsDialog(QWidget* parent, const TDialogTemplate& dialogTemplate, int firstId, std::string& first,
                     std::string& subject);

 private:
  struct TField {
    QLineEdit* Edit = nullptr;
    std::string* Value = nullptr;
    QString Shown;  // what the field showed at first
  };
  void Fill(TField& field, int id, std::string& value);

  std::array<TField, 2> Fields_;
};

// "Send Mail": To and Subject of a new mail or a mail reply.
class TMailDialog : public TReplyFieldsDialog {
  Q_OBJECT

 public:
  TMailDialog(QWidget* parent, TReplyInfo& reply);
};

// "Create News Message": Groups and Subject of a new article or a follow-up.
class TNewsDialog : public TReplyFieldsDialog {
  Q_OBJECT

 public:
  TNewsDialog(QWidget* parent, TReplyInfo& reply);
};

// "Message": drives one composition. It owns the reply record, and with it
// the header file and the edit file, which go when the dialog goes. Before
// it shows, it asks for the recipient or groups and the subject and writes
// the header file; then the user edits either file in the external editor
// as often as wanted. Done adds the message to its batch and closes; a
// message that cannot be added stays in the open dialog with its files, so
// the user can mend the cause and choose Done again. Cancel, Escape and the
// close box add nothing; after the user changed either file they ask first,
// and keep the discarded pair beside the working files.
class TMsgEditDialog : public QDialog {
  Q_OBJECT

 public:
  // Prepares the message for the kind, area and position (see
  // RunMessageDialog); a reply's edit file holds the quoted article from
  // here on.
  TMsgEditDialog(TAppContext& context, QWidget* parent, TReplyKind kind, const TGroup* area,
                 std::optional<std::size_t> position, bool replyAll = false, const std::string& newMailTo = {});
  ~TMsgEditDialog() override;

  // Runs the set-up the first time (problems of the preparation told, the
  // question about a follow-up whose author asked for mail, the mail or
  // news dialog, the header file), then the dialog itself. Rejected without
  // showing the dialog when the composition ends before it: the user backs
  // out of the question or the mail or news dialog, or a temporary file
  // cannot be written (told).
  int exec() override;

  // Cancel, Escape and the close box: after the user changed the message,
  // asks whether to discard it (No stays in the dialog); a discarded
  // message is kept as the ".discarded" pair.
  void reject() override;

  // Done: adds the message to its batch and closes, or tells why not and
  // stays open.
  void accept() override;

  void EditMessage();
  void EditHeaders();

  [[nodiscard]] const TReplyInfo& Reply() const { return *Draft_.Reply; }

 private:
  // False when the user chose not to go on.
  bool SetUp();
  void StartEditor(const std::string& path);
  void Tell(const QString& text, TIcon icon);

  TAppContext& Context_;
  TReplyDraft Draft_;
  bool SetUpDone_ = false;
};

// Runs the message-control dialog modally for one message and discards it
// (with its temporary files) when it closes: with an area and a position a
// reply to that article, with news and an area alone a new article to it,
// with mail and no area a new mail.
// With `replyAll`, a mail reply goes to the answered article's other
// recipients too (Cc). A new mail's recipient starts as `newMailTo` (a
// mail link's address).
void RunMessageDialog(TAppContext& context, QWidget* parent, TReplyKind kind, const TGroup* area,
                      std::optional<std::size_t> position, bool replyAll = false, const std::string& newMailTo = {});

}  // namespace tolvane
