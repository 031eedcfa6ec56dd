// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between the core's strings and Qt's: texts are UTF-8, paths
// are in the file system's own encoding.
#pragma once

#include <QFile>
#include <QString>

#include <string>
#include <string_view>

namespace tolvane {

[[nodiscard]] inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

[[nodiscard]] inline std::string ToStdString(const QString& text) { return text.toStdString(); }

[[nodiscard]] inline QString PathToQString(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

[[nodiscard]] inline std::string PathToStdString(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace tolvane
