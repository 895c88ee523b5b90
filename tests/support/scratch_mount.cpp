/*
 * Mounts a size-limited tmpfs over a temporary folder, so a test can run out of disk space or meet
 * a folder it cannot write. The constructor first tries once per process to move into a private
 * mount namespace and then mounts. ok() reports whether mounting worked, and why() holds the
 * reason when it did not. setReadOnly remounts with the same size, fill writes a filler file until
 * free space drops to a limit, and unfill deletes it again. The destructor detaches the mount.
 */
#include "scratch_mount.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace ktf::test {
namespace {

const char kFiller[] = "filler.bin";

bool ownMountNamespace()
{
    // Being static, this runs unshare only once per process. The recursive private remount of /
    // keeps the mounts made afterwards from reaching the parent namespace.
    static const bool done = ::unshare(CLONE_NEWNS) == 0 &&
                             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return done;
}

} // namespace

ScratchMount::ScratchMount(qint64 sizeBytes) : m_size(sizeBytes)
{
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder");
        return;
    }
    ownMountNamespace(); // best effort: without it the destructor still unmounts
    const QByteArray options = "size=" + QByteArray::number(sizeBytes) + ",mode=0755";
    if (::mount("ktf-test", QFile::encodeName(path()).constData(), "tmpfs", 0,
                options.constData()) != 0) {
        m_why = QStringLiteral("cannot mount a tmpfs here (%1)")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

ScratchMount::~ScratchMount()
{
    // MNT_DETACH unmounts lazily, so the unmount goes ahead even while files on the mount are
    // still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

bool ScratchMount::setReadOnly(bool readOnly)
{
    // The remount repeats the size and mode options, so the mount keeps its limit when it changes
    // between read-only and writable.
    const QByteArray options = "size=" + QByteArray::number(m_size) + ",mode=0755";
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return m_mounted && ::mount("ktf-test", QFile::encodeName(path()).constData(), "tmpfs", flags,
                                options.constData()) == 0;
}

qint64 ScratchMount::freeBytes() const
{
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(path()).constData(), &st) != 0)
        return -1;
    // The blocks available to an unprivileged writer times the fragment size give the free bytes;
    // -1 means statvfs failed.
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

bool ScratchMount::fill(qint64 leaveBytes)
{
    QFile f(filePath(QString::fromLatin1(kFiller)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (freeBytes() > leaveBytes) {
        const qint64 room = freeBytes() - leaveBytes;
        // Each write is at most the remaining room, so a room of 1000 bytes writes 1000 of the
        // 4096. A write that stores nothing, as on a full disk, ends the loop.
        if (f.write(block.constData(), std::min<qint64>(room, block.size())) <= 0)
            break;
    }
    // Filling succeeds only if the free space actually reached the limit.
    return freeBytes() <= leaveBytes;
}

void ScratchMount::unfill() { QFile::remove(filePath(QString::fromLatin1(kFiller))); }

} // namespace ktf::test
