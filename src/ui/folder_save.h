// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a selection of an area's articles into a folder off the GUI
// thread: the folder's lock is waited for and the entries written on a
// worker; the articles are marked saved on this thread once it is done.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "common/cancel.h"
#include "store/group.h"

namespace tolvane {

class TFolderSave : public QObject {
  Q_OBJECT

 public:
  // Starts saving the articles at `positions` of `area` into the folder at
  // `folderPath`; the area's index is held until this goes.
  TFolderSave(TGroup& area, std::string folderPath, std::vector<std::size_t> positions, QObject* parent = nullptr);
  // Cancels and waits for the worker.
  ~TFolderSave() override;
  TFolderSave(const TFolderSave&) = delete;
  TFolderSave& operator=(const TFolderSave&) = delete;

  void Cancel() { Cancel_.Cancel(); }
  [[nodiscard]] TGroup& Area() const { return Area_; }
  [[nodiscard]] const std::string& FolderPath() const { return FolderPath_; }
  // Entries saved so far, of all.
  [[nodiscard]] std::size_t Saved() const { return Saved_.load(std::memory_order_relaxed); }
  [[nodiscard]] std::size_t Selected() const { return Positions_.size(); }
  // What the saving did, once Finished; the saved articles are marked then.
  [[nodiscard]] TSaveOutcome Outcome() const;

 signals:
  // The saving is over, on this object's thread, the saved articles marked.
  void Finished();

 private:
  TGroup& Area_;
  TAreaUse Use_;
  std::string FolderPath_;
  std::vector<std::size_t> Positions_;
  TCancelFlag Cancel_;
  std::atomic<std::size_t> Saved_{0};
  QFutureWatcher<TSaveOutcome> Watcher_;
};

}  // namespace tolvane
