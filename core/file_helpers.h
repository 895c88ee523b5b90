#pragma once
// Small path and file helpers shared by the import/export and HTML windows.
// Paths are Unicode here (they meet file names); "\" and "/" both separate.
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

} // namespace ktf
