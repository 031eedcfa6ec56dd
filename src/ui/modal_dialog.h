// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog run once with exec(), made on the heap with its parent: should
// the parent go while the dialog runs, the parent deletes it and the
// caller sees it gone, where a dialog on the stack would be deleted twice.
// Otherwise it is deleted when this goes, or later on DeleteLater.
#pragma once

#include <QDialog>
#include <QPointer>
#include <utility>

namespace tolvane {

template <class T>
class TModalDialog {
 public:
  template <class... TArgs>
  explicit TModalDialog(TArgs&&... args) : Dialog_(new T(std::forward<TArgs>(args)...)) {}
  ~TModalDialog() { delete Dialog_.data(); }
  TModalDialog(const TModalDialog&) = delete;
  TModalDialog& operator=(const TModalDialog&) = delete;

  // Runs the dialog; QDialog::Rejected when it went while it ran.
  int Exec() {
    if (!Dialog_) return QDialog::Rejected;
    const int result = Dialog_->exec();
    return Dialog_ ? result : QDialog::Rejected;
  }

  // Hides the dialog and has it deleted once the event loop runs again,
  // for a dialog whose going takes a while (the file dialog waits for the
  // thread that looks at the files it shows), so the work it was asked for
  // starts meanwhile. Its parent stays, hidden windows own no new dialog
  // (TQtPrompter::Owner), so nothing is taken along when it goes.
  void DeleteLater() {
    if (!Dialog_) return;
    Dialog_->hide();
    Dialog_->deleteLater();
    Dialog_ = nullptr;
  }

  // The dialog; null once its parent has deleted it.
  [[nodiscard]] T* Get() const { return Dialog_.data(); }
  T* operator->() const { return Dialog_.data(); }
  T& operator*() const { return *Dialog_; }

 private:
  QPointer<T> Dialog_;
};

}  // namespace tolvane
