// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/work_progress.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tolvane {
namespace {

// The steps of the bar, and how often it is brought up to date.
constexpr int kSteps = 1000;
constexpr std::chrono::milliseconds kTick{50};

}  // namespace

TWorkProgress::TWorkProgress(QWidget* parent, QString title, QString label, TProgress progress,
                             std::function<void()> cancel, std::chrono::milliseconds delay)
    : Parent_(parent),
      Title_(std::move(title)),
      Label_(std::move(label)),
      Progress_(std::move(progress)),
      Cancel_(std::move(cancel)),
      Delay_(delay),
      Start_(std::chrono::steady_clock::now()) {
  connect(&Timer_, &QTimer::timeout, this, &TWorkProgress::Update);
  Timer_.start(std::min(kTick, Delay_));
  if (Delay_.count() == 0) Update();
}

TWorkProgress::~TWorkProgress() { delete Dialog_.data(); }

void TWorkProgress::Show() {
  // A dialog of its own rather than QProgressDialog, whose setValue runs
  // the event loop when it is modal: the work's end would then be handled
  // inside this timer's call.
  Dialog_ = new QDialog(Parent_);
  Dialog_->setWindowTitle(Title_);
  Dialog_->setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(Dialog_);
  Shown_ = new QLabel(Label_, Dialog_);
  Bar_ = new QProgressBar(Dialog_);
  Bar_->setRange(0, kSteps);
  Bar_->setValue(0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, Dialog_);
  layout->addWidget(Shown_);
  layout->addWidget(Bar_);
  layout->addWidget(buttons);
  // Cancel, Escape and the close box all ask the work to stop; the dialog
  // stays until the work has.
  connect(buttons, &QDialogButtonBox::rejected, this, &TWorkProgress::CancelWork);
  connect(Dialog_, &QDialog::rejected, this, &TWorkProgress::CancelWork);
  Dialog_->setMinimumWidth(Dialog_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
  Dialog_->show();
}

void TWorkProgress::CancelWork() {
  if (Dialog_ && Dialog_->isHidden()) Dialog_->show();
  if (Shown_ != nullptr) Shown_->setText(tr("Cancelling..."));
  if (Cancel_) {
    const std::function<void()> cancel = std::move(Cancel_);
    Cancel_ = nullptr;
    cancel();
  }
}

void TWorkProgress::Update() {
  if (!Dialog_) {
    if (std::chrono::steady_clock::now() - Start_ < Delay_ || Parent_.isNull()) return;
    Timer_.setInterval(kTick);
    Show();
  }
  // Work that cannot tell how far it is has a busy bar.
  const auto [done, total] = Progress_();
  Bar_->setRange(0, total > 0 ? kSteps : 0);
  if (total > 0) Bar_->setValue(static_cast<int>(std::min(done, total) * kSteps / total));
}

}  // namespace tolvane
