// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer: finding the help file beside the program or in the data
// directory, reporting one that is missing, the built-in page on using
// help, closing; and the help file itself, whose links all lead somewhere.
#include "ui/qt_help_viewer.h"
#include "ui/resources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <tuple>

#include <set>
#include <string>

#include "scripted_prompter.h"
#include "temp_dir.h"

namespace tolvane {
namespace {

// A small page with two anchors and a link between them, so one file gives the tests two topics to
// move between. The heading is the text they look for to know that the page was loaded.
constexpr char kPage[] =
    "<html><body><a name=\"contents\"></a><h1>Help Test Page</h1><a href=\"#later\">on</a>"
    "<a name=\"later\"></a><p>Later</p></body></html>";

// A viewer that looks in two empty directories, with a scripted prompter.
class HelpViewer : public ::testing::Test {
 protected:
  test::TTempDir Beside;     // stands for the program's directory
  test::TTempDir Installed;  // stands for the data directory
  test::TScriptedPrompter Prompter;
  // Declared last because it is built from the members above: they exist before the viewer and
  // outlive it. The directory for the program comes first in the list, which is what lets a file
  // there win.
  TQtHelpViewer Viewer{Prompter, {QString::fromStdString(Beside.Path()), QString::fromStdString(Installed.Path())}};
};

TEST_F(HelpViewer, ContentsOfTheFirstHelpFileFound) {
  struct TCase {
    const char* Name;
    bool InBeside;
    bool InInstalled;
    bool BesideWins;
  };
  for (const TCase& c : {TCase{"beside the program", true, false, true}, TCase{"installed", false, true, false},
                         TCase{"both: the one beside the program", true, true, true}}) {
    SCOPED_TRACE(c.Name);
    // A QPointer turns null when its object is deleted. It is declared outside the inner block so
    // that it can still be asked after the viewer there is gone.
    QPointer<THelpWindow> shown;
    {
      // Fresh directories for each case hide nothing from an earlier one: a file left beside the
      // program would otherwise win in the "installed" case.
      test::TTempDir beside;
      test::TTempDir installed;
      if (c.InBeside) test::WriteFile(beside.File("kesp.hlp"), kPage);
      if (c.InInstalled) test::WriteFile(installed.File("kesp.hlp"), kPage);
      TQtHelpViewer viewer(Prompter, {QString::fromStdString(beside.Path()), QString::fromStdString(installed.Path())});

      viewer.ShowContents("kesp.hlp");
      ASSERT_NE(viewer.Window(), nullptr);
      EXPECT_TRUE(viewer.Window()->isVisible());
      EXPECT_EQ(viewer.Window()->windowTitle(), QStringLiteral("Tolvane Help"));
      const std::string expected = (c.BesideWins ? beside : installed).File("kesp.hlp");
      EXPECT_EQ(viewer.Window()->Browser()->source(), QUrl::fromLocalFile(QString::fromStdString(expected)));
      EXPECT_TRUE(viewer.Window()->Browser()->toPlainText().contains(QStringLiteral("Help Test Page")));
      shown = viewer.Window();
    }
    EXPECT_TRUE(shown.isNull()) << "the viewer takes its window with it";
  }
  // The prompter is shared by the three cases, so this one check covers them all.
  EXPECT_TRUE(Prompter.Shown.empty());
}

TEST_F(HelpViewer, AMissingHelpFileIsReportedWithThePlacesLookedAt) {
  // Queued first, because the message is put up and answered within the call to ShowContents.
  Prompter.QueueAnswer(TAnswer::Ok);
  Viewer.ShowContents("kesp.hlp");
  EXPECT_EQ(Viewer.Window(), nullptr);
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  const TMessageBox& box = Prompter.Shown.front();
  EXPECT_NE(box.Text.find("\"kesp.hlp\""), std::string::npos) << box.Text;
  EXPECT_NE(box.Text.find(Beside.File("kesp.hlp")), std::string::npos) << box.Text;
  EXPECT_NE(box.Text.find(Installed.File("kesp.hlp")), std::string::npos) << box.Text;
  EXPECT_EQ(box.Icon, TIcon::Error);
  EXPECT_EQ(box.Buttons, TButtons::Ok);
}

TEST_F(HelpViewer, HelpOnHelpIsBuiltInAndLeadsToTheContents) {
  // Without a help file the page is still there, with no link and no complaint.
  Viewer.ShowHelpOnHelp("kesp.hlp");
  ASSERT_NE(Viewer.Window(), nullptr);
  QTextBrowser* browser = Viewer.Window()->Browser();
  EXPECT_EQ(browser->source(), QUrl(QString::fromLatin1(kUsingHelpUrl)));
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("How to Use Help")));
  EXPECT_TRUE(Prompter.Shown.empty());
  // Closes the page made without a help file, so that the next call starts anew with the file in
  // place.
  Viewer.Close("kesp.hlp");

  test::WriteFile(Beside.File("kesp.hlp"), kPage);
  Viewer.ShowHelpOnHelp("kesp.hlp");
  // Fetched again, since the earlier pointer belonged to the window just closed.
  browser = Viewer.Window()->Browser();
  EXPECT_TRUE(
      browser->toHtml().contains(QUrl::fromLocalFile(QString::fromStdString(Beside.File("kesp.hlp"))).toString()));
  // Stands for following the link. Going back must then restore a page that has its own address
  // and no file behind it.
  browser->setSource(QUrl::fromLocalFile(QString::fromStdString(Beside.File("kesp.hlp"))));
  browser->backward();
  EXPECT_EQ(browser->source(), QUrl(QString::fromLatin1(kUsingHelpUrl)));
}

// Back and Forward through the toolbar and their keys go to the topics
// left; Escape and Ctrl+W close the window as its close box does.
TEST_F(HelpViewer, BackAndForwardReturnToTheTopicsLeftAndEscapeOrCtrlWCloses) {
  test::WriteFile(Beside.File("kesp.hlp"), kPage);
  const QUrl page = QUrl::fromLocalFile(QString::fromStdString(Beside.File("kesp.hlp")));
  // The same file with a fragment: the two addresses compare unequal, so the checks below can tell
  // the topics apart although the document is one.
  QUrl later = page;
  later.setFragment(QStringLiteral("later"));
  // Each pass ends with the window closed by its key, so the next pass also proves that the viewer
  // opens again after that way of closing.
  for (const auto& [name, key, modifiers] :
       {std::tuple{"Escape", Qt::Key_Escape, Qt::NoModifier}, std::tuple{"Ctrl+W", Qt::Key_W, Qt::ControlModifier}}) {
    SCOPED_TRACE(name);
    Viewer.ShowContents("kesp.hlp");
    THelpWindow* window = Viewer.Window();
    ASSERT_NE(window, nullptr);
    QTextBrowser* browser = window->Browser();
    browser->setFocus();
    // The history is now contents, using help, later. One step back must land on the built-in page
    // and one step forward on the later topic again.
    window->ShowUsingHelp();
    browser->setSource(later);
    browser->backward();
    ASSERT_EQ(browser->source(), QUrl(QString::fromLatin1(kUsingHelpUrl)));
    browser->forward();
    EXPECT_EQ(browser->source(), later) << "forward from the built-in page";
    // Going to a new topic drops whatever lay ahead in the history, which is why Forward is
    // expected to be disabled further down.
    window->ShowContents();
    browser->setSource(later);
    ASSERT_EQ(browser->source(), later);
    QAction* back = nullptr;
    QAction* forward = nullptr;
    // The actions are found by their text, ampersand included. Changing a label leaves its pointer
    // null, and the assertions stop the test before it is used.
    for (QAction* action : window->findChildren<QAction*>()) {
      if (action->text() == QStringLiteral("&Back")) back = action;
      if (action->text() == QStringLiteral("&Forward")) forward = action;
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(forward, nullptr);
    EXPECT_FALSE(forward->isEnabled());
    back->trigger();
    EXPECT_EQ(browser->source(), page);
    EXPECT_TRUE(forward->isEnabled());
    forward->trigger();
    EXPECT_EQ(browser->source(), later) << "Forward goes to the topic Back left";
    QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(browser->source(), page);
    QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(browser->source(), later);

    // Window shortcuts are matched only in the active window, so the key must not be sent before
    // activation is confirmed.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(browser, key, modifiers);
    EXPECT_EQ(Viewer.Window(), nullptr) << "closed";
  }
}

TEST_F(HelpViewer, CloseClosesTheWindowOfThatFileOnly) {
  Viewer.Close("kesp.hlp");  // not open: nothing happens
  test::WriteFile(Beside.File("kesp.hlp"), kPage);
  Viewer.ShowContents("kesp.hlp");
  // A name other than the open file's must leave the window alone.
  Viewer.Close("other.hlp");
  ASSERT_NE(Viewer.Window(), nullptr);
  EXPECT_TRUE(Viewer.Window()->isVisible());

  Viewer.Close("kesp.hlp");
  EXPECT_EQ(Viewer.Window(), nullptr);

  Viewer.ShowContents("kesp.hlp");  // opens again
  ASSERT_NE(Viewer.Window(), nullptr);
  EXPECT_TRUE(Viewer.Window()->isVisible());
}

TEST(HelpFile, BuiltBesideTheProgramWithEveryLinkLeadingSomewhere) {
  QFile file(QStringLiteral(TOLVANE_BUILT_HELP_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TOLVANE_BUILT_HELP_FILE;
  QTextDocument document;
  document.setHtml(QString::fromUtf8(file.readAll()));

  // Sets, so a topic linked from several places counts once and the final count is of distinct
  // links.
  std::set<std::string> anchors;
  std::set<std::string> links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      for (const QString& name : format.anchorNames()) anchors.insert(name.toStdString());
      // A fragment that only carries a name can count as an anchor too. The test for an empty
      // address keeps those out of the links.
      if (format.isAnchor() && !format.anchorHref().isEmpty()) links.insert(format.anchorHref().toStdString());
    }
  }
  // Named by hand, because a topic that nothing links to would not be missed by the link check.
  for (const char* topic :
       {"contents", "starting", "opening", "packet-window", "settings", "window-menu", "help-menu"}) {
    EXPECT_TRUE(anchors.count(topic)) << topic;
  }
  for (const std::string& link : links) {
    // Links must stay within the file. The assertion also guards the next line, which drops the
    // "#": "#later" is looked up as "later".
    ASSERT_TRUE(link.starts_with("#")) << link;
    EXPECT_TRUE(anchors.count(link.substr(1))) << "no anchor for " << link;
  }
  // Without a lower bound, a page from which no links were gathered would pass the loop above
  // unchecked.
  EXPECT_GE(links.size(), 6u);
}

// The keys topic names every key of the menu and every key the windows
// and questions take, so it cannot fall behind the program.
TEST(HelpFile, TheKeysTopicListsEveryKey) {
  QFile file(QStringLiteral(TOLVANE_BUILT_HELP_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TOLVANE_BUILT_HELP_FILE;
  const QString html = QString::fromUtf8(file.readAll());
  // Searched in the raw HTML, so the anchor must be written exactly like this. The topic runs to
  // the next "<h2>", hence its own heading tag has to open before the anchor.
  const qsizetype start = html.indexOf(QStringLiteral("<a name=\"keys\">"));
  ASSERT_GE(start, 0) << "no keys topic";
  const QString topic = html.mid(start, html.indexOf(QStringLiteral("<h2>"), start) - start);

  // Keys kept by hand, beside those read from the menu table below. A new key that no menu item
  // shows must be added here to be checked.
  std::vector<std::string> keys = {"Ctrl+R",    "Alt+P", "Space", "Backspace", "Enter",    "Escape",   "Tab",
                                   "Shift+Tab", "Y",     "N",     "Ctrl+A",    "Alt+Left", "Alt+Right"};
  for (const TMenuPopup& popup : kKespMenu) {
    for (const TMenuItem& item : popup.Items) {
      // The key follows a tab in the item's text: "Name\tF3" gives "F3". Items without a tab have
      // no key to list.
      if (const auto tab = item.Text.find('\t'); tab != std::string_view::npos) {
        keys.emplace_back(item.Text.substr(tab + 1));
      }
    }
  }
  for (const std::string& key : keys) {
    // Each key needs bold tags of its own; two keys within one pair would not match.
    EXPECT_TRUE(topic.contains(QStringLiteral("<b>%1</b>").arg(QString::fromStdString(key)))) << key;
  }
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

// The menus topic names every command of every menu as the menu shows it,
// without its letter and key, so the help cannot leave a command out.
TEST(HelpFile, TheMenusTopicNamesEveryCommand) {
  QFile file(QStringLiteral(TOLVANE_BUILT_HELP_FILE));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TOLVANE_BUILT_HELP_FILE;
  const QString html = QString::fromUtf8(file.readAll());
  const qsizetype start = html.indexOf(QStringLiteral("<a name=\"menus\">"));
  ASSERT_GE(start, 0) << "no menus topic";
  // This topic is cut at the next "<hr>", so a command named after that rule does not count.
  const QString topic = html.mid(start, html.indexOf(QStringLiteral("<hr>"), start) - start);
  for (const TMenuPopup& popup : kKespMenu) {
    for (const TMenuItem& item : popup.Items) {
      if (item.IsSeparator()) continue;
      // With no tab, find gives npos and substr keeps the whole text.
      QString name = QString::fromUtf8(item.Text.substr(0, item.Text.find('\t')));
      // Removes each ampersand not followed by another: "&Save" becomes "Save", and "A && B"
      // becomes "A & B". Escaping then makes that "A &amp; B", as the help file's HTML has to
      // spell it.
      name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
      const QString escaped = name.toHtmlEscaped();
      EXPECT_TRUE(topic.contains(QStringLiteral("<b>%1</b>").arg(escaped))) << item.Text;
    }
  }
}

}  // namespace
}  // namespace tolvane
