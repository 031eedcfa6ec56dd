// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "app/recent_packets.h"
#include "ui/command_ids.h"
#include "ui/kesp_client.h"
#include "ui/menu_builder.h"
#include "ui/qt_strings.h"
#include "ui/resources.h"

namespace tolvane {
namespace {

// Copy belongs to the focused text control, while it has a selection.
bool TextHasSelection(QWidget* focus) {
  if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) return text->textCursor().hasSelection();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) return line->hasSelectedText();
  return false;
}

void CopyText(QWidget* focus) {
  if (auto* text = qobject_cast<QPlainTextEdit*>(focus)) text->copy();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) line->copy();
}

// The menu bar and its popups take the focus while a menu is used from the
// keyboard; they are never the control a command is meant for.
bool IsMenu(const QWidget* widget) {
  return qobject_cast<const QMenuBar*>(widget) != nullptr || qobject_cast<const QMenu*>(widget) != nullptr;
}

// The View menu's check items, which the window that takes them marks.
bool IsViewChoice(int command) { return command >= kCmViewThreads && command <= kCmShowUnreadOnly; }

// The View menu's choices of one of several: each set shown as radio items.
bool IsSortChoice(int command) { return command >= kCmSortSubject && command <= kCmSortLines; }
bool IsShowChoice(int command) { return command == kCmShowAll || command == kCmShowUnreadOnly; }

}  // namespace

TMainFrame::TMainFrame(TAppContext& context, std::function<bool()> mayClose) : MayClose_(std::move(mayClose)) {
  setWindowTitle("Tolvane");
  Client_ = new TKESPClient(context, this);
  setCentralWidget(Client_);
  BuildMenuBar(*menuBar(), kKespMenu);
  // Marked by the window's choice alone, so one may be unmarked as well.
  auto* sorts = new QActionGroup(this);
  auto* shows = new QActionGroup(this);
  for (QActionGroup* group : {sorts, shows})
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (QAction* action : menuBar()->findChildren<QAction*>()) {
    const int command = CommandIdOf(action);
    if (command == 0) continue;
    if (IsSortChoice(command)) sorts->addAction(action);
    if (IsShowChoice(command)) shows->addAction(action);
    if (command == kCmFixedFont || command == kCmReadOnToUnread || command == kCmAllHeaders ||
        command == kCmWrapLongLines || IsViewChoice(command)) {
      action->setCheckable(true);
    }
    connect(action, &QAction::triggered, this, [this, action, command] {
      // Qt moves a checkable item's mark before it reports the click; the
      // mark belongs to the command that handles the item, so it reads the
      // mark as it stood.
      if (action->isCheckable()) action->setChecked(!action->isChecked());
      Dispatch(command);
    });
  }
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
    connect(menu, &QMenu::aboutToShow, this, &TMainFrame::UpdateCommands);
  }
  // Recent Packets stands above Close in the File popup.
  if (QAction* close = Action(kCmCloseChild); close != nullptr && qobject_cast<QMenu*>(close->parent()) != nullptr) {
    auto* file = qobject_cast<QMenu*>(close->parent());
    RecentMenu_ = new QMenu(tr("&Recent Packets"), file);
    file->insertMenu(close, RecentMenu_);
    connect(RecentMenu_, &QMenu::aboutToShow, this, &TMainFrame::ListRecentPackets);
  }
  if (QAction* cascade = Action(kCmCascade)) {
    WindowMenu_ = qobject_cast<QMenu*>(cascade->parent());
    if (WindowMenu_ != nullptr) connect(WindowMenu_, &QMenu::aboutToShow, this, &TMainFrame::ListChildWindows);
  }

  connect(Client_, &QMdiArea::subWindowActivated, this, &TMainFrame::UpdateCommands);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!IsMenu(now)) FocusBeforeMenu_ = now;
    // The Copy item follows the selection of the focused text control.
    if (auto* text = qobject_cast<QPlainTextEdit*>(now)) {
      connect(text, &QPlainTextEdit::selectionChanged, this, &TMainFrame::UpdateCommands, Qt::UniqueConnection);
    } else if (auto* line = qobject_cast<QLineEdit*>(now)) {
      connect(line, &QLineEdit::selectionChanged, this, &TMainFrame::UpdateCommands, Qt::UniqueConnection);
    }
    UpdateCommands();
  });
  UpdateCommands();
}

TMainFrame::~TMainFrame() {
  // The focus moves while the child windows are destroyed; the menu must not
  // be updated by then.
  disconnect(qApp, nullptr, this, nullptr);
  disconnect(Client_, nullptr, this, nullptr);
}

QAction* TMainFrame::Action(int command) const { return FindAction(menuBar(), command); }

QWidget* TMainFrame::FocusedControl() const {
  QWidget* focus = QApplication::focusWidget();
  return IsMenu(focus) ? FocusBeforeMenu_.data() : focus;
}

TCommandTarget* TMainFrame::TargetOf(int command) const {
  if (command == kCmEditCopy) return nullptr;  // the text control's own, see Dispatch
  QMdiSubWindow* active = Client_->activeSubWindow();
  QWidget* child = active != nullptr ? active->widget() : nullptr;
  // The focused control and the windows that hold it, up to the active
  // child window; the child window itself even when the focus is elsewhere.
  for (QWidget* w = FocusedControl(); w != nullptr && child != nullptr; w = w->parentWidget()) {
    if (!child->isAncestorOf(w) && w != child) break;
    if (auto* target = dynamic_cast<TCommandTarget*>(w); target != nullptr && target->HandlesCommand(command)) {
      return target;
    }
    if (w == child) break;
  }
  if (auto* target = dynamic_cast<TCommandTarget*>(child); target != nullptr && target->HandlesCommand(command)) {
    return target;
  }
  if (Client_->HandlesCommand(command)) return Client_;
  if (HandlesCommand(command)) return const_cast<TMainFrame*>(this);
  return nullptr;
}

bool TMainFrame::Dispatch(int command) {
  if (command == kCmEditCopy) {
    QWidget* focus = FocusedControl();
    if (!TextHasSelection(focus)) return false;
    CopyText(focus);
    return true;
  }
  TCommandTarget* target = TargetOf(command);
  if (target == nullptr) return false;
  target->DoCommand(command);
  UpdateCommands();
  return true;
}

void TMainFrame::UpdateCommands() {
  for (QAction* action : menuBar()->findChildren<QAction*>()) {
    const int command = CommandIdOf(action);
    if (command == 0) continue;
    TCommandTarget* target = command == kCmEditCopy ? nullptr : TargetOf(command);
    action->setEnabled(command == kCmEditCopy ? TextHasSelection(FocusedControl()) : target != nullptr);
    // The View menu's marks follow the active group window's choice.
    if (IsViewChoice(command)) action->setChecked(target != nullptr && target->CommandChecked(command));
  }
}

void TMainFrame::ListRecentPackets() {
  RecentMenu_->clear();
  const std::vector<TRecentPacket>& recent = Client_->RecentPackets();
  if (recent.empty()) {
    RecentMenu_->addAction(tr("No packets yet"))->setEnabled(false);
    return;
  }
  for (std::size_t i = 0; i < recent.size(); ++i) {
    // "&1" to "&9", then "1&0".
    const QString number = i < 9 ? QString("&%1").arg(i + 1) : QString("1&0");
    QString text = number + ' ' + PathToQString(recent[i].Path).replace('&', "&&");
    if (recent[i].Unread) text = tr("%1 (%2 unread)").arg(text).arg(static_cast<qlonglong>(*recent[i].Unread));
    const std::string path = recent[i].Path;
    connect(RecentMenu_->addAction(text), &QAction::triggered, this, [this, path] { Client_->OpenPath(path); });
  }
}

void TMainFrame::ListChildWindows() {
  for (QAction* action : ChildActions_) {
    WindowMenu_->removeAction(action);
    delete action;
  }
  ChildActions_.clear();
  const QList<QMdiSubWindow*> frames = Client_->subWindowList(QMdiArea::CreationOrder);
  if (frames.isEmpty()) return;
  ChildActions_.append(WindowMenu_->addSeparator());
  int number = 1;
  for (QMdiSubWindow* frame : frames) {
    QAction* item = WindowMenu_->addAction(QString("&%1 %2").arg(number++).arg(frame->windowTitle()));
    item->setCheckable(true);
    item->setChecked(frame == Client_->activeSubWindow());
    // The frame as the context: the item does nothing once its window is gone.
    connect(item, &QAction::triggered, frame, [this, frame] { Client_->setActiveSubWindow(frame); });
    ChildActions_.append(item);
  }
}

bool TMainFrame::HandlesCommand(int command) const { return command == kCmExit; }

void TMainFrame::DoCommand(int command) {
  if (command == kCmExit) close();
}

void TMainFrame::closeEvent(QCloseEvent* event) {
  if (MayClose_ && !MayClose_()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace tolvane
