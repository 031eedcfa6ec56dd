// SPDX-License-Identifier: GPL-3.0-or-later
// Driving modal dialogs from a GUI test: the code under test runs exec(),
// and a handler set up beforehand acts on the dialog from inside that loop.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tolvane::test {

// Waits for the next modal widget of type T (a QMessageBox, a QFileDialog)
// and runs `action` on it once, from the event loop of whatever exec() is
// running. The action must close the dialog. Fails the test when no such
// dialog has been shown by the end of the handler's scope. Handlers nest:
// one made inside an action waits for a dialog that the action opens.
template <class T>
class TWhenModal {
 public:
  explicit TWhenModal(std::function<void(T*)> action) : Action_(std::move(action)) {
    QObject::connect(&Poll_, &QTimer::timeout, [this] { Check(); });
    Poll_.start(5);
  }
  ~TWhenModal() {
    if (!Ran_) ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " was shown";
  }
  TWhenModal(const TWhenModal&) = delete;
  TWhenModal& operator=(const TWhenModal&) = delete;

 private:
  void Check() {
    T* widget = qobject_cast<T*>(QApplication::activeModalWidget());
    if (widget == nullptr || !widget->isVisible()) return;
    Poll_.stop();
    Ran_ = true;
    Action_(widget);
  }

  QTimer Poll_;
  std::function<void(T*)> Action_;
  bool Ran_ = false;
};

}  // namespace tolvane::test
