#pragma once
#include <QString>

namespace ktf {

// Pictures of the options, update, history and about windows in OUTDIR;
// returns how many could not be written.
int RenderDialogs(const QString &outDir);

} // namespace ktf
