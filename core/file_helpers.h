#pragma once
// Small path and file helpers shared by the import/export and HTML windows.
// Paths are Unicode here (they meet file names); "\" and "/" both separate.
#include <QByteArray>
#include <QString>

namespace ktf {

// The path with every "\" as "/", the separator of this platform.
QString LocalPath(const QString &path);
// True when the path exists and is not a directory.
bool IsPlainFile(const QString &path);
// Up to and including the last separator; otherwise the path itself when it is
// longer than 2 characters, else the path followed by a separator.
QString ParentPath(const QString &path);
// Creates and deletes "test.tmp" in the (blank-trimmed) directory.
bool IsWritableDirectory(const QString &directory);
// Writes `bytes` as the whole file, flushed to the device before it replaces
// the old one. A short write, failed sync or failed rename leaves the old file
// in place, removes the temporary one and returns false.
bool ReplaceFileWhole(const QString &path, const QByteArray &bytes);

} // namespace ktf
