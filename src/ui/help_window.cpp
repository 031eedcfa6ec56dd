// SPDX-License-Identifier: GPL-3.0-or-later
// The help window and its built-in page on using help.
#include "ui/help_window.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextDocument>
#include <QToolBar>

namespace tolvane {
namespace {

// The built-in page; "%1" is the link to the help file's contents, or a
// note that there is none.
constexpr char kUsingHelpPage[] = R"(<html><head><title>How to Use Help</title></head><body>
<h1>How to Use Help</h1>
<p>The help window shows the pages of Tolvane's help file. It stays open beside the program
while you work, and it closes when you leave Tolvane.</p>
<h2>Moving around</h2>
<ul>
<li><b>Links</b>: click an underlined text to go to the topic it names. With the keyboard, press
Tab until the link is marked and then Enter.</li>
<li><b>Back</b> (Alt+Left) returns to the page or place you came from; <b>Forward</b>
(Alt+Right) goes the other way again.</li>
<li><b>Contents</b> returns to the list of topics at the top of the help file.</li>
<li>Escape or Ctrl+W closes the help window.</li>
<li>Scroll with the scroll bar, the mouse wheel, or the arrow, Page Up, Page Down, Home and End
keys.</li>
</ul>
<h2>Opening help</h2>
<p>In the main window, <b>Help &gt; Contents</b> opens the help file at its contents, and
<b>Help &gt; How to Use Help</b> shows this page. Text can be selected and copied with Ctrl+C.</p>
<p>%1</p>
</body></html>)";

}  // namespace

// A text browser that knows the address of the built-in page.
class THelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  // The text goes into the page as HTML, so the caller escapes what needs it.
  void SetContentsLink(QString link) { ContentsLink_ = std::move(link); }

  // The browser asks here for each document it loads. The built-in page is put together anew on
  // each load, with the link as it stands then; other addresses are left to QTextBrowser.
  QVariant loadResource(int type, const QUrl& name) override {
    if (name == QUrl(QString::fromLatin1(kUsingHelpUrl))) {
      return QString::fromLatin1(kUsingHelpPage).arg(ContentsLink_);
    }
    return QTextBrowser::loadResource(type, name);
  }

 private:
  QString ContentsLink_;
};

THelpWindow::THelpWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(tr("Tolvane Help"));
  Browser_ = new THelpBrowser(this);
  // Stands in the page until SetHelpFile() puts a link in its place.
  Browser_->SetContentsLink(tr("The help file could not be found, so there are no contents to show."));
  Browser_->setOpenLinks(true);
  // Links to other schemes, such as web addresses, are not passed on to the desktop.
  Browser_->setOpenExternalLinks(false);
  setCentralWidget(Browser_);

  QToolBar* bar = addToolBar(tr("Navigation"));
  bar->setMovable(false);
  Contents_ = bar->addAction(tr("&Contents"), this, &THelpWindow::ShowContents);
  Contents_->setEnabled(false);
  QAction* back = bar->addAction(tr("&Back"), Browser_, &QTextBrowser::backward);
  back->setShortcut(QKeySequence::Back);
  back->setEnabled(false);
  QAction* forward = bar->addAction(tr("&Forward"), Browser_, &QTextBrowser::forward);
  forward->setShortcut(QKeySequence::Forward);
  forward->setEnabled(false);
  bar->addAction(tr("How to &Use Help"), this, &THelpWindow::ShowUsingHelp);
  // Both actions start disabled because the history is empty; from here on the browser's signals
  // switch them.
  connect(Browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(Browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  // Closes as a window does, from anywhere in it.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    // A shortcut owned by the window works whichever of its widgets has the focus, the browser
    // included.
    auto* close = new QShortcut(key, this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
  }

  resize(640, 560);
}

// Defined here because turning the pointer into its base class needs the whole THelpBrowser, which
// the header only declares.
QTextBrowser* THelpWindow::Browser() const { return Browser_; }

// Loads nothing itself: the file is read when Contents or the link is followed, and a built-in
// page already on screen keeps its old text until it is loaded again.
void THelpWindow::SetHelpFile(const QString& path) {
  HelpFile_ = path;
  Contents_->setEnabled(true);
  // Escaped because it lands inside an href attribute: a file named a&b.html is written there as
  // a&amp;b.html.
  const QString url = QUrl::fromLocalFile(path).toString().toHtmlEscaped();
  Browser_->SetContentsLink(
      QStringLiteral("<a href=\"%1\">%2</a>").arg(url, tr("Go to the contents of the help file.")));
}

void THelpWindow::ShowContents() {
  if (HelpFile_.isEmpty()) return;
  // Naming the type keeps Qt from choosing one by the file's suffix.
  Browser_->setSource(QUrl::fromLocalFile(HelpFile_), QTextDocument::HtmlResource);
}

void THelpWindow::ShowUsingHelp() {
  // Goes through setSource(), and so through loadResource() above, rather than setting the text
  // directly; that way the page joins the history and Back can leave it.
  Browser_->setSource(QUrl(QString::fromLatin1(kUsingHelpUrl)), QTextDocument::HtmlResource);
}

}  // namespace tolvane
