// SPDX-License-Identifier: GPL-3.0-or-later
// Handing a command line to the program already running with the same
// working directory: the first program's local server and the second's
// request.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <string>

#include "common/problem.h"

class QLocalServer;
class QLocalSocket;

namespace tolvane {

// The first program's end: takes each PATH a later program hands over and
// passes it on from the event loop.
class THandOverServer : public QObject {
  Q_OBJECT

 public:
  THandOverServer(std::function<void(const std::string& path)> open, QObject* parent = nullptr);
  ~THandOverServer() override;

  // Listens at `socketPath` for this user alone. A socket file already
  // there is a crashed program's (the caller holds the working directory's
  // lock, so no other program listens there) and is removed first.
  TResult Listen(const std::string& socketPath);

 private:
  void Take();
  void Read(QLocalSocket* socket);

  QLocalServer* Server_ = nullptr;
  std::function<void(const std::string&)> Open_;
};

// The second program's end: hands `path` ("" for none) to the program
// listening at `socketPath` and waits, at most `bound`, until it says it
// has taken it. False when nobody took it.
[[nodiscard]] bool HandOver(const std::string& socketPath, const std::string& path,
                            std::chrono::milliseconds bound = std::chrono::seconds(10));

}  // namespace tolvane
