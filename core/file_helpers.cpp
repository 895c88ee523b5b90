#include "file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

namespace ktf {

QString LocalPath(const QString &path)
{
    QString local = path;
    return local.replace(u'\\', u'/');
}

bool IsPlainFile(const QString &path)
{
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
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

bool IsWritableDirectory(const QString &directory)
{
    QString dir = directory.trimmed();
    if (!dir.endsWith(u'/') && !dir.endsWith(u'\\'))
        dir += u'/';
    QFile probe(dir + QStringLiteral("test.tmp"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

bool ReplaceFileWhole(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile would commit a short write, and it ignores a failed sync.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ktf
