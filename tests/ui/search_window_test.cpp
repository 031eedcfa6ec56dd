// SPDX-License-Identifier: GPL-3.0-or-later
// Search All Areas: the dialog, the search over every open packet's areas,
// and the results window, whose Read, Save, Post and Mail work on the
// selected lines as a group window's do.
#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "app_fixture.h"
#include "common/paths.h"
#include "modal_dialogs.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/kesp_client.h"
#include "ui/search_results_window.h"
#include "ui/tab_stop_delegate.h"
#include "ui/type_ahead_list.h"

namespace tolvane::test {
namespace {

class SearchWindowTest : public TAppFixture {
 protected:
  void SetUp() override {
    Start();
    // The packet of tests/data/threads, copied so that saving marks it
    // nowhere but here.
    for (const char* name : {"AREAS", "0000001.MSG", "0000002.MSG"}) {
      WriteFile(Dir.File(name), ReadFile(JoinPath(DataFile("threads"), name)));
    }
    Client().OpenAreasFile(Dir.File("AREAS"));
  }

  // Runs Search All Areas for `text` in `in`, as the user fills the dialog.
  TSearchResultsWindow* Search(const QString& text, int in = kIdSearchArticles, bool matchCase = false) {
    TWhenModal<QDialog> fill([&](QDialog* dialog) {
      FindControl<QLineEdit>(dialog, kIdSearchText)->setText(text);
      FindControl<QRadioButton>(dialog, in)->setChecked(true);
      FindControl<QCheckBox>(dialog, kIdSearchMatchCase)->setChecked(matchCase);
      dialog->accept();
    });
    Client().DoCommand(kCmSearchAllAreas);
    return Active<TSearchResultsWindow>();
  }

  static std::vector<std::string> Lines(const TSearchResultsWindow& window) {
    std::vector<std::string> lines;
    const QAbstractItemModel* model = window.List()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      lines.push_back(model->index(row, 0).data(kColumnsRole).toStringList().join('|').toStdString());
    }
    return lines;
  }

  static void SelectAll(TSearchResultsWindow& window) { window.List()->selectAll(); }
};

TEST_F(SearchWindowTest, EveryOpenAreaIsSearchedAndTheHitsListedByArea) {
  TSearchResultsWindow* window = Search("OOLONG");
  ASSERT_NE(window, nullptr);
  QAbstractItemModelTester tester(window->List()->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
  EXPECT_EQ(Lines(*window),
            (std::vector<std::string>{"rec.tea|Bo <bo@x.org>|1|Re: Oolong", "rec.tea|Cy <cy@x.org>|1|Re: Oolong",
                                      "mail|Ann <ann@x.org>|2|Tasting notes",
                                      "mail|Bj\xc3\xb6rn <bo@x.org>|1|Re: Tasting notes"}));
  EXPECT_NE(window->windowTitle().indexOf("4 found"), -1) << window->windowTitle().toStdString();

  // The dialog keeps what was asked last; subjects with letter case.
  TSearchResultsWindow* subjects = Search("Tasting", kIdSearchSubjects, true);
  ASSERT_NE(subjects, nullptr);
  EXPECT_EQ(Lines(*subjects).size(), 2u);
  TSearchResultsWindow* none = Search("tasting", kIdSearchSubjects, true);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(Lines(*none).empty());
}

TEST_F(SearchWindowTest, ReadOpensAWindowForEachAreaAndSaveKeepsEveryHit) {
  TSearchResultsWindow* window = Search("oolong");
  ASSERT_NE(window, nullptr);
  SelectAll(*window);
  const int before = static_cast<int>(Children().size());
  window->Read();
  EXPECT_EQ(static_cast<int>(Children().size()), before + 2);

  const std::string folder = Dir.File("found.MBX");
  Prompter.QueueFile(folder);
  Prompter.QueueFile(folder);
  window->Save();
  WaitForSaving();
  const std::string saved = ReadFile(folder);
  for (const char* text : {"The original has expired", "So has mine", "A smoky oo=", "No oolong for me"}) {
    EXPECT_NE(saved.find(text), std::string::npos) << text;
  }
}

TEST_F(SearchWindowTest, PostAsksOnlyForANewsHitAndMailAsksToo) {
  TSearchResultsWindow* window = Search("oolong");
  ASSERT_NE(window, nullptr);
  window->List()->selectionModel()->select(window->List()->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
  // A mail area's hit takes no follow-up, and nothing is asked.
  const std::size_t shown = Prompter.Shown.size();
  window->Post();
  EXPECT_EQ(Prompter.Shown.size(), shown);
  // A news hit: Escape on the question starts no message.
  window->List()->selectionModel()->select(window->List()->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
  Prompter.QueueAnswer(TAnswer::Cancel);
  window->Post();
  ASSERT_EQ(Prompter.Shown.size(), shown + 1);
  EXPECT_EQ(Prompter.Shown.back().Text, "Post reply to first selected message?");
  EXPECT_EQ(Prompter.Shown.back().Caption, "rec.tea");
  // Escape on Mail's question starts no message either.
  Prompter.QueueAnswer(TAnswer::Cancel);
  window->Mail();
  EXPECT_EQ(Prompter.Shown.back().Text, "Mail reply to first selected message?");
}

}  // namespace
}  // namespace tolvane::test
