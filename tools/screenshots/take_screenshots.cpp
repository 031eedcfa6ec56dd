// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the README's pictures of the desktop program: starts it over the
// sample packet with settings of its own, opens the packet, an area (also
// as threads), the results of Search All Areas, an article, the message
// dialog of a follow-up, the Save Attachments dialog over a mail with
// attachments and the Outgoing Messages window, and saves each window as a
// PNG file. Run it through scripts/screenshots.sh, under Xvfb.
//
//   tolvane-screenshots SAMPLE_AREAS_FILE OUTPUT_DIR
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListView>
#include <QMdiSubWindow>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <fstream>
#include <string>

#include "platform/help_viewer.h"
#include "platform/prompter.h"
#include "reply/reply_info.h"
#include "reply/reply_packet.h"
#include "reply/sent_folders.h"
#include "store/article_search.h"
#include "store/read/area_marks.h"
#include "store/read/read_state.h"
#include "ui/app_identity.h"
#include "ui/article_window.h"
#include "ui/command_ids.h"
#include "ui/group_window.h"
#include "ui/kesp_app.h"
#include "ui/kesp_client.h"
#include "ui/main_frame.h"
#include "ui/msg_edit_dialog.h"
#include "ui/outgoing_window.h"
#include "ui/packet_window.h"
#include "ui/qt_desktop.h"
#include "ui/qt_launcher.h"
#include "ui/qt_prompter.h"
#include "ui/search_results_window.h"
#include "ui/type_ahead_list.h"

namespace {

using namespace tolvane;

// Chooses the files it is given and answers every box with its first button.
class TChoosingPrompter : public TPrompter {
 public:
  TAnswer Show(const TMessageBox& box) override {
    std::fprintf(stderr, "box: %s\n", box.Text.c_str());
    return box.Buttons == TButtons::Ok ? TAnswer::Ok : TAnswer::Yes;
  }
  TFileChoice ChooseFile(const TFileRequest& /*request*/) override {
    if (Files.empty()) return {};
    TFileChoice choice{true, Files.front(), 0};
    Files.pop_front();
    return choice;
  }
  // The real dialog, so that it can be taken.
  TPickChoice PickItemsAndFolder(const TPickRequest& request) override { return Real.PickItemsAndFolder(request); }
  TQtPrompter Real;
  std::deque<std::string> Files;
};

// Shows no help; the pictures do not need it.
class TNoHelp : public THelpViewer {
 public:
  void ShowContents(const std::string& /*helpFile*/) override {}
  void ShowHelpOnHelp(const std::string& /*helpFile*/) override {}
  void Close(const std::string& /*helpFile*/) override {}
};

void Save(QWidget* widget, const QString& path) {
  QApplication::processEvents();
  if (!widget->grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  std::printf("%s\n", qPrintable(path));
}

template <class T>
T* Active(TKESPClient& client) {
  QMdiSubWindow* active = client.activeSubWindow();
  return active != nullptr ? qobject_cast<T*>(active->widget()) : nullptr;
}

void SelectRow(QAbstractItemView* list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }

// A mail with a text part and two attachments, one with an encoded name.
constexpr char kMailWithAttachments[] =
    "From sofia@example.org Tue Dec 22 09:14:00 2026\n"
    "From: =?UTF-8?Q?Sof=C3=ADa_Jim=C3=A9nez?= <sofia@example.org>\n"
    "To: you@example.net\n"
    "Subject: =?UTF-8?Q?Fotos_vom_Ausflug_und_die_Rechnung?=\n"
    "Date: Tue, 22 Dec 2026 09:14:00 +0100\n"
    "MIME-Version: 1.0\n"
    "Content-Type: multipart/mixed; boundary=\"sep\"\n"
    "\n"
    "--sep\n"
    "Content-Type: text/plain; charset=UTF-8\n"
    "Content-Transfer-Encoding: quoted-printable\n"
    "\n"
    "Hallo,\n\nanbei das Foto vom Ausflug und die Rechnung f=C3=BCr die H=C3=BCtte.\n\nSof=C3=ADa\n"
    "--sep\n"
    "Content-Type: image/jpeg\n"
    "Content-Disposition: attachment; filename*=UTF-8''H%C3%BCtte%20am%20See.jpg\n"
    "Content-Transfer-Encoding: base64\n"
    "\n"
    "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRof\n"
    "--sep\n"
    "Content-Type: application/pdf; name=\"Rechnung-2026-114.pdf\"\n"
    "Content-Disposition: attachment; filename=\"Rechnung-2026-114.pdf\"\n"
    "Content-Transfer-Encoding: base64\n"
    "\n"
    "JVBERi0xLjQKJcOkw7zDtsOfCjEgMCBvYmoKPDwvVHlwZS9DYXRhbG9nPj4KZW5kb2JqCnRy\n"
    "YWlsZXIKPDwvUm9vdCAxIDAgUj4+CiUlRU9GCg==\n"
    "--sep--\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: tolvane-screenshots SAMPLE_AREAS_FILE OUTPUT_DIR\n");
    return 2;
  }
  QApplication qt(argc, argv);
  tolvane::SetApplicationIdentity();
  const QString areas = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);
  QTemporaryDir run;
  {
    std::ofstream ini(run.filePath("tolvane.ini").toStdString());
    ini << "[Preferences]\nWorkDir=" << run.filePath("work").toStdString() << "\n";
  }

  TChoosingPrompter prompter;
  TQtLauncher launcher;
  TQtDesktop desktop;
  TNoHelp help;
  TKESPApp app(prompter, launcher, desktop, help);
  // Settings and read marks of the run's own, never the user's.
  app.StartUp(run.filePath("tolvane").toStdString(),
              TXdgEnvironment{run.filePath("config").toStdString(), run.path().toStdString()});
  TMainFrame& frame = app.Frame();
  frame.resize(900, 600);
  TKESPClient& client = frame.Client();

  prompter.Files.push_back(areas.toStdString());
  client.CmOpenAreas();
  auto* packet = Active<TPacketWindow>(client);
  if (packet == nullptr) return 1;
  Save(&frame, out + "/packet-window.png");

  packet->OpenArea();
  auto* group = Active<TGroupWindow>(client);
  if (group == nullptr) return 1;
  group->SubWindow()->setGeometry(40, 40, 760, 420);
  SelectRow(group->List(), 6);
  Save(&frame, out + "/group-window.png");

  // The same area as threads (View > Threads), a reply's reply current;
  // then as it was for the pictures after it.
  group->ChooseList({.Threads = true});
  SelectRow(group->List(), 3);
  Save(&frame, out + "/threads.png");
  group->ChooseList({});
  SelectRow(group->List(), 6);

  // Search All Areas over the packet, its results in a window of their own.
  {
    std::vector<TGroup*> searched;
    for (TGroup& area : packet->Packet().Areas) searched.push_back(&area);
    const std::vector<TAreaHits> found = SearchAreas(searched, {"tea", TSearchIn::Article, false});
    std::vector<TSearchHit> hits;
    for (std::size_t a = 0; a < searched.size(); ++a) {
      for (const std::size_t position : found[a].Positions) hits.push_back({searched[a], position});
    }
    const QString title = QString("Search -- \"tea\", %1 found").arg(hits.size());
    auto* results = new TSearchResultsWindow(client, title, std::move(hits));
    client.AddChild(results);
    results->SubWindow()->setGeometry(60, 60, 780, 360);
    SelectRow(results->List(), 2);
    Save(&frame, out + "/search-results.png");
    results->parentWidget()->close();
    client.setActiveSubWindow(group->SubWindow());
  }

  group->Read();
  QMdiSubWindow* article = client.activeSubWindow();
  if (article == nullptr || article->widget() == group) return 1;
  article->setGeometry(80, 70, 760, 460);
  Save(&frame, out + "/article-window.png");

  // Read marks: a few articles read, the rest bold; the packet window's
  // unread counts beside it.
  const std::vector<std::size_t> read = {0, 1, 2, 4};
  (void)MarkArticlesRead(group->Area(), *app.Context().ReadMarks, read);
  client.ReadMarksChanged();
  packet->SubWindow()->setGeometry(430, 250, 460, 300);
  client.setActiveSubWindow(group->SubWindow());
  group->SubWindow()->setGeometry(10, 10, 620, 360);
  client.setActiveSubWindow(packet->SubWindow());
  SelectRow(packet->List(), 0);
  Save(&frame, out + "/read-marks.png");
  client.setActiveSubWindow(group->SubWindow());

  // A mail area whose first author and subject are encoded-words.
  SelectRow(packet->List(), 2);
  packet->OpenArea();
  auto* mail = Active<TGroupWindow>(client);
  if (mail == nullptr || mail == group) return 1;
  mail->SubWindow()->setGeometry(120, 100, 700, 320);
  Save(&frame, out + "/mail-area.png");
  client.setActiveSubWindow(group->SubWindow());

  // A folder with a mail that has attachments, and its Save Attachments
  // dialog, taken over the article window it belongs to.
  const std::string folder = run.filePath("attachments.mbx").toStdString();
  std::ofstream(folder) << kMailWithAttachments;
  prompter.Files.push_back(folder);
  client.CmOpenFolder();
  auto* mails = Active<TGroupWindow>(client);
  if (mails == nullptr || mails == group || mails == mail) return 1;
  SelectRow(mails->List(), 0);
  mails->Read();
  auto* withFiles = Active<TArticleWindow>(client);
  if (withFiles == nullptr) return 1;
  withFiles->SubWindow()->setGeometry(60, 40, 780, 420);
  bool picked = false;
  QTimer pickPoll;
  QObject::connect(&pickPoll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    pickPoll.stop();
    dialog->move(frame.mapToGlobal(QPoint(470, 315)));
    QApplication::processEvents();
    QPixmap shot = frame.grab();
    QPainter painter(&shot);
    painter.drawPixmap(dialog->mapToGlobal(QPoint(0, 0)) - frame.mapToGlobal(QPoint(0, 0)), dialog->grab());
    painter.end();
    if (!shot.save(out + "/save-attachments.png")) std::fprintf(stderr, "cannot write save-attachments.png\n");
    std::printf("%s\n", qPrintable(out + "/save-attachments.png"));
    picked = true;
    dialog->reject();
  });
  pickPoll.start(50);
  // The dialog proposes the current directory.
  QDir::setCurrent(QDir::homePath());
  frame.Dispatch(kCmSaveAttachments);
  if (!picked) return 1;
  withFiles->parentWidget()->close();
  mails->parentWidget()->close();
  client.setActiveSubWindow(group->SubWindow());

  // Outgoing Messages: two follow-ups and a mail waiting, and the sent
  // folder of an earlier packet.
  {
    const auto batch = [](std::initializer_list<std::string> messages) {
      std::string bytes;
      for (const std::string& message : messages)
        bytes += "#! rnews " + std::to_string(message.size()) + "\n" + message;
      return bytes;
    };
    std::ofstream(app.Batches.NewsBatch) << batch(
        {"Newsgroups: rec.food.tea\nSubject: Re: Storing oolong\nDate: Sun, 3 Jan 2027 21:12:40 +0000\n\nTins.\n"});
    std::ofstream(app.Batches.MailBatch) << batch(
        {"To: ann@example.org\nSubject: The tea list\nDate: Sun, 3 Jan 2027 21:30:02 +0000\n\nHere.\n"});
    const TResultOf<std::vector<TRepliesLine>> packed = CountBatches(app.Batches);
    if (packed.Failed() ||
        MoveSentBatches(app.Config.WorkDir, packed.Value(), std::chrono::system_clock::now() - std::chrono::hours(20))
            .Failed()) {
      return 1;
    }
    std::ofstream(app.Batches.NewsBatch) << batch(
        {"Newsgroups: rec.food.tea\nSubject: Re: Gyokuro water temperature\nDate: Mon, 4 Jan 2027 07:41:09 +0000\n\n"
         "Cooler.\n",
         "Newsgroups: rec.food.tea,alt.coffee\nSubject: =?UTF-8?Q?Caf=C3=A9_or_tea=3F?=\n"
         "Date: Mon, 4 Jan 2027 07:55:31 +0000\n\nBoth.\n"});
    std::ofstream(app.Batches.MailBatch) << batch(
        {"To: =?UTF-8?Q?Sof=C3=ADa_Jim=C3=A9nez?= <sofia@example.org>\nSubject: Re: Fotos vom Ausflug und die "
         "Rechnung\nDate: Mon, 4 Jan 2027 08:02:15 +0000\n\nDanke!\n"});
    frame.Dispatch(kCmOutgoingMessages);
    auto* outgoing = Active<TOutgoingWindow>(client);
    if (outgoing == nullptr) return 1;
    outgoing->SubWindow()->setGeometry(20, 30, 860, 400);
    outgoing->SetupWindow();
    Save(&frame, out + "/outgoing-messages.png");
    outgoing->parentWidget()->close();
    std::remove(app.Batches.NewsBatch.c_str());
    std::remove(app.Batches.MailBatch.c_str());
    client.setActiveSubWindow(group->SubWindow());
  }

  // The follow-up's dialogs are modal: the news dialog first, then the
  // message dialog; each is taken while it is shown.
  int shown = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    Save(dialog, out + (shown++ == 0 ? "/news-dialog.png" : "/message-dialog.png"));
    if (shown == 1) {
      dialog->accept();
    } else {
      dialog->reject();
      poll.stop();
    }
  });
  poll.start(50);
  RunMessageDialog(client.Context(), group, TReplyKind::News, &group->Area(),
                   group->SelectedPositions().empty() ? std::nullopt
                                                      : std::optional<std::size_t>(group->SelectedPositions().front()));
  return shown == 2 ? 0 : 1;
}
