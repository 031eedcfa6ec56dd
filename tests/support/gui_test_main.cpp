// SPDX-License-Identifier: GPL-3.0-or-later
// The main of every GUI test executable: one application object for all
// tests, the desktop program's own guarded one, headless unless
// QT_QPA_PLATFORM names a display platform.
#include <gtest/gtest.h>

#include <QStandardPaths>

#include "ui/guarded_application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own settings (the file dialog's history) go to a test location.
  QStandardPaths::setTestModeEnabled(true);
  tolvane::TGuardedApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
