// SPDX-License-Identifier: GPL-3.0-or-later
// A progress dialog over work that runs off the GUI thread (indexing an
// area, saving a selection): it shows once the work has run a short while,
// its bar follows what the work tells, and its Cancel button (or Escape)
// asks the work to stop. The window stays alive throughout.
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

class QLabel;
class QProgressBar;
class QWidget;

namespace tolvane {

class TWorkProgress : public QObject {
  Q_OBJECT

 public:
  // How long work may run before its progress dialog shows.
  static constexpr std::chrono::milliseconds kDelay{500};

  // How far the work has come: done, of total (any unit; total 0 when not
  // known yet).
  using TProgress = std::function<std::pair<std::uint64_t, std::uint64_t>()>;

  // The dialog, once shown, is modal over the program and a child of
  // `parent`; `cancel` is called on the GUI thread when the user cancels.
  // With no delay it shows at once; with a total of 0 its bar is busy.
  TWorkProgress(QWidget* parent, QString title, QString label, TProgress progress, std::function<void()> cancel,
                std::chrono::milliseconds delay = kDelay);
  // Closes the dialog.
  ~TWorkProgress() override;
  TWorkProgress(const TWorkProgress&) = delete;
  TWorkProgress& operator=(const TWorkProgress&) = delete;

  // The dialog, while it shows: a label, a bar and a Cancel button.
  [[nodiscard]] QDialog* Dialog() const { return Dialog_.data(); }

 private:
  void Update();
  void Show();
  void CancelWork();

  QPointer<QWidget> Parent_;
  QString Title_;
  QString Label_;
  TProgress Progress_;
  std::function<void()> Cancel_;
  std::chrono::milliseconds Delay_;
  std::chrono::steady_clock::time_point Start_;
  QTimer Timer_;
  QPointer<QDialog> Dialog_;
  QLabel* Shown_ = nullptr;
  QProgressBar* Bar_ = nullptr;
};

}  // namespace tolvane
