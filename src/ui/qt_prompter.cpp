// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt prompter: message boxes, and file dialogs whose list is filtered
// by a proxy model that applies MatchesFilter, so "AREAS*.*" shows "areas"
// on a file system that tells letter cases apart.
#include "ui/qt_prompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>

#include <algorithm>

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_filter.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/modal_dialog.h"
#include "ui/qt_strings.h"

namespace tolvane {
namespace {

QMessageBox::Icon QtIcon(TIcon icon) {
  switch (icon) {
    case TIcon::None:
      return QMessageBox::NoIcon;
    case TIcon::Question:
      return QMessageBox::Question;
    case TIcon::Warning:
      return QMessageBox::Warning;
    case TIcon::Error:
      return QMessageBox::Critical;
    case TIcon::Information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

// One button of a box: Qt's standard button, its text with its mnemonic
// (the box presses it for the letter alone, or with Alt), and the answer
// it gives.
struct TBoxButton {
  QMessageBox::StandardButton Button;
  const char* Text;
  TAnswer Answer;
};

std::vector<TBoxButton> ButtonsOf(TButtons buttons) {
  const TBoxButton ok{QMessageBox::Ok, QT_TRANSLATE_NOOP("TQtPrompter", "&OK"), TAnswer::Ok};
  const TBoxButton yes{QMessageBox::Yes, QT_TRANSLATE_NOOP("TQtPrompter", "&Yes"), TAnswer::Yes};
  const TBoxButton no{QMessageBox::No, QT_TRANSLATE_NOOP("TQtPrompter", "&No"), TAnswer::No};
  const TBoxButton cancel{QMessageBox::Cancel, QT_TRANSLATE_NOOP("TQtPrompter", "&Cancel"), TAnswer::Cancel};
  switch (buttons) {
    case TButtons::Ok:
      return {ok};
    case TButtons::YesNo:
      return {yes, no};
    case TButtons::YesNoCancel:
      return {yes, no, cancel};
  }
  return {ok};
}

// A message box centred over its owner and wide enough for its caption.
// On a question without a Cancel button, Escape and the close box back out
// of it (Cancel) rather than press No.
class TAnswerBox : public QMessageBox {
 public:
  TAnswerBox(Icon icon, const QString& caption, const QString& text, QWidget* owner, bool backsOut)
      : QMessageBox(icon, caption, text, NoButton, owner), BacksOut_(backsOut) {
    // The box sizes itself to its text whenever it lays itself out; a
    // spacer across its grid keeps room for the caption.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
      const QMargins margins = grid->contentsMargins();
      int room = CaptionWidth(caption, *this) - margins.left() - margins.right();
      if (const QScreen* shown = owner != nullptr ? owner->screen() : screen()) {
        room = std::min(room, shown->availableGeometry().width() * 3 / 4);
      }
      grid->addItem(new QSpacerItem(room, 0), grid->rowCount(), 0, 1, grid->columnCount());
    }
  }

  [[nodiscard]] bool BackedOut() const { return BackedOut_; }

 protected:
  void showEvent(QShowEvent* event) override {
    // The box takes its size here.
    QMessageBox::showEvent(event);
    CentreOver(*this, parentWidget());
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (BacksOut_ && event->matches(QKeySequence::Cancel)) {
      BackOut();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

  void closeEvent(QCloseEvent* event) override {
    if (BacksOut_ && clickedButton() == nullptr) {
      BackedOut_ = true;
      QDialog::closeEvent(event);  // rejects, without pressing the escape button
      return;
    }
    QMessageBox::closeEvent(event);
  }

 private:
  void BackOut() {
    BackedOut_ = true;
    reject();
  }

  bool BacksOut_;
  bool BackedOut_ = false;
};

// Shows the files of the dialog's list that the selected filter's pattern
// matches; folders always, so the user can move between them.
class TFilterProxy : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void SetPattern(std::string pattern) {
    Pattern_ = std::move(pattern);
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override {
    if (Pattern_.empty()) return true;
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr) return true;
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    return files->isDir(index) || MatchesFilter(PathToStdString(files->fileName(index)), Pattern_);
  }

 private:
  std::string Pattern_;
};

// The file dialog with the one check that Qt's save dialog leaves out: the
// folder of the chosen name must exist. It opens centred over its owner.
class TFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    if (acceptMode() == AcceptSave && !files.isEmpty()) {
      const QFileInfo chosen(files.first());
      if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
        QMessageBox::warning(
            this, windowTitle(),
            QCoreApplication::translate("TQtPrompter", "%1\nPath not found.\nPlease verify the correct path was given.")
                .arg(QDir::toNativeSeparators(chosen.absolutePath())));
        return;
      }
    }
    QFileDialog::accept();
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QFileDialog::showEvent(event);
    CentreOver(*this, parentWidget());
  }
};

}  // namespace

TQtPrompter::TQtPrompter(QWidget* owner) : Owner_(owner) {}

QWidget* TQtPrompter::Owner() const {
  if (Owner_) return Owner_.data();
  // A dialog just hidden may still be the active window until the window
  // system says otherwise: its owner owns the next dialog, not it, which
  // may be about to go (TModalDialog::DeleteLater).
  QWidget* owner = QApplication::activeWindow();
  while (owner != nullptr && owner->isHidden()) {
    owner = owner->parentWidget() != nullptr ? owner->parentWidget()->window() : nullptr;
  }
  return owner;
}

TAnswer TQtPrompter::Show(const TMessageBox& box) {
  TModalDialog<TAnswerBox> message(QtIcon(box.Icon), ToQString(ShownCaption(box)), ToQString(box.Text), Owner(),
                                   box.Buttons == TButtons::YesNo);
  message->setTextFormat(Qt::PlainText);
  const std::vector<TBoxButton> buttons = ButtonsOf(box.Buttons);
  for (const TBoxButton& entry : buttons) {
    QPushButton* button = message->addButton(entry.Button);
    button->setText(QCoreApplication::translate("TQtPrompter", entry.Text));
  }
  message->setDefaultButton(buttons.front().Button);
  message->setEscapeButton(buttons.back().Button);
  // A box whose owner went while it ran was not answered.
  message.Exec();
  if (message.Get() == nullptr || message->BackedOut()) return TAnswer::Cancel;

  const QMessageBox::StandardButton clicked = message->standardButton(message->clickedButton());
  for (const TBoxButton& entry : buttons) {
    if (entry.Button == clicked) return entry.Answer;
  }
  return buttons.back().Answer;
}

TFileChoice TQtPrompter::ChooseFile(const TFileRequest& request) {
  TModalDialog<TFileDialog> owned(Owner(), ToQString(request.Title),
                                  request.Folder.empty() ? QDir::currentPath() : PathToQString(request.Folder));
  TFileDialog& dialog = *owned;
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails |
                    QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.Directory ? QFileDialog::Directory
                                       : (request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile));
  if (request.Directory) dialog.setOption(QFileDialog::ShowDirsOnly);

  // Qt's own name filtering is told to show everything; the proxy filters.
  QStringList nameFilters;
  for (const TFileFilter& filter : request.Filters) nameFilters << ToQString(filter.Label) + QStringLiteral(" (*)");
  auto* proxy = new TFilterProxy(&dialog);
  dialog.setProxyModel(proxy);
  if (!nameFilters.isEmpty()) {
    dialog.setNameFilters(nameFilters);
    proxy->SetPattern(request.Filters.front().Pattern);
  }
  // The dialog names the selected filter by its label alone, as it shows it
  // (with runs of blanks made one).
  QObject::connect(&dialog, &QFileDialog::filterSelected, proxy, [&dialog, &request, proxy] {
    const QString selected = dialog.selectedNameFilter();
    std::string pattern;
    for (const TFileFilter& filter : request.Filters) {
      if (ToQString(filter.Label).simplified() == selected) {
        pattern = filter.Pattern;
        break;
      }
    }
    proxy->SetPattern(pattern);
  });

  // Qt adds its default suffix by the same rule before it checks that the
  // file exists; the result gets the rule applied once more below.
  std::string_view extension = request.DefaultExtension;
  if (extension.starts_with('.')) extension.remove_prefix(1);
  if (!extension.empty() && extension != "*") dialog.setDefaultSuffix(ToQString(extension));
  if (!request.InitialName.empty()) dialog.selectFile(PathToQString(request.InitialName));

  const bool accepted = owned.Exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  const std::string chosen = accepted ? PathToStdString(dialog.selectedFiles().first()) : std::string();
  // What was chosen (a folder to read, say) is not kept waiting for the
  // dialog's going; the filter's handler, which knows the request, goes now.
  QObject::disconnect(&dialog, &QFileDialog::filterSelected, proxy, nullptr);
  owned.DeleteLater();
  if (!accepted) return {};
  return {true, WithDefaultExtension(chosen, request.DefaultExtension), 0};
}

TPickChoice TQtPrompter::PickItemsAndFolder(const TPickRequest& request) {
  TModalDialog<QDialog> owned(Owner());
  QDialog& dialog = *owned;
  dialog.setWindowTitle(ToQString(request.Title));
  auto* layout = new QGridLayout(&dialog);
  auto* items = new QListWidget(&dialog);
  items->setProperty(kControlIdProperty, kIdPickItems);
  for (const std::string& item : request.Items) {
    auto* line = new QListWidgetItem(ToQString(item), items);
    line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
    line->setCheckState(Qt::Checked);
  }
  auto* itemsLabel = new QLabel(QStringLiteral("&Attachments:"), &dialog);
  itemsLabel->setBuddy(items);
  auto* folder = new QLineEdit(PathToQString(request.Folder), &dialog);
  folder->setProperty(kControlIdProperty, kIdPickFolder);
  auto* folderLabel = new QLabel(QStringLiteral("&Folder:"), &dialog);
  folderLabel->setBuddy(folder);
  auto* browse = new QPushButton(QStringLiteral("&Browse..."), &dialog);
  browse->setProperty(kControlIdProperty, kIdPickBrowse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setProperty(kControlIdProperty, kIdOk);
  buttons->button(QDialogButtonBox::Cancel)->setProperty(kControlIdProperty, kIdCancel);
  bool open = false;
  if (request.OfferOpen) {
    QPushButton* openButton = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::ActionRole);
    openButton->setProperty(kControlIdProperty, kIdPickOpen);
    QObject::connect(openButton, &QPushButton::clicked, &dialog, [&dialog, &open] {
      open = true;
      dialog.accept();
    });
  }
  layout->addWidget(itemsLabel, 0, 0, 1, 3);
  layout->addWidget(items, 1, 0, 1, 3);
  layout->addWidget(folderLabel, 2, 0);
  layout->addWidget(folder, 2, 1);
  layout->addWidget(browse, 2, 2);
  layout->addWidget(buttons, 3, 0, 1, 3);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, folder] {
    const QString chosen = QFileDialog::getExistingDirectory(&dialog, QStringLiteral("Folder for the attachments"),
                                                             folder->text(), QFileDialog::DontUseNativeDialog);
    if (!chosen.isEmpty()) folder->setText(chosen);
  });
  dialog.resize(420, 280);

  if (owned.Exec() != QDialog::Accepted) return {};
  TPickChoice choice{true, {}, PathToStdString(folder->text()), open};
  for (int row = 0; row < items->count(); ++row) {
    if (items->item(row)->checkState() == Qt::Checked) choice.Items.push_back(static_cast<std::size_t>(row));
  }
  // Opening needs no folder.
  if (choice.Items.empty() || (!open && choice.Folder.empty())) return {};
  return choice;
}

}  // namespace tolvane
