// The group window: its lines, layout, Save into a folder with the marks,
// reading an area once, the progress dialog of a long indexing, and the
// list model under Qt's model checker.
#include <QAbstractItemModelTester>
#include <QListView>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTimer>

#include "app_fixture.h"
#include "area_fixture.h"
#include "store/group.h"
#include "ui/article_list_model.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/group_window.h"
#include "ui/tab_stop_delegate.h"

namespace tolvane::test {
namespace {

class GroupWindowTest : public TAppFixture {
 protected:
  void SetUp() override {
    Start();
    Area.Name = "misc.test";
    Area.FileName = Dir.File("0000001.MSG");
    Area.SetEncoding("un");
    WriteFile(Area.FileName, Topics(20));
  }

  TGroupWindow* Open() {
    Client().ShowArea(Area);
    return Active<TGroupWindow>();
  }

  static void Select(TGroupWindow& window, std::initializer_list<int> rows) {
    window.List()->clearSelection();
    for (const int row : rows) {
      window.List()->selectionModel()->select(window.List()->model()->index(row, 0), QItemSelectionModel::Select);
    }
  }

  static std::string Line(const TGroupWindow& window, int row) {
    return window.List()->model()->index(row, 0).data(kColumnsRole).toStringList().join('|').toStdString();
  }

  TGroup Area;
};

TEST_F(GroupWindowTest, LinesLayoutAndTheWindowSlot) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "misc.test");
  EXPECT_EQ(Area.Window, window);
  EXPECT_EQ(window->List()->model()->rowCount(), 20);
  EXPECT_EQ(Line(*window, 3), "   |Poster 3|1|Topic 03");
  EXPECT_EQ(window->List()->selectionMode(), QAbstractItemView::ExtendedSelection);

  window->SubWindow()->showNormal();
  window->resize(400, 300);
  ExpectControls(window, {{kIdGroupList, nullptr, {10, 10, 380, 240}},
                          {kIdGroupRead, "&Read", {10, 260, 60, 30}},
                          {kIdGroupPost, "&Post", {80, 260, 60, 30}},
                          {kIdGroupMail, "&Mail", {150, 260, 60, 30}},
                          {kIdGroupSave, "&Save", {220, 260, 60, 30}},
                          {kIdGroupClose, "&Close", {290, 260, 60, 30}}});
  EXPECT_TRUE(FindControl<QPushButton>(window, kIdGroupRead)->isDefault());

  CloseChild(window);
  EXPECT_EQ(Area.Window, nullptr);
}

TEST_F(GroupWindowTest, OpeningAnAreaAgainFindsItsWindowUntilItCloses) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Client().GroupWindowOf(Area), window);

  // A minimized window is still open: it comes forward, no second one.
  window->SubWindow()->showMinimized();
  EXPECT_EQ(Open(), window);
  EXPECT_EQ(Children().size(), 1);

  // Closed but not yet deleted: the area opens in a new window at once.
  window->parentWidget()->close();
  EXPECT_EQ(Client().GroupWindowOf(Area), nullptr);
  TGroupWindow* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, window);
  EXPECT_EQ(Area.Window, again);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Client().GroupWindowOf(Area), again) << "the old window's going leaves the new one in place";
  EXPECT_EQ(Area.Window, again);

  // A window deleted without closing leaves nothing behind.
  delete again->SubWindow();
  EXPECT_EQ(Client().GroupWindowOf(Area), nullptr);
  EXPECT_EQ(Area.Window, nullptr);
  EXPECT_NE(Open(), nullptr);
}

TEST_F(GroupWindowTest, SaveAsksOnceAppendsInOrderAndMarksTheLines) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Select(*window, {9, 2, 5});
  const std::string folder = Dir.File("kept.MBX");
  Prompter.QueueFile(folder);
  window->Save();
  EXPECT_EQ(Prompter.Requests.size(), 1u);
  const std::string saved = ReadFile(folder);
  EXPECT_LT(saved.find("Topic 02"), saved.find("Topic 05"));
  EXPECT_LT(saved.find("Topic 05"), saved.find("Topic 09"));
  for (const int row : {2, 5, 9}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Line(*window, row).substr(0, 3), "S  ");
  }
  EXPECT_EQ(Line(*window, 3).substr(0, 3), "   ");
  EXPECT_TRUE(window->SelectedPositions().empty()) << "saved lines lose their selection";

  // Cancelling the folder dialog saves nothing; no selection saves nothing.
  Prompter.QueueNoFile();
  Select(*window, {0});
  window->Save();
  Prompter.QueueFile(folder);
  window->List()->clearSelection();
  window->Save();
  EXPECT_EQ(ReadFile(folder), saved);
}

TEST_F(GroupWindowTest, ASaveThatFailsSaysWhichFolderAndStops) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Select(*window, {1, 4});
  const std::string folder = Dir.File("no-such-dir/kept.MBX");
  Prompter.QueueFile(folder);
  Prompter.QueueAnswer(TAnswer::Ok);
  window->Save();
  ASSERT_EQ(Prompter.Shown.size(), 1u) << "one message, not one per article";
  EXPECT_NE(Prompter.Shown[0].Text.find(folder), std::string::npos);
  EXPECT_EQ(Line(*window, 1).substr(0, 3), "   ");
}

TEST_F(GroupWindowTest, AnAreaIsReadOnceAndKeepsItsMarks) {
  TGroupWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  Prompter.QueueFile(Dir.File("kept.MBX"));
  window->Save();
  CloseChild(window);
  WriteFile(Area.FileName, Topics(3));  // a second reading would see three
  TGroupWindow* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->List()->model()->rowCount(), 20);
  EXPECT_EQ(Line(*again, 0).substr(0, 3), "S  ");
}

TEST_F(GroupWindowTest, MessageFilesThatCannotBeListed) {
  const struct {
    const char* Name;
    const char* Bytes;  // null: no file
    std::string Text, Caption;
  } cases[] = {
      {"no separator line first", "not a separator\n", std::string(kLineNotInFormat) + "\n", "Test"},
      {"missing file", nullptr, std::string(kCannotOpenGroupFile), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    [&] {  // a failed ASSERT ends this row only
      TGroup area;
      area.Name = "bad.area";
      area.FileName = Dir.File(std::string(c.Name) + ".MSG");
      area.SetEncoding("un");
      if (c.Bytes != nullptr) WriteFile(area.FileName, c.Bytes);
      Prompter.QueueAnswer(TAnswer::Ok);
      Client().ShowArea(area);
      auto* window = Active<TGroupWindow>();
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->List()->model()->rowCount(), 0);
      const TMessageBox& box = Prompter.Shown.back();
      if (c.Caption == "Test") {
        EXPECT_EQ(box.Text, c.Text + area.FileName);
        EXPECT_EQ(box.Caption, "Test");
      } else {
        EXPECT_EQ(box.Text, c.Text);
        EXPECT_EQ(box.Caption, area.FileName);
      }
      CloseChild(window);
    }();
  }
  EXPECT_TRUE(Frame().isVisible()) << "the program goes on";
}

TEST_F(GroupWindowTest, ALongIndexingShowsAProgressDialogAndClosesIt) {
  // Enough bytes for several progress reports.
  std::string bytes;
  const std::string body(1000, 'x');
  while (bytes.size() < (18u << 20)) bytes += "#! rnews 1030\nSubject: s\n\n" + body + "\n";
  WriteFile(Area.FileName, bytes);
  int seen = 0;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (qobject_cast<QProgressDialog*>(top) != nullptr && top->isVisible()) ++seen;
    }
  });
  watch.start(0);
  auto* window = new TGroupWindow(Client(), Area, std::chrono::milliseconds(0));
  Client().AddChild(window);
  watch.stop();
  EXPECT_GT(seen, 0) << "the dialog showed while the area was read";
  EXPECT_GT(window->List()->model()->rowCount(), 1000);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(qobject_cast<QProgressDialog*>(top) != nullptr && top->isVisible());
  }
  for (QProgressDialog* dialog : window->findChildren<QProgressDialog*>()) EXPECT_FALSE(dialog->isVisible());
}

TEST_F(GroupWindowTest, TheModelPassesQtsChecksAndAnswersRowsOutsideTheIndex) {
  ASSERT_TRUE(Area.LoadArticles().Ok());
  // A row the view could ask for after the index shrank under it.
  struct TProbe : TArticleListModel {
    using TArticleListModel::TArticleListModel;
    QModelIndex Row(int row) const { return createIndex(row, 0); }
  };
  TProbe model(Area, nullptr);
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), 20);
  EXPECT_FALSE(model.data(model.Row(25), Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.data(model.Row(25), kColumnsRole).isValid());
  EXPECT_FALSE(model.data(model.Row(-1), Qt::DisplayRole).isValid());
  // A changed line tells the role the delegate paints from.
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.RowChanged(3);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 3);
  EXPECT_TRUE(changed[0][2].value<QList<int>>().contains(kColumnsRole));
  model.RowChanged(25);  // outside: nothing happens
  model.RowChanged(-1);
  EXPECT_EQ(changed.size(), 1);
  model.Reload();
  EXPECT_EQ(model.rowCount(), 20);
}

}  // namespace
}  // namespace tolvane::test
