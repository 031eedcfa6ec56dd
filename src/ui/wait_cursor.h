// SPDX-License-Identifier: GPL-3.0-or-later
// The wait cursor for the length of one piece of work.
#pragma once

#include <QApplication>
#include <QCursor>

namespace tolvane {

// Shows the wait cursor while it lives; the normal cursor is back however
// the work ends.
class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace tolvane
