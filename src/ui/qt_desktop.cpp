// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include "ui/qt_strings.h"

namespace tolvane {

TResult TQtDesktop::OpenUrl(const std::string& url) {
  // Strict: an address that does not parse is refused, not guessed at.
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (!parsed.isValid() || !QDesktopServices::openUrl(parsed)) {
    return TProblem{TProblemKind::NotStarted, "", 0,
                    ToStdString(QCoreApplication::translate("TQtDesktop", "The desktop has no program that opens %1.")
                                    .arg(ToQString(url)))};
  }
  return {};
}

}  // namespace tolvane
