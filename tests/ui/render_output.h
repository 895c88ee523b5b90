#pragma once
#include <QString>

namespace ktf {
struct SeasonState;
// Pictures of the output windows (the HTML export window) into `outDir`;
// 0 when every picture was written.
int RenderOutputWindows(const QString &outDir, const SeasonState &season);
} // namespace ktf
