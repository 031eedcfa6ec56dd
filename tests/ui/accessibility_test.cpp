// SPDX-License-Identifier: GPL-3.0-or-later
// Names a screen reader can say: every focusable control of every window
// (the frame, the packet, group and article windows over the sample packet,
// and every dialog template) has an accessible name, and the article list
// says each line in words.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDialog>
#include <QListView>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "ui/article_window.h"
#include "ui/dialog_builder.h"
#include "ui/group_window.h"
#include "ui/packet_window.h"
#include "ui/resources.h"
#include "ui/tab_stop_delegate.h"

namespace tolvane {
namespace {

// The focusable controls under `object` that a screen reader could not
// name, one line each: their class, role and where they are.
std::vector<std::string> Unnamed(QObject* object) {
  std::vector<std::string> unnamed;
  std::vector<std::pair<QAccessibleInterface*, std::string>> waiting;
  if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(object)) waiting.emplace_back(root, "");
  while (!waiting.empty()) {
    auto [node, path] = waiting.back();
    waiting.pop_back();
    const QObject* owner = node->object();
    const std::string here = path + "/" + (owner != nullptr ? owner->metaObject()->className() : "item");
    const QAccessible::State state = node->state();
    if (state.focusable && !state.invisible && node->text(QAccessible::Name).trimmed().isEmpty()) {
      unnamed.push_back(here + " (role " + std::to_string(node->role()) + ")");
    }
    // The lines of a list are its model's; the list itself is checked.
    if (qobject_cast<const QAbstractItemView*>(owner) != nullptr) continue;
    for (int i = 0; i < node->childCount(); ++i) {
      if (QAccessibleInterface* child = node->child(i)) waiting.emplace_back(child, here);
    }
  }
  return unnamed;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

class Accessibility : public test::TAppFixture {};

TEST_F(Accessibility, EveryFocusableControlOfEveryWindowHasAName) {
  Start();
  Frame().show();
  Client().OpenPath(TOLVANE_TEST_DATA "/../../examples/sample");
  auto* packet = Active<TPacketWindow>();
  ASSERT_NE(packet, nullptr);
  packet->OpenArea();
  WaitForReading();
  auto* group = Active<TGroupWindow>();
  ASSERT_NE(group, nullptr);
  // A line in words: unread, the mark, the author, the lines, the subject.
  const QAbstractItemModel* lines = group->List()->model();
  ASSERT_GT(lines->rowCount(), 0);
  const QString first = lines->data(lines->index(0, 0), Qt::AccessibleTextRole).toString();
  const QStringList columns = lines->data(lines->index(0, 0), kColumnsRole).toStringList();
  ASSERT_EQ(columns.size(), 4);
  EXPECT_EQ(
      first,
      QString("Unread. From %1, %2 lines, %3").arg(columns[1].trimmed(), columns[2].trimmed(), columns[3].trimmed()));
  group->Read();
  ASSERT_NE(Active<TArticleWindow>(), nullptr);
  for (QMdiSubWindow* child : Client().subWindowList()) {
    SCOPED_TRACE(child->windowTitle().toStdString());
    const std::vector<std::string> unnamed = Unnamed(child->widget());
    EXPECT_TRUE(unnamed.empty()) << "focusable controls without an accessible name:" << Lines(unnamed);
  }
  const std::vector<std::string> frame = Unnamed(&Frame());
  EXPECT_TRUE(frame.empty()) << "in the frame:" << Lines(frame);

  for (const TDialogTemplate* dialogTemplate : kDialogTemplates) {
    SCOPED_TRACE(dialogTemplate->Name);
    QDialog dialog;
    BuildDialog(dialog, *dialogTemplate);
    dialog.show();
    const std::vector<std::string> unnamed = Unnamed(&dialog);
    EXPECT_TRUE(unnamed.empty()) << "focusable controls without an accessible name:" << Lines(unnamed);
  }
}

}  // namespace
}  // namespace tolvane
