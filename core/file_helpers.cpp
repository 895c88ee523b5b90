#include "file_helpers.h"

#include "cp1252.h"
#include "file_names.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ktf {

namespace {

// Creates a file of a fresh name `prefix` + random letters + `suffix`
// exclusively (mode 0666 less the umask, as any new file); its descriptor,
// or -1. `name` receives the bytes of the name.
int createUniqueFile(const QByteArray &prefix, const char *suffix, QByteArray &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix + QByteArray::number(QRandomGenerator::global()->generate(), 36) + suffix;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool isFolder(const QString &path)
{
    struct stat st {};
    return ::stat(EncodeFileName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool OpenFileByName(QFile &file, const QString &path, int flags)
{
    const int fd = ::open(EncodeFileName(path).constData(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const int access = flags & O_ACCMODE;
    const QIODevice::OpenMode mode = access == O_RDONLY   ? QIODevice::ReadOnly
                                     : access == O_WRONLY ? QIODevice::WriteOnly
                                                          : QIODevice::ReadWrite;
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

QString AbsoluteFileName(const QString &path)
{
    if (path.startsWith(u'/'))
        return path;
    char *cwd = ::getcwd(nullptr, 0);
    if (!cwd)
        return path;
    QString absolute = DecodeFileName(cwd);
    std::free(cwd);
    if (!absolute.endsWith(u'/'))
        absolute += u'/';
    return absolute + path;
}

bool IsPlainFile(const QString &path)
{
    struct stat st {};
    return ::stat(EncodeFileName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

FileKind KindOfFile(const QString &path)
{
    const QByteArray native = EncodeFileName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0)
        return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::NotRegular;
    // A link whose target is missing: writing through it would make a file
    // where the link points, replacing it would put a file in its place.
    return errno == ENOENT && ::lstat(native.constData(), &st) == 0 ? FileKind::NotRegular
                                                                    : FileKind::Missing;
}

QByteArray NotRegularTargetText(const QString &path)
{
    return "Die Datei \"" + FileNameText(path) +
           cp(u8"\" ist keine gewöhnliche Datei und wird nicht überschrieben.");
}

QByteArray NotRegularSourceText(const QString &path)
{
    return "Die Datei \"" + FileNameText(path) +
           cp(u8"\" ist keine gewöhnliche Datei und kann nicht gelesen werden.");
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
    QByteArray probe;
    const int fd = createUniqueFile(EncodeFileName(dir) + "ktf-probe-", ".tmp", probe);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

bool MakePrivatePath(const QString &path)
{
    const QString absolute = QDir::cleanPath(AbsoluteFileName(path));
    if (isFolder(absolute))
        return true;
    QString built;
    for (const QString &part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        built += u'/' + part;
        const QByteArray native = EncodeFileName(built);
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return isFolder(absolute);
}

bool OpenRegularFile(QFile &file, const QString &path)
{
    // Looked at before it is opened, so that no device is; opened without
    // waiting and looked at again, so that a FIFO put in its place meanwhile
    // cannot block. Reads of a regular file are not affected by the flag.
    if (KindOfFile(path) != FileKind::Regular ||
        !OpenFileByName(file, path, O_RDONLY | O_NONBLOCK | O_NOCTTY))
        return false;
    struct stat st {};
    if (::fstat(file.handle(), &st) == 0 && S_ISREG(st.st_mode))
        return true;
    file.close();
    return false;
}

std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 cap)
{
    QFile file;
    if (!OpenRegularFile(file, path))
        return std::nullopt;
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0 || st.st_size > cap)
        return std::nullopt;
    QByteArray text = file.read(cap + 1);
    if (file.error() != QFileDevice::NoError || text.size() > cap)
        return std::nullopt;
    return text;
}

bool ReplaceFileWhole(const QString &path, const QByteArray &bytes, FileAccess access)
{
    // A link is followed: its target is replaced, the link stays.
    QByteArray target = EncodeFileName(path);
    if (char *resolved = ::realpath(target.constData(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    // Only a regular file is replaced: a rename would put a file in the place
    // of a device, a FIFO or a link that leads nowhere (the target of a link
    // that resolved is no link).
    struct stat old {};
    const bool replaces = ::lstat(target.constData(), &old) == 0;
    if (replaces && !S_ISREG(old.st_mode))
        return false;
    QByteArray temporary;
    const int fd = createUniqueFile(target + ".ktf-", ".tmp", temporary);
    if (fd < 0)
        return false;
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : old.st_mode & 07777;
    const bool modeSet = (access == FileAccess::AsBefore && !replaces) || ::fchmod(fd, mode) == 0;
    bool written = modeSet && writeAll(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.constData(), target.constData()) == 0)
        return true;
    ::unlink(temporary.constData());
    return false;
}

void RemoveAbandonedReplacements(const QString &path)
{
    // The names ReplaceFileWhole gives them: target + ".ktf-" + letters + ".tmp".
    QByteArray target = EncodeFileName(path);
    if (char *resolved = ::realpath(target.constData(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    const qsizetype cut = target.lastIndexOf('/');
    const QByteArray folder = cut >= 0 ? target.left(cut + 1) : QByteArray("./");
    const QByteArray prefix = target.mid(cut + 1) + ".ktf-";
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(prefix) && name.endsWith(".tmp") && name.size() > prefix.size() + 4)
            ::unlink((folder + name).constData());
    }
    ::closedir(dir);
}

} // namespace ktf
