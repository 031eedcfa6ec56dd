// SPDX-License-Identifier: GPL-3.0-or-later
// Writing messages end to end: the group window's Mail and Post, the mail,
// news and message dialogs, a scripted editor started through the real
// launcher, the batches and temporary files on disk, and the reply packet
// built at exit by the real zip.
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app_fixture.h"
#include "area_fixture.h"
#include "byte_faults.h"
#include "modal_dialogs.h"
#include "process.h"
#include "reply/batch.h"
#include "reply/sent_folders.h"
#include "store/group.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/dialog_builder.h"
#include "ui/group_window.h"
#include "ui/msg_edit_dialog.h"
#include "ui/qt_launcher.h"

namespace tolvane::test {
namespace {

constexpr char kArticle[] =
    "From: Ann Example <ann@example.invalid>\n"
    "Reply-To: Ann at Home <ann@home.invalid>\n"
    "Subject: Tea\n"
    "Newsgroups: comp.test\n"
    "Message-ID: <1@example.invalid>\n"
    "\n"
    "Is tea better than coffee?\n";

constexpr char kSignature[] = "Bob\nbob@example.invalid\n";

// The quote of kArticle, the answer the scripted editor adds, and the
// signature block: the body of every reply to it here.
constexpr char kReplyBody[] =
    "Ann Example <ann@example.invalid> writes:\n"
    "> Is tea better than coffee?\n"
    "My answer.\n"
    "\n-- \nBob\nbob@example.invalid\n";

constexpr char kFollowUpHeader[] = "Newsgroups: comp.test\nSubject: Re: Tea\nReferences:  <1@example.invalid>\n";
constexpr char kMailReplyHeader[] =
    "To: Ann at Home <ann@home.invalid>\nSubject: Re: Tea\nIn-Reply-To: <1@example.invalid>\n"
    "References:  <1@example.invalid>\n";

// The bytes of `path`, or nothing when it cannot be read.
std::optional<std::string> Contents(const std::string& path) {
  // A missing file gives nothing and an empty file gives an empty string, so a test can tell "not
  // written" from "written empty". Binary mode keeps the bytes as they are on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  // For an empty file this sets the fail bit of the string stream, as no character was inserted;
  // str() still returns the empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Runs the event loop until `condition` holds, for ten seconds at most.
bool WaitFor(const std::function<bool()>& condition) {
  // At most 1000 waits of 10 milliseconds. The condition is asked once more on return, so a change
  // during the last wait still counts.
  for (int i = 0; i < 1000 && !condition(); ++i) QTest::qWait(10);
  return condition();
}

// The ASSERT leaves this helper and not the test that called it: a missing button is reported with
// its id, and the test then goes on with the dialog still open.
void Press(QWidget* dialog, int id) {
  QPushButton* button = FindControl<QPushButton>(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

QString Field(QWidget* dialog, int id) {
  QLineEdit* edit = FindControl<QLineEdit>(dialog, id);
  return edit != nullptr ? edit->text() : QStringLiteral("<no field>");
}

// Closes every modal dialog that shows while it lives (or every one of the
// class named) and keeps its class name, so a command that must show none
// cannot hang the test.
class TModalWatch {
 public:
  explicit TModalWatch(const char* onlyClass = nullptr) {
    QObject::connect(&Poll_, &QTimer::timeout, [this, onlyClass] {
      if (QWidget* modal = QApplication::activeModalWidget();
          modal != nullptr && modal->isVisible() && (onlyClass == nullptr || modal->inherits(onlyClass))) {
        Seen.emplace_back(modal->metaObject()->className());
        modal->close();
      }
    });
    Poll_.start(5);
  }
  std::vector<std::string> Seen;

 private:
  // The connection belongs to this timer, so destroying the watch ends the polling; declared after
  // Seen, it goes first and cannot add to a vector that is gone.
  QTimer Poll_;
};

// Sets up one news area with one article, a scripted editor and a packet directory. Tests open a
// group window with Open, mark lines with Select, and drive the two dialogs of a message through
// Compose; answers to the prompter's questions are queued before the command that asks them.
class ReplyFlowTest : public TAppFixture {
 protected:
  // Set in the constructor, ahead of SetUp, so that the run started there already has the real
  // launcher.
  ReplyFlowTest() { AppLauncher = &RealLauncher; }

  void SetUp() override {
    // The editor: appends its first argument as one line to the file it is
    // given and exits, as a user who types a line and saves.
    Editor = Dir.File("editor.sh");
    // $1 is the line to add and $2 the file. The newline is written with the line, and Edit takes
    // it as the sign that the save is complete.
    WriteFile(Editor, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$2\"\n");
    // The launcher starts the script directly and not through a shell, so the file needs its
    // execute permission.
    ASSERT_EQ(::chmod(Editor.c_str(), 0700), 0);
    WriteFile(Dir.File("signature"), kSignature);
    std::filesystem::create_directory(Dir.File("out"));
    Run();
    Area.Name = "comp.test";
    Area.FileName = Dir.File("0000001.MSG");
    // The encoding has to agree with how the file is written: Rnews puts the "#! rnews" line with
    // the byte count before the article, which goes with "un".
    Area.SetEncoding("un");
    WriteFile(Area.FileName, Rnews(kArticle));
  }

  // Starts a run of the program.
  void Run() {
    // ReplyDir is kept apart from the work directory, so the finished packet does not lie among
    // the batches. zip -j stores names without directories, which is why the listings below show
    // plain "RNEWS.MSG".
    Start("[Preferences]\nWorkDir=@WORK@\nReplyDir=" + Dir.File("out") + "\nSignature=" + Dir.File("signature") +
          "\nCompressCommand=zip -j\n");
    // Each run starts with a new App and its own configuration, so the editor must be set again
    // every time.
    AnswerWith("My answer.");
  }

  // The line the editor adds from now on.
  void AnswerWith(const std::string& line) const { App->Config.Editor = "'" + Editor + "' '" + line + "'"; }

  [[nodiscard]] std::string Work(const std::string& name) const { return Dir.File("work/" + name); }

  // The window keeps showing the area it was given, so the area must outlive it. The result is
  // null when no group window became active, which callers check.
  TGroupWindow* Open(TGroup& area) {
    Client().ShowArea(area);
    return Active<TGroupWindow>();
  }

  // Selects the lines in the order given, as clicks with Ctrl would.
  static void Select(TGroupWindow& window, std::initializer_list<int> rows) {
    // The loop below adds to the selection, so whatever an earlier step had marked must go first.
    window.List()->clearSelection();
    for (const int row : rows) {
      window.List()->selectionModel()->select(window.List()->model()->index(row, 0), QItemSelectionModel::Select);
    }
  }

  // Edit Message (or Edit Headers) in the message dialog, and waits until
  // the editor has saved its line.
  static void Edit(TMsgEditDialog* dialog, int button = kIdMsgEditMessage) {
    const std::string file = button == kIdMsgEditHeaders ? dialog->Reply().HeaderFile : dialog->Reply().EditFile;
    // The size before the editor starts; a file that does not exist yet counts as 0, so its first
    // line is growth too.
    const std::size_t before = Contents(file).value_or("").size();
    Press(dialog, button);
    // The editor runs on after the button returns, so the file is watched instead. A quoted reply
    // already ends in a newline, so the newline proves nothing without the growth, and the growth
    // without the newline could be half a line. Having grown also means that the text is not empty
    // when back() is read.
    EXPECT_TRUE(WaitFor([&] {
      const std::optional<std::string> now = Contents(file);
      return now && now->size() > before && now->back() == '\n';
    })) << "the editor never saved "
        << file;
  }

  // Runs `command`, which opens the message dialog; `fields` acts in its
  // mail or news dialog (OK by default), then `control` in the message
  // dialog. Both must show.
  template <class TFieldsDialog>
  static void Compose(
      const std::function<void()>& command, const std::function<void(TMsgEditDialog*)>& control,
      const std::function<void(TFieldsDialog*)>& fields = [](TFieldsDialog* dialog) { Press(dialog, kIdOk); }) {
    // Both watches must exist before the command runs, because it returns only after its dialogs
    // have closed. They tell the two dialogs apart by type, so it does not matter that the fields
    // dialog, set up second, is the one that is answered first.
    TWhenModal<TMsgEditDialog> message(control);
    TWhenModal<TFieldsDialog> ask(fields);
    command();
  }

  static void EditAndDone(TMsgEditDialog* dialog) {
    Edit(dialog);
    Press(dialog, kIdOk);
  }

  // The temporary body and header files must be gone after both Done and Cancel; one left behind
  // could be taken for the next message's text.
  void ExpectNoTemporaryFiles() const {
    EXPECT_FALSE(Exists(Work("edit.tmp")));
    EXPECT_FALSE(Exists(Work("header.tmp")));
  }

  TQtLauncher RealLauncher;
  std::string Editor;
  TGroup Area;
};

TEST_F(ReplyFlowTest, AFollowUpAndAMailReplyLandInTheirBatches) {
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  Prompter.QueueAnswer(TAnswer::Yes);
  Compose<TNewsDialog>([&] { window->Post(); },
                       [](TMsgEditDialog* dialog) {
                         EXPECT_EQ(dialog->windowTitle(), "Message");
                         EditAndDone(dialog);
                       },
                       [](TNewsDialog* dialog) {
                         EXPECT_EQ(dialog->windowTitle(), "Create News Message");
                         EXPECT_EQ(Field(dialog, kIdNewsGroups), "comp.test");
                         EXPECT_EQ(Field(dialog, kIdInfoSubject), "Re: Tea");
                         Press(dialog, kIdOk);
                       });
  ASSERT_EQ(Prompter.Shown.size(), 1u);
  EXPECT_EQ(Prompter.Shown[0].Text, "Post reply to first selected message?");
  EXPECT_EQ(Contents(Work("RNEWS.MSG")), Rnews(std::string(kFollowUpHeader) + kDoneLines + "\n" + kReplyBody));
  EXPECT_EQ(App->Batches.NewsCount, 1);
  ExpectNoTemporaryFiles();

  Prompter.QueueAnswer(TAnswer::Yes);
  Compose<TMailDialog>([&] { window->Mail(); }, EditAndDone,
                       [](TMailDialog* dialog) {
                         EXPECT_EQ(dialog->windowTitle(), "Send Mail");
                         EXPECT_EQ(Field(dialog, kIdMailTo), "Ann at Home <ann@home.invalid>");
                         Press(dialog, kIdOk);
                       });
  EXPECT_EQ(Contents(Work("RMAIL.MSG")), Rnews(kMailReplyHeader + kDoneLines + "\n" + kReplyBody));
  EXPECT_EQ(App->Batches.MailCount, 1);
  EXPECT_EQ(App->Batches.NewsCount, 1);
  ExpectNoTemporaryFiles();
}

// The dialogs show an encoded subject decoded; what the user leaves or types
// there, and a text with more than ASCII, go out as MIME.
TEST_F(ReplyFlowTest, EncodedWordsShowDecodedAndNonAsciiRepliesGoOutAsMime) {
  WriteFile(Area.FileName, Rnews("From: =?UTF-8?Q?J=C3=B6rg?= <j@example.invalid>\n"
                                 "Subject: =?UTF-8?B?R3LDvMOfZQ==?=\nNewsgroups: comp.test\n\nTee?\n"));
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  AnswerWith("Danke für den Tee.");
  Prompter.QueueAnswer(TAnswer::Yes);
  Compose<TNewsDialog>([&] { window->Post(); }, EditAndDone,
                       [](TNewsDialog* dialog) {
                         EXPECT_EQ(Field(dialog, kIdInfoSubject), QString::fromUtf8("Re: Grüße"));
                         Press(dialog, kIdOk);
                       });
  Prompter.QueueAnswer(TAnswer::Yes);
  AnswerWith("My answer.");
  Compose<TMailDialog>([&] { window->Mail(); }, EditAndDone,
                       [](TMailDialog* dialog) {
                         QLineEdit* to = FindControl<QLineEdit>(dialog, kIdMailTo);
                         to->clear();
                         to->insert(QString::fromUtf8("Jörg <j@example.invalid>"));  // keyClicks types ASCII only
                         QLineEdit* subject = FindControl<QLineEdit>(dialog, kIdInfoSubject);
                         subject->clear();
                         subject->insert(QString::fromUtf8("Grüße zurück"));
                         Press(dialog, kIdOk);
                       });

  const std::string mime =
      "MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n\n";
  const std::string news = Contents(Work("RNEWS.MSG")).value_or("");
  EXPECT_TRUE(news.starts_with("#! rnews " + std::to_string(news.size() - news.find('\n') - 1) + "\n")) << news;
  EXPECT_NE(news.find("\nNewsgroups: comp.test\nSubject: Re: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?=\n" + kDoneLines + mime),
            std::string::npos)
      << news;
  EXPECT_TRUE(news.ends_with("> Tee?\nDanke für den Tee.\n\n-- \nBob\nbob@example.invalid\n")) << news;
  const std::string mail = Contents(Work("RMAIL.MSG")).value_or("");
  EXPECT_NE(mail.find("\nTo: =?UTF-8?Q?J=C3=B6rg?= <j@example.invalid>\n"
                      "Subject: =?UTF-8?Q?Gr=C3=BC=C3=9Fe_zur=C3=BCck?=\n" +
                      kDoneLines + mime),
            std::string::npos)
      << mail;
  EXPECT_EQ(App->Batches.NewsCount, 1);
  EXPECT_EQ(App->Batches.MailCount, 1);
}

TEST_F(ReplyFlowTest, PRepAndMRepAnswerTheShownArticleWithoutAQuestion) {
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  window->Read();
  auto* article = Active<TArticleWindow>();
  ASSERT_NE(article, nullptr);
  Compose<TNewsDialog>([&] { article->PostReply(); }, EditAndDone);
  Compose<TMailDialog>([&] { article->MailReply(); }, EditAndDone);
  EXPECT_TRUE(Prompter.Shown.empty()) << "no question first";
  EXPECT_EQ(Contents(Work("RNEWS.MSG")), Rnews(std::string(kFollowUpHeader) + kDoneLines + "\n" + kReplyBody));
  EXPECT_EQ(Contents(Work("RMAIL.MSG")), Rnews(kMailReplyHeader + kDoneLines + "\n" + kReplyBody));

  // PRep does nothing in a mail area, such as a folder.
  TGroup& folder = App->Records.MakeFolder(Dir.File("kept.MBX"));
  WriteFile(folder.FileName, "From x\nSubject: s\n\nbody\n");
  TGroupWindow* folderWindow = Open(folder);
  ASSERT_NE(folderWindow, nullptr);
  Select(*folderWindow, {0});
  folderWindow->Read();
  auto* saved = Active<TArticleWindow>();
  ASSERT_NE(saved, nullptr);
  TModalWatch watch;
  saved->PostReply();
  EXPECT_TRUE(watch.Seen.empty());
  EXPECT_EQ(App->Batches.NewsCount, 1);
}

// The dialogs of a follow-up stand where their templates put them over
// their owners: the Message dialog over the article window, the news
// dialog over the Message dialog, which is placed before it shows.
TEST_F(ReplyFlowTest, TheDialogsOfAFollowUpOpenAtTheirTemplatePlaces) {
  // A fixed frame gives the windows inside it a known size, so the expected places do not depend
  // on a default.
  Frame().setGeometry(40, 30, 760, 560);
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  window->Read();
  auto* article = Active<TArticleWindow>();
  ASSERT_NE(article, nullptr);
  // Filled in by the news dialog's handler and read by the message dialog's. That works because
  // the news dialog is answered first, while the message dialog exists but is still hidden.
  TMsgEditDialog* message = nullptr;
  Compose<TNewsDialog>([&] { article->PostReply(); },
                       [&](TMsgEditDialog* dialog) {
                         EXPECT_EQ(dialog, message);
                         ExpectAtTemplatePlace(dialog, article, kMsgControlTemplate);
                         Press(dialog, kIdCancel);
                       },
                       [&](TNewsDialog* dialog) {
                         message = qobject_cast<TMsgEditDialog*>(dialog->parentWidget());
                         ASSERT_NE(message, nullptr);
                         // Checked before the message dialog has been shown: the news dialog is
                         // placed relative to it, so its own place must be settled by then.
                         ExpectAtTemplatePlace(message, article, kMsgControlTemplate);
                         ExpectAtTemplatePlace(dialog, message, kNewsInfoTemplate);
                         Press(dialog, kIdOk);
                       });
}

// Cancel and Escape in the mail or news dialog end the composition before
// anything is written: no Message dialog, no file left, nothing asked.
TEST_F(ReplyFlowTest, CancelOrEscapeInTheSmallDialogsEndsTheComposition) {
  const struct {
    const char* Name;
    bool Reply;
    std::function<void(QDialog*)> Close;
  } cases[] = {
      {"Cancel in a new mail", false, [](QDialog* dialog) { Press(dialog, kIdCancel); }},
      {"Escape in a mail reply", true, [](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
      {"the close box in a follow-up", true, [](QDialog* dialog) { dialog->close(); }},
  };
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Select(*window, {0});
    Prompter.QueueAnswer(c.Reply ? TAnswer::Yes : TAnswer::No);
    TModalWatch watch("tolvane::TMsgEditDialog");
    auto fields = [&](QDialog* dialog) {
      QTest::keyClicks(FindControl<QLineEdit>(dialog, kIdInfoSubject), "Typed");
      c.Close(dialog);
    };
    if (std::string_view(c.Name).ends_with("follow-up")) {
      TWhenModal<TNewsDialog> ask(fields);
      window->Post();
    } else {
      TWhenModal<TMailDialog> ask(fields);
      window->Mail();
    }
    EXPECT_TRUE(watch.Seen.empty()) << watch.Seen.front();
    EXPECT_EQ(Prompter.Shown.size(), 1u) << "only the question about the selected line";
    Prompter.Shown.clear();
    ExpectNoTemporaryFiles();
  }
  EXPECT_FALSE(Exists(Work("RNEWS.MSG")) || Exists(Work("RMAIL.MSG")));
}

TEST_F(ReplyFlowTest, FieldsShowLongValuesWholeAndTypingStopsAt255) {
  // A subject of 304 characters in Latin-1, not UTF-8.
  const std::string subject = "Caf\xe9 " + std::string(299, 'x');
  // The byte E9 alone is not valid UTF-8, so the program has to show it as a character and still
  // write the original byte back.
  WriteFile(Area.FileName, Rnews("From: ann@example.invalid\nSubject: " + subject + "\n\nbody\n"));
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  Prompter.QueueAnswer(TAnswer::Yes);
  Compose<TMailDialog>(
      [&] { window->Mail(); },
      [&](TMsgEditDialog* dialog) {
        EXPECT_EQ(Contents(dialog->Reply().HeaderFile),
                  "To: ann@example.invalid" + std::string(255 - 19, 'y') + "\nSubject: Re: " + subject + "\n");
        Press(dialog, kIdCancel);
      },
      [](TMailDialog* dialog) {
        // "Re: " and the 304 characters make 308, which is more than the limit of 255: the limit
        // holds for typing and must not shorten a value set by the program.
        EXPECT_EQ(Field(dialog, kIdInfoSubject).size(), 4 + 304) << "shown whole";
        QLineEdit* to = FindControl<QLineEdit>(dialog, kIdMailTo);
        // Moves the cursor to the end without selecting, so that the letters are added to the
        // address instead of replacing it.
        to->end(false);
        QTest::keyClicks(to, QString(300, 'y'));
        EXPECT_EQ(to->text().size(), 255) << "typing stops at the limit";
        Press(dialog, kIdOk);
      });
}

TEST_F(ReplyFlowTest, LeftoverTemporaryFilesNeverGoOutWithANewMail) {
  // Planted under the names that the next message will use, as if the earlier run had not cleaned
  // up.
  WriteFile(Work("edit.tmp"), "a body from a run that ended abnormally\n");
  WriteFile(Work("header.tmp"), "To: someone.else@example.invalid\nSubject: Old\n");
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  window->List()->clearSelection();  // no line selected: new messages
  Compose<TMailDialog>([&] { window->Mail(); },
                       [&](TMsgEditDialog* dialog) {
                         // The new mail's own empty headers, not the planted ones.
                         EXPECT_EQ(Contents(dialog->Reply().HeaderFile), "To: \nSubject: \n");
                         Prompter.QueueAnswer(TAnswer::Ok);
                         Press(dialog, kIdOk);
                         // The planted body must not count as this message's text; if it did, Done
                         // would send it.
                         EXPECT_NE(Prompter.Shown.back().Text.find("no message text yet"), std::string::npos);
                         Press(dialog, kIdCancel);
                       });
  EXPECT_FALSE(Exists(Work("RMAIL.MSG")));
  // The old files are moved aside and not deleted, so text from the earlier run can still be
  // rescued.
  EXPECT_EQ(Contents(Work("edit.tmp.old")), "a body from a run that ended abnormally\n");
  EXPECT_EQ(Contents(Work("header.tmp.old")), "To: someone.else@example.invalid\nSubject: Old\n");
}

TEST_F(ReplyFlowTest, AnArticleThatCannotBeQuotedIsToldAndTheReplyGoesOn) {
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  // Removed after the window has listed its article: the line can still be selected, but reading
  // the article for the reply fails.
  std::filesystem::remove(Area.FileName);
  Select(*window, {0});
  Prompter.QueueAnswer(TAnswer::Yes);
  // The second answer is for the warning that the article could not be read.
  Prompter.QueueAnswer(TAnswer::Ok);
  Compose<TNewsDialog>([&] { window->Post(); },
                       [](TMsgEditDialog* dialog) {
                         EXPECT_FALSE(Exists(dialog->Reply().EditFile));
                         Press(dialog, kIdCancel);
                       },
                       [](TNewsDialog* dialog) {
                         EXPECT_EQ(Field(dialog, kIdNewsGroups), "comp.test");
                         // The newsgroup can be filled in from the area's name, but the subject
                         // stood in the lost article and stays empty.
                         EXPECT_EQ(Field(dialog, kIdInfoSubject), "");
                         Press(dialog, kIdOk);
                       });
  ASSERT_EQ(Prompter.Shown.size(), 2u);
  EXPECT_EQ(Prompter.Shown[1].Icon, TIcon::Warning);
  EXPECT_NE(Prompter.Shown[1].Text.find(Area.FileName), std::string::npos) << Prompter.Shown[1].Text;
}

// On a full disk the edit file or the header file cannot be written: the
// user is told why, the composition ends before the Message dialog, and
// no part of either file is left to go out later.
TEST_F(ReplyFlowTest, AFullDiskWhileTheMessageStartsEndsItLeavingNothing) {
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  std::optional<TFileSizeLimit> full;

  // The quote cannot be written into the edit file: no dialog at all.
  Select(*window, {0});
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Ok);
  {
    TModalWatch watch;
    full.emplace(0);
    window->Post();
    full.reset();
    EXPECT_TRUE(watch.Seen.empty()) << watch.Seen.front();
  }
  ASSERT_EQ(Prompter.Shown.size(), 2u);
  EXPECT_EQ(Prompter.Shown[1].Icon, TIcon::Error);
  EXPECT_TRUE(Prompter.Shown[1].Text.starts_with("The message cannot be written: its text file could not be made.\n" +
                                                 Work("edit.tmp")))
      << Prompter.Shown[1].Text;
  ExpectNoTemporaryFiles();

  // The header file cannot be written after the news dialog: no Message dialog.
  Prompter.Shown.clear();
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Ok);
  {
    TModalWatch watch("tolvane::TMsgEditDialog");
    TWhenModal<TNewsDialog> ask([&](TNewsDialog* dialog) {
      EXPECT_TRUE(Exists(Work("edit.tmp")));
      full.emplace(0);
      Press(dialog, kIdOk);
    });
    window->Post();
    full.reset();
    EXPECT_TRUE(watch.Seen.empty()) << watch.Seen.front();
  }
  ASSERT_EQ(Prompter.Shown.size(), 2u);
  EXPECT_EQ(Prompter.Shown[1].Icon, TIcon::Error);
  EXPECT_TRUE(Prompter.Shown[1].Text.starts_with("The message cannot be written: its header file could not be made.\n" +
                                                 Work("header.tmp")))
      << Prompter.Shown[1].Text;
  ExpectNoTemporaryFiles();
  EXPECT_FALSE(Exists(Work("RNEWS.MSG")));
}

// Cancel, Escape and the close box after the user changed the message ask
// first: No goes back to the dialog, Yes discards it, kept as the latest
// ".discarded" pair. A message the user did not change goes unasked, also
// when a file was saved again unchanged.
TEST_F(ReplyFlowTest, CancelAfterAnEditAsksAndKeepsTheDiscardedPair) {
  const struct {
    const char* Name;
    std::function<void(TMsgEditDialog*)> Close;
  } closes[] = {
      {"Cancel", [](TMsgEditDialog* dialog) { Press(dialog, kIdCancel); }},
      {"Escape", [](TMsgEditDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }},
      {"close box", [](TMsgEditDialog* dialog) { dialog->close(); }},
  };
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  const std::string quote = "Ann Example <ann@example.invalid> writes:\n> Is tea better than coffee?\n";
  for (const auto& c : closes) {
    SCOPED_TRACE(c.Name);
    Select(*window, {0});
    Prompter.QueueAnswer(TAnswer::Yes);
    AnswerWith(std::string("Written before ") + c.Name + ".");
    Compose<TNewsDialog>([&] { window->Post(); },
                         [&](TMsgEditDialog* dialog) {
                           Edit(dialog);
                           Prompter.QueueAnswer(TAnswer::No);
                           c.Close(dialog);
                           EXPECT_TRUE(dialog->isVisible()) << "No goes back to the dialog";
                           EXPECT_EQ(Prompter.Shown.back().Text, "Discard the message you wrote?");
                           EXPECT_EQ(Prompter.Shown.back().Buttons, TButtons::YesNo);
                           Prompter.QueueAnswer(TAnswer::Yes);
                           c.Close(dialog);
                         });
    EXPECT_FALSE(Exists(Work("RNEWS.MSG")));
    EXPECT_EQ(App->Batches.NewsCount, 0);
    ExpectNoTemporaryFiles();
    EXPECT_EQ(Contents(Work("edit.tmp.discarded")), quote + "Written before " + c.Name + ".\n");
    EXPECT_EQ(Contents(Work("header.tmp.discarded")), kFollowUpHeader);
  }

  // Headers edited alone count too; a new mail's pair replaces the
  // follow-up's, and without an edit file its old copy goes.
  window->List()->clearSelection();
  AnswerWith("Cc: carl@example.invalid");
  Compose<TMailDialog>([&] { window->Mail(); },
                       [&](TMsgEditDialog* dialog) {
                         Edit(dialog, kIdMsgEditHeaders);
                         Prompter.QueueAnswer(TAnswer::Yes);
                         Press(dialog, kIdCancel);
                       });
  EXPECT_EQ(Contents(Work("header.tmp.discarded")), "To: \nSubject: \nCc: carl@example.invalid\n");
  EXPECT_FALSE(Exists(Work("edit.tmp.discarded")));

  // Unchanged, or saved again with the same text: not asked, nothing kept.
  const std::size_t asked = Prompter.Shown.size();
  for (const bool saveAgain : {false, true}) {
    SCOPED_TRACE(saveAgain ? "saved again unchanged" : "unchanged");
    Select(*window, {0});
    Prompter.QueueAnswer(TAnswer::Yes);
    Compose<TNewsDialog>([&] { window->Post(); },
                         [&](TMsgEditDialog* dialog) {
                           if (saveAgain) {
                             const std::string text = Contents(dialog->Reply().EditFile).value_or("");
                             QTest::qWait(20);
                             WriteFile(dialog->Reply().EditFile, text);
                           }
                           Press(dialog, kIdCancel);
                         });
    ExpectNoTemporaryFiles();
  }
  ASSERT_EQ(Prompter.Shown.size(), asked + 2);
  EXPECT_EQ(Prompter.Shown.back().Text, "Post reply to first selected message?");
  EXPECT_EQ(Contents(Work("header.tmp.discarded")), "To: \nSubject: \nCc: carl@example.invalid\n");
}

TEST_F(ReplyFlowTest, ADoneThatCannotAppendKeepsTheMessageAndARetryAppendsItOnce) {
  std::optional<TFileSizeLimit> full;
  const struct {
    const char* Name;
    std::string Batch;
    std::function<void(const std::string&)> Break, Mend;
  } cases[] = {
      {"the batch's directory is missing", Dir.File("gone/RNEWS.MSG"), [](const std::string&) {},
       [&](const std::string&) { std::filesystem::create_directory(Dir.File("gone")); }},
      {"the batch is a directory", Work("RNEWS.MSG"),
       [](const std::string& batch) { std::filesystem::create_directory(batch); },
       [](const std::string& batch) { std::filesystem::remove(batch); }},
      // The batch is new: the failed append takes it away again.
      {"the disk is full", Work("full.MSG"), [&](const std::string&) { full.emplace(0); },
       [&](const std::string& batch) {
         full.reset();
         EXPECT_FALSE(Exists(batch));
       }},
  };
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    App->Batches.NewsBatch = c.Batch;
    Select(*window, {0});
    Prompter.QueueAnswer(TAnswer::Yes);
    Compose<TNewsDialog>([&] { window->Post(); },
                         [&](TMsgEditDialog* dialog) {
                           Edit(dialog);
                           const std::optional<std::string> edit = Contents(dialog->Reply().EditFile);
                           const std::optional<std::string> header = Contents(dialog->Reply().HeaderFile);
                           c.Break(c.Batch);
                           Prompter.QueueAnswer(TAnswer::Ok);
                           Press(dialog, kIdOk);
                           EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
                           const TMessageBox& box = Prompter.Shown.back();
                           EXPECT_EQ(box.Icon, TIcon::Error);
                           EXPECT_NE(box.Text.find("could not be added to the news batch"), std::string::npos)
                               << box.Text;
                           EXPECT_EQ(Contents(dialog->Reply().EditFile), edit);
                           EXPECT_EQ(Contents(dialog->Reply().HeaderFile), header);
                           EXPECT_EQ(App->Batches.NewsCount, 0);

                           c.Mend(c.Batch);
                           Press(dialog, kIdOk);
                         });
    EXPECT_EQ(Contents(c.Batch), Rnews(std::string(kFollowUpHeader) + kDoneLines + "\n" + kReplyBody))
        << "appended once, with one signature block";
    EXPECT_EQ(App->Batches.NewsCount, 1);
    ExpectNoTemporaryFiles();
    App->Batches.NewsCount = 0;
  }
}

TEST_F(ReplyFlowTest, DoneBeforeTheEditorSavedAnyTextTellsAndStaysOpen) {
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  window->List()->clearSelection();  // no line selected: new messages
  Compose<TMailDialog>([&] { window->Mail(); },
                       [&](TMsgEditDialog* dialog) {
                         Prompter.QueueAnswer(TAnswer::Ok);
                         Press(dialog, kIdOk);
                         EXPECT_TRUE(dialog->isVisible());
                         EXPECT_NE(Prompter.Shown.back().Text.find("no message text yet"), std::string::npos);
                         EXPECT_EQ(Contents(dialog->Reply().HeaderFile), "To: carl@example.invalid\nSubject: Hello\n")
                             << "the headers stay";
                         EditAndDone(dialog);
                       },
                       [](TMailDialog* dialog) {
                         QTest::keyClicks(FindControl<QLineEdit>(dialog, kIdMailTo), "carl@example.invalid");
                         QTest::keyClicks(FindControl<QLineEdit>(dialog, kIdInfoSubject), "Hello");
                         Press(dialog, kIdOk);
                       });
  EXPECT_EQ(Contents(Work("RMAIL.MSG")),
            Rnews("To: carl@example.invalid\nSubject: Hello\n" + kDoneLines + "\nMy answer.\n\n-- \n" + kSignature));
}

TEST_F(ReplyFlowTest, EditMessageAndEditHeadersAnyNumberOfTimes) {
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  Prompter.QueueAnswer(TAnswer::Yes);
  Compose<TMailDialog>([&] { window->Mail(); },
                       [&](TMsgEditDialog* dialog) {
                         AnswerWith("Cc: carl@example.invalid");
                         Edit(dialog, kIdMsgEditHeaders);
                         AnswerWith("First.");
                         Edit(dialog);
                         AnswerWith("Second.");
                         Edit(dialog);
                         Press(dialog, kIdOk);
                       });
  EXPECT_EQ(Contents(Work("RMAIL.MSG")),
            Rnews(kMailReplyHeader + std::string("Cc: carl@example.invalid\n") + kDoneLines +
                  "\n"
                  "Ann Example <ann@example.invalid> writes:\n> Is tea better than coffee?\nFirst.\nSecond.\n"
                  "\n-- \n" +
                  std::string(kSignature)));
}

TEST_F(ReplyFlowTest, AnEditorThatCannotStartIsTold) {
  const struct {
    const char* Name;
    // The second row is a path that exists but cannot be run, a different failure from a missing
    // program; the user must be told of both in the same way.
    std::string Editor;
  } cases[] = {{"no such program", Dir.File("no-such-editor")}, {"a directory", Dir.Path()}};
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  window->List()->clearSelection();  // no line selected: new messages
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    App->Config.Editor = c.Editor;
    Compose<TMailDialog>([&] { window->Mail(); },
                         [&](TMsgEditDialog* dialog) {
                           Prompter.QueueAnswer(TAnswer::Ok);
                           Press(dialog, kIdMsgEditMessage);
                           // The message is not lost with the editor: the dialog stays, so the
                           // user could mend the setting and press the button again.
                           EXPECT_TRUE(dialog->isVisible());
                           EXPECT_EQ(Prompter.Shown.back().Icon, TIcon::Error);
                           EXPECT_NE(Prompter.Shown.back().Text.find("editor could not be started"), std::string::npos);
                           Press(dialog, kIdCancel);
                         });
  }
}

TEST_F(ReplyFlowTest, AFollowUpToAnAuthorWhoAskedForMailAsksFirst) {
  // "Followup-To: poster" is the usual way for an author to ask for mail instead of a follow-up in
  // the group.
  WriteFile(Area.FileName, Rnews("From: ann@example.invalid\nSubject: Tea\nNewsgroups: comp.test\n"
                                 "Followup-To: poster\n\nMail me.\n"));
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);

  // No: the composition ends before anything is written.
  Select(*window, {0});
  Prompter.QueueAnswer(TAnswer::Yes);
  // Yes to replying, then No to posting despite the author's wish.
  Prompter.QueueAnswer(TAnswer::No);
  {
    TModalWatch watch;
    window->Post();
    // Neither the news dialog nor the message dialog may have come up.
    EXPECT_TRUE(watch.Seen.empty()) << watch.Seen.front();
  }
  ASSERT_EQ(Prompter.Shown.size(), 2u);
  EXPECT_NE(Prompter.Shown[1].Text.find("asked for replies by mail"), std::string::npos);
  EXPECT_EQ(Prompter.Shown[1].Buttons, TButtons::YesNo);
  ExpectNoTemporaryFiles();

  // Yes: the follow-up goes to the article's newsgroups.
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Yes);
  Compose<TNewsDialog>([&] { window->Post(); }, [](TMsgEditDialog* dialog) { Press(dialog, kIdCancel); },
                       [](TNewsDialog* dialog) {
                         // The word "poster" is not a newsgroup and must not get into the field;
                         // the group comes from the article's Newsgroups line.
                         EXPECT_EQ(Field(dialog, kIdNewsGroups), "comp.test");
                         Press(dialog, kIdOk);
                       });
}

TEST_F(ReplyFlowTest, MailAsksAboutTheTopmostSelectedLine) {
  WriteFile(Area.FileName, Topics(20));
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  const struct {
    TAnswer Answer;
    // The subject the mail dialog must show: that of the chosen line for a reply, and none for a
    // new mail.
    const char* Subject;
  } cases[] = {{TAnswer::Yes, "Re: Topic 02"}, {TAnswer::No, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Subject);
    // Row 9 is selected first, but row 2 is the topmost, so the reply has to be about "Topic 02".
    Select(*window, {9, 2, 5});
    Prompter.QueueAnswer(c.Answer);
    Compose<TMailDialog>([&] { window->Mail(); }, [](TMsgEditDialog* dialog) { Press(dialog, kIdCancel); },
                         [&](TMailDialog* dialog) {
                           EXPECT_EQ(Field(dialog, kIdInfoSubject), c.Subject);
                           Press(dialog, kIdOk);
                         });
    // The last box shown is this row's question, as nothing else asks before Cancel closes the
    // message.
    const TMessageBox& question = Prompter.Shown.back();
    EXPECT_EQ(question.Text, "Mail reply to first selected message?");
    EXPECT_EQ(question.Caption, "comp.test");
    EXPECT_EQ(question.Buttons, TButtons::YesNo);
  }
}

// Escape on the question backs out of the command: no Message dialog, no
// new message in place of the reply.
TEST_F(ReplyFlowTest, BackingOutOfTheReplyQuestionStartsNoMessage) {
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  for (const bool post : {true, false}) {
    SCOPED_TRACE(post ? "Post" : "Mail");
    Select(*window, {0});
    // Cancel differs from No here: No would go on with a new message.
    Prompter.QueueAnswer(TAnswer::Cancel);
    TModalWatch watch;
    post ? window->Post() : window->Mail();
    // Gives the watch, which looks every 5 milliseconds, time to notice a dialog that comes up
    // just after the command has returned.
    QTest::qWait(20);
    EXPECT_TRUE(watch.Seen.empty()) << watch.Seen.front();
    // Nothing may be written either; a header file here would show that a message had been
    // started.
    EXPECT_FALSE(Exists(Work("header.tmp")));
  }
  EXPECT_EQ(Prompter.Shown.size(), 2u);
}

TEST_F(ReplyFlowTest, PostDoesNothingInAMailAreaWhereMailWorks) {
  TGroup mail;
  mail.Name = "Email";
  mail.FileName = Dir.File("0000002.MSG");
  mail.SetEncoding("mn");
  WriteFile(mail.FileName,
            "From ann@example.invalid Tue Dec 22 10:00:00 2026\nFrom: Ann <ann@example.invalid>\n"
            "Subject: Hi\n\nbody\n");
  TGroupWindow* window = Open(mail);
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  {
    TModalWatch watch;
    window->Post();
    QTest::qWait(50);
    EXPECT_TRUE(watch.Seen.empty()) << watch.Seen.front();
  }
  EXPECT_TRUE(Prompter.Shown.empty());

  Prompter.QueueAnswer(TAnswer::Yes);
  Compose<TMailDialog>([&] { window->Mail(); }, [](TMsgEditDialog* dialog) { Press(dialog, kIdCancel); },
                       [](TMailDialog* dialog) {
                         EXPECT_EQ(Field(dialog, kIdMailTo), "Ann <ann@example.invalid>");
                         Press(dialog, kIdOk);
                       });
  // The group window goes before the area it shows, which dies with this scope.
  App.reset();
}

// The files of a zip archive, one name a line; empty when it cannot be read.
std::string Listing(const std::string& archive) {
  // unzip -Z1 prints the bare names, one on each line, in the order they were stored. A failure
  // gives an empty string, so a missing or broken archive cannot match an expected listing.
  const TProgramRun unzip = RunProgram({"unzip", "-Z1", archive});
  return unzip.Status == 0 ? unzip.Out : std::string();
}

std::string Unzipped(const std::string& archive, const std::string& name) {
  // unzip -p writes the file's bytes to standard output without a heading, so they can be compared
  // with the batch on disk.
  return RunProgram({"unzip", "-p", archive, name}).Out;
}

// Two runs that each end with Yes, packed by the real zip -j: each packet
// holds only what its run wrote, since what was packed moves to a sent
// folder of its own; the earlier packet is kept; a third run that writes
// nothing is not asked about a packet.
TEST_F(ReplyFlowTest, EachExitPacksOnlyWhatWaitsAndMovesItToASentFolder) {
  const std::string packet = Dir.File("out/REPLY.ZIP");
  auto exitWithYes = [&] {
    Prompter.QueueAnswer(TAnswer::Yes);
    Prompter.QueueAnswer(TAnswer::Ok);
    Frame().Dispatch(kCmExit);
    EXPECT_FALSE(Frame().isVisible());
  };

  // Run A: a follow-up, a new article and a mail reply.
  TGroupWindow* window = Open(Area);
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  Prompter.QueueAnswer(TAnswer::Yes);
  Compose<TNewsDialog>([&] { window->Post(); }, EditAndDone);
  window->List()->clearSelection();
  Compose<TNewsDialog>([&] { window->Post(); }, EditAndDone);
  Select(*window, {0});
  Prompter.QueueAnswer(TAnswer::Yes);
  Compose<TMailDialog>([&] { window->Mail(); }, EditAndDone);
  const std::string newsA = Contents(Work("RNEWS.MSG")).value_or("");
  const std::string mailA = Contents(Work("RMAIL.MSG")).value_or("");
  exitWithYes();
  std::vector<TSentFolder> sent = ListSentFolders(Dir.File("work"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Prompter.Shown.back().Text, "The reply packet is " + packet + ".\n\nThe packed messages were moved to " +
                                            sent[0].Path +
                                            ", so the next run starts with empty batches (File > Outgoing Messages "
                                            "can send them again).");
  EXPECT_EQ(Prompter.Shown.back().Icon, TIcon::Information);
  EXPECT_EQ(Listing(packet), "REPLIES\nRNEWS.MSG\nRMAIL.MSG\n");
  EXPECT_EQ(Unzipped(packet, "REPLIES"), "RNEWS\tnews\tun\t2\nRMAIL\tmail\tun\t1\n");
  EXPECT_EQ(Contents(sent[0].Path + "/RNEWS.MSG"), newsA);
  EXPECT_EQ(Contents(sent[0].Path + "/RMAIL.MSG"), mailA);
  EXPECT_EQ(Contents(sent[0].Path + "/REPLIES"), "RNEWS\tnews\tun\t2\nRMAIL\tmail\tun\t1\n");
  EXPECT_EQ(sent[0].News, 2u);
  EXPECT_EQ(sent[0].Mail, 1u);
  for (const char* name : {"RNEWS.MSG", "RMAIL.MSG", "REPLIES"}) EXPECT_FALSE(Contents(Work(name))) << name;
  const std::string runA = Contents(packet).value_or("");

  // Run B: one mail. Its packet holds that mail alone.
  App.reset();
  Run();
  window = Open(Area);
  ASSERT_NE(window, nullptr);
  Select(*window, {0});
  Prompter.QueueAnswer(TAnswer::Yes);
  Compose<TMailDialog>([&] { window->Mail(); }, EditAndDone);
  const std::string mailB = Contents(Work("RMAIL.MSG")).value_or("");
  exitWithYes();
  sent = ListSentFolders(Dir.File("work"));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Prompter.Shown.back().Text,
            "The reply packet is " + packet + ".\n\nThe earlier reply packet was kept as " + packet +
                ".old.\n\nThe packed messages were moved to " + sent[0].Path +
                ", so the next run starts with empty batches (File > Outgoing Messages can send them again).");
  EXPECT_EQ(Listing(packet), "REPLIES\nRMAIL.MSG\n");
  EXPECT_EQ(Unzipped(packet, "REPLIES"), "RMAIL\tmail\tun\t1\n");
  EXPECT_EQ(Unzipped(packet, "RMAIL.MSG"), mailB);
  EXPECT_EQ(Contents(packet + ".old"), runA);
  EXPECT_EQ(Contents(sent[1].Path + "/RNEWS.MSG"), newsA) << "run A's messages stay in their sent folder";

  // Run C writes nothing: no batch holds a message, so no question.
  App.reset();
  Run();
  const std::size_t shown = Prompter.Shown.size();
  Frame().Dispatch(kCmExit);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_EQ(Prompter.Shown.size(), shown);
}

// A batch cut short by a crash is mended before it is packed, and the exit
// flow says where the cut message went.
TEST_F(ReplyFlowTest, ACutBatchIsMendedAndToldBeforeItIsPacked) {
  const std::string whole = Rnews("Newsgroups: comp.test\nSubject: s\n\nbody\n");
  WriteFile(App->Batches.NewsBatch, whole + "#! rnews 90\nNewsgroups: comp.test\nSubj");
  App->Batches.NewsCount = 1;
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Ok);
  Frame().Dispatch(kCmExit);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_NE(Prompter.Shown.back().Text.find("was moved to " + Work("RNEWS.MSG.cut")), std::string::npos)
      << Prompter.Shown.back().Text;
  EXPECT_EQ(Unzipped(Dir.File("out/REPLY.ZIP"), "REPLIES"), "RNEWS\tnews\tun\t1\n");
  EXPECT_EQ(Unzipped(Dir.File("out/REPLY.ZIP"), "RNEWS.MSG"), whole);
}

// A packet that fails keeps the program open and says why; mended, Exit
// builds it.
TEST_F(ReplyFlowTest, ACompressCommandThatFailsOrNeverEndsKeepsTheProgramOpen) {
  const std::string packet = Dir.File("out/REPLY.ZIP");
  const std::string stop = Dir.File("stop");
  struct TCase {
    const char* Name;
    std::string Command;  // the compress setting
    std::function<void()> Before;
    std::string Told;  // the message holds it
  };
  const std::vector<TCase> cases = {
      {"exits with 1", "sh -c 'exit 1' sh", [] {}, "ended with exit status 1; " + packet + " may be missing"},
      // Ends once the test writes the stop file, and by itself after ten
      // seconds at the latest, so a loaded machine that misses the file
      // leaves no process behind holding the test's output open.
      {"never ends within the bound",
       "sh -c 'i=0; until [ -e \"$0\" ] || [ $i -ge 200 ]; do sleep 0.05; i=$((i+1)); done' '" + stop + "'",
       [&] { std::filesystem::remove(stop); },
       "has not finished within 1 second; it is left running. " + packet + " may be incomplete"},
      {"REPLY.ZIP is a directory", "zip -j", [&] { std::filesystem::create_directory(packet); },
       packet + ": A directory stands where the reply packet goes"},
      // zip would have made a hidden ".zip" of the batches in the start-up directory.
      {"a quote that never closes", "zip -jm \"", [] {},
       "The compress command has a quote (\") at character 9 that is never closed"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    App.reset();
    Run();
    // Only the command that never ends needs a short bound; the others keep
    // the program's own, so a loaded machine cannot make them outlast it.
    if (c.Told.find("has not finished") != std::string::npos) App->CompressBound = std::chrono::milliseconds(300);
    App->Config.CompressCommand = c.Command;
    WriteFile(App->Batches.NewsBatch, Rnews("Newsgroups: comp.test\nSubject: s\n\nbody\n"));
    App->Batches.NewsCount = 1;
    c.Before();
    Prompter.QueueAnswer(TAnswer::Yes);
    Prompter.QueueAnswer(TAnswer::Ok);
    Frame().Dispatch(kCmExit);
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_NE(Prompter.Shown.back().Text.find(c.Told), std::string::npos) << Prompter.Shown.back().Text;
    EXPECT_EQ(Prompter.Shown.back().Icon, TIcon::Error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone";

    // Mended: the command left running ends (the stop file stays, so it
    // cannot miss it), the directory goes.
    WriteFile(stop, "");
    std::filesystem::remove(packet);
    App->Config.CompressCommand = "zip -j";
    App->CompressBound = kCompressBound;
    Prompter.QueueAnswer(TAnswer::Yes);
    Prompter.QueueAnswer(TAnswer::Ok);
    Frame().Dispatch(kCmExit);
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_EQ(Listing(packet), "REPLIES\nRNEWS.MSG\n");
    std::filesystem::remove(packet);
  }
}

// While the compress command runs the window goes on handling events, and
// the progress dialog's Cancel stops the wait without losing anything: the
// batches stay as they were, nothing moves to a sent folder, the command
// is left to finish, and Exit makes the packet anew.
TEST_F(ReplyFlowTest, TheWindowLivesWhileThePacketIsMadeAndCancelStopsTheWait) {
  const std::string packet = Dir.File("out/REPLY.ZIP");
  const std::string stop = Dir.File("stop");
  // Packs once the test writes the stop file (after twenty seconds at the
  // latest, so that no process outlives a failed test for long).
  App->Config.CompressCommand =
      "sh -c 'i=0; until [ -e \"$0\" ] || [ $i -ge 400 ]; do sleep 0.05; i=$((i+1)); done; exec zip -jq \"$@\"' '" +
      stop + "'";
  const std::string batch = Rnews("Newsgroups: comp.test\nSubject: s\n\nbody\n");
  WriteFile(App->Batches.NewsBatch, batch);
  App->Batches.NewsCount = 1;

  int ticks = 0;
  QTimer ticking;
  QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
  ticking.start(20);
  // Once the progress dialog shows, its Cancel is clicked.
  int ticksAtCancel = -1;
  QPointer<QDialog> progress;
  QTimer canceller;
  QObject::connect(&canceller, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(widget);
      if (dialog == nullptr || !dialog->isVisible() || dialog->findChild<QProgressBar*>() == nullptr) continue;
      canceller.stop();
      progress = dialog;
      ticksAtCancel = ticks;
      EXPECT_TRUE(dialog->isModal());
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
      return;
    }
  });
  canceller.start(20);
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Ok);
  Frame().Dispatch(kCmExit);
  canceller.stop();

  EXPECT_TRUE(Frame().isVisible());
  EXPECT_GE(ticksAtCancel, 5) << "the event loop ran while the command was waited for";
  EXPECT_TRUE(progress.isNull()) << "the progress dialog is gone";
  const TMessageBox& told = Prompter.Shown.back();
  EXPECT_EQ(told.Icon, TIcon::Warning);
  EXPECT_NE(told.Text.find("was cancelled; it is left running. " + packet + " may be incomplete"), std::string::npos)
      << told.Text;
  EXPECT_NE(told.Text.find("Your replies are kept in the batches."), std::string::npos) << told.Text;
  EXPECT_EQ(ReadFile(App->Batches.NewsBatch), batch);
  EXPECT_TRUE(ListSentFolders(Dir.File("work")).empty());

  // The command left running makes its packet once it may; Exit again
  // makes a fresh one, keeping that one aside.
  WriteFile(stop, "");
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(packet); }));
  Prompter.QueueAnswer(TAnswer::Yes);
  Prompter.QueueAnswer(TAnswer::Ok);
  Frame().Dispatch(kCmExit);
  EXPECT_FALSE(Frame().isVisible());
  EXPECT_EQ(Listing(packet), "REPLIES\nRNEWS.MSG\n");
  EXPECT_EQ(ListSentFolders(Dir.File("work")).size(), 1u);
}

}  // namespace
}  // namespace tolvane::test
