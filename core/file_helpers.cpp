#include "file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ktf {

bool IsPlainFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

QString ParentPath(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    if (cut >= 0)
        return path.left(cut + 1);
    if (path.size() > 2)
        return path;
    return path + QDir::separator();
}

QString FileFolder(const QString &path)
{
    const qsizetype cut = path.lastIndexOf(u'/');
    return cut >= 0 ? path.left(cut + 1) : QStringLiteral("./");
}

bool IsWritableDirectory(const QString &directory)
{
    QString dir = directory.trimmed();
    if (dir.isEmpty())
        return false;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    // QTemporaryFile creates its file with O_CREAT | O_EXCL under a fresh name
    // and removes it when it goes out of scope.
    QTemporaryFile probe(dir + QStringLiteral("ktf-probe-XXXXXX.tmp"));
    return probe.open();
}

bool MakePrivatePath(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    QString built;
    for (const QString &part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        built += u'/' + part;
        const QByteArray native = QFile::encodeName(built);
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(absolute).isDir();
}

std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 cap)
{
    // Opened without waiting, so that a FIFO cannot block; reads of a regular
    // file are not affected by the flag.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > cap) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray text = file.read(cap + 1);
    if (file.error() != QFileDevice::NoError || text.size() > cap)
        return std::nullopt;
    return text;
}

bool ReplaceFileWhole(const QString &path, const QByteArray &bytes, FileAccess access)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile would commit a short write, and it ignores a failed sync.
    const bool modeSet = access == FileAccess::AsBefore || ::fchmod(file.handle(), 0600) == 0;
    if (!modeSet || file.write(bytes) != bytes.size() || !file.flush() ||
        ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ktf
