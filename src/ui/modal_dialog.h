// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog run once with exec(), made on the heap with its parent: should
// the parent go while the dialog runs, the parent deletes it and the
// caller sees it gone, where a dialog on the stack would be deleted twice.
// Otherwise it is deleted when this goes (at once: a dialog left for later
// could be taken as the owner of the next one, and take it along).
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

  // The dialog; null once its parent has deleted it.
  [[nodiscard]] T* Get() const { return Dialog_.data(); }
  T* operator->() const { return Dialog_.data(); }
  T& operator*() const { return *Dialog_; }

 private:
  QPointer<T> Dialog_;
};

}  // namespace tolvane
