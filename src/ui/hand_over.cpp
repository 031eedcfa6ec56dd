// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/hand_over.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "app/work_dir_lock.h"
#include "ui/qt_strings.h"

namespace tolvane {
namespace {

// A request longer than this is no PATH a program sends: the connection
// is dropped before it can take more memory.
constexpr qsizetype kLongestRequest = 64 * 1024;

}  // namespace

THandOverServer::THandOverServer(std::function<void(const std::string& path)> open, QObject* parent)
    : QObject(parent), Server_(new QLocalServer(this)), Open_(std::move(open)) {
  // Must be set before Listen(), since the access rights are applied as the socket is made.
  Server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(Server_, &QLocalServer::newConnection, this, &THandOverServer::Take);
}

THandOverServer::~THandOverServer() { Server_->close(); }

TResult THandOverServer::Listen(const std::string& socketPath) {
  const QString name = PathToQString(socketPath);
  QLocalServer::removeServer(name);
  if (Server_->listen(name)) return {};
  return TProblem{TProblemKind::CannotOpen, socketPath, 0, ToStdString(Server_->errorString())};
}

// Empties the queue, because several programs may have connected by the time the signal is
// handled.
void THandOverServer::Take() {
  while (QLocalSocket* socket = Server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    // Bytes that came before the connect above may raise no further readyRead, so they are read
    // now.
    if (socket->bytesAvailable() > 0) Read(socket);
  }
}

// Runs again for each piece that arrives and leaves the bytes buffered until a whole line is
// there.
void THandOverServer::Read(QLocalSocket* socket) {
  if (!socket->canReadLine()) {
    if (socket->bytesAvailable() > kLongestRequest) socket->abort();
    return;
  }
  QByteArray line = socket->readLine(kLongestRequest);
  if (line.endsWith('\n')) line.chop(1);
  std::string path;
  if (!ReadHandOverRequest(line.toStdString(), path)) {
    socket->abort();
    return;
  }
  // The answer goes out before the path is opened, so the other program's wait does not depend on
  // how long opening takes. disconnectFromServer() still sends what is left to write.
  socket->write(kHandOverTaken.data(), static_cast<qint64>(kHandOverTaken.size()));
  socket->flush();
  socket->disconnectFromServer();
  // From the event loop: opening may ask questions of its own.
  QTimer::singleShot(0, this, [this, path] { Open_(path); });
}

bool HandOver(const std::string& socketPath, const std::string& path, std::chrono::milliseconds bound) {
  QElapsedTimer timer;
  timer.start();
  // One time limit covers all the steps: with a bound of 10000 ms and 3000 ms spent connecting,
  // 7000 ms are left for the rest. Never below 0, since Qt takes -1 as waiting without end.
  auto left = [&] { return static_cast<int>(std::max<qint64>(0, bound.count() - timer.elapsed())); };
  QLocalSocket socket;
  socket.connectToServer(PathToQString(socketPath));
  if (!socket.waitForConnected(left())) return false;
  const std::string request = HandOverRequest(path);
  socket.write(request.data(), static_cast<qint64>(request.size()));
  if (!socket.waitForBytesWritten(left())) return false;
  QByteArray answer;
  // The answer may come in pieces. Whatever ends the loop, only an exact match counts as taken.
  while (!answer.contains('\n') && left() > 0) {
    if (!socket.waitForReadyRead(left())) break;
    answer += socket.readAll();
  }
  return answer.toStdString() == kHandOverTaken;
}

}  // namespace tolvane
