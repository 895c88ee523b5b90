#pragma once
#include <QByteArray>

namespace ktf {

// The version history the program carries for when the data server cannot
// be asked: 16 entries, newest first. Each entry is a version line and one or
// more change lines beginning with "- "; lines end in CR LF, an empty line
// separates the entries, and the last line has no line end.
QByteArray BuiltInHistory();

} // namespace ktf
