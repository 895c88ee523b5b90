#pragma once
// Small path and file helpers shared by the import/export and HTML windows.
// Paths are Unicode here (they meet file names). A file name is used as the
// user gave it: on this platform only "/" separates folders, and "\" is an
// ordinary character of a name.
#include <QByteArray>
#include <QString>

#include <optional>

namespace ktf {

// True when the path is a regular file (or a link to one): not a folder, a
// FIFO, a device or a socket, which an import could hang on or never finish.
bool IsPlainFile(const QString &path);
// Up to and including the last "\" or "/"; otherwise the path itself when it
// is longer than 2 characters, else the path followed by a separator.
QString ParentPath(const QString &path);
// The folder a file name lies in, up to and including its last "/"; "./" for
// a bare name.
QString FileFolder(const QString &path);
// True when a file can be created in the (blank-trimmed) folder. The probe is
// a new file of a unique name, created exclusively and removed again, so no
// file of the user's is opened, emptied or removed.
bool IsWritableDirectory(const QString &directory);
// Creates every missing folder of `path`, each new one readable by its owner
// alone. True when the path is a folder afterwards.
bool MakePrivatePath(const QString &path);
// The whole content of a regular file of at most `cap` bytes; nothing when it
// is no regular file (opening a FIFO would wait for a writer), cannot be read
// or is larger.
std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 cap);

enum class FileAccess { AsBefore, OwnerOnly };
// Writes `bytes` as the whole file, flushed to the device before it replaces
// the old one. A short write, failed sync or failed rename leaves the old file
// in place, removes the temporary one and returns false. OwnerOnly gives the
// new file mode 0600 (it holds secrets); otherwise a replaced file keeps its
// mode.
bool ReplaceFileWhole(const QString &path, const QByteArray &bytes,
                      FileAccess access = FileAccess::AsBefore);

} // namespace ktf
