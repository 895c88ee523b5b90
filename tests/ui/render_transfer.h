#pragma once
#include <QString>

namespace ktf {
// Pictures of the data file window (empty, and with a missing import file
// typed); the number of pictures written.
int RenderTransferWindows(const QString &outDir);
} // namespace ktf
