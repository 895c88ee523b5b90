#pragma once
// Small path and file helpers shared by the import/export and HTML windows
// and the command line tool. Paths are Unicode here (they meet file names);
// a file is opened under EncodeFileName of its path, so a name that is no
// UTF-8 (read with DecodeFileName) is used byte for byte. A file name is used
// as the user gave it: on this platform only "/" separates folders, and "\"
// is an ordinary character of a name.
#include <QByteArray>
#include <QString>

class QFile;

#include <optional>

namespace ktf {

// Opens the file of `path` with the open(2) flags (O_CREAT makes it with mode
// 0666 less the umask) and hands it to `file`, which closes it. False when
// the file cannot be opened.
bool OpenFileByName(QFile &file, const QString &path, int flags);
// The path from the root: a relative one behind the working folder. Unlike
// QFileInfo, keeps a name that is no UTF-8 as DecodeFileName read it.
QString AbsoluteFileName(const QString &path);
// True when the path is a regular file (or a link to one): not a folder, a
// FIFO, a device or a socket, which an import could hang on or never finish.
bool IsPlainFile(const QString &path);
// What stands at a path, links followed: nothing, a regular file, or
// something that is neither (a folder, a FIFO, a device, a socket, a link
// that leads nowhere). Only the first two are ever read or replaced.
enum class FileKind { Missing, Regular, NotRegular };
FileKind KindOfFile(const QString &path);
// The refusals of a path that is no regular file, naming it (Windows-1252):
// "Die Datei "<Pfad>" ist keine gewöhnliche Datei und wird nicht
// überschrieben." and "... und kann nicht gelesen werden."
QByteArray NotRegularTargetText(const QString &path);
QByteArray NotRegularSourceText(const QString &path);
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
// Opens a regular file for reading without waiting (opening a FIFO would wait
// for a writer, a device may do anything) and hands it to `file`. False when
// it is no regular file or cannot be opened.
bool OpenRegularFile(QFile &file, const QString &path);
// The whole content of a regular file of at most `cap` bytes; nothing when it
// is no regular file, cannot be read or is larger.
std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 cap);

enum class FileAccess { AsBefore, OwnerOnly };
// Writes `bytes` as the whole file, flushed to the device before it replaces
// the old one. A link is followed and its target replaced; a path that is no
// regular file (KindOfFile) is left as it is and the write fails. A short
// write, failed sync or failed rename leaves the old file in place, removes
// the temporary one and returns false. OwnerOnly gives the
// new file mode 0600 (it holds secrets); otherwise a replaced file keeps its
// mode.
bool ReplaceFileWhole(const QString &path, const QByteArray &bytes,
                      FileAccess access = FileAccess::AsBefore);
// Removes the temporary files that ReplaceFileWhole made for `path` (beside
// the file a link leads to) and that a writer killed in the middle left
// behind. Only for a caller that knows no other writer of the file runs.
void RemoveAbandonedReplacements(const QString &path);

} // namespace ktf
