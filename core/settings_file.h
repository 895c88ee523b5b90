#pragma once
// Reading and writing the text of the settings file. Plain values stand as
// they are; any value that is not plain printable ASCII is written as
// @Base64(...), so every byte 0..255 survives and the file stays line-based.
#include <QByteArray>

#include <map>

namespace ktf {

using SettingsValues = std::map<QByteArray, std::map<QByteArray, QByteArray>>;

SettingsValues ParseSettingsFile(const QByteArray &text);
QByteArray SerializeSettingsFile(const SettingsValues &values);

} // namespace ktf
