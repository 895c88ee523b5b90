#pragma once
#include <QByteArray>

namespace ktf {

// The program's own version and its release date.
inline QByteArray ProgramVersion() { return QByteArrayLiteral("2.0.6.1"); }
inline QByteArray ProgramReleaseDate() { return QByteArrayLiteral("05.08.2011"); }
// Who holds the program: the end of the title line and of every printout.
inline QByteArray HolderNotice() { return QByteArrayLiteral("(c) KTF-Projekt"); }

} // namespace ktf
