#include "settings_lock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

namespace ktf {
namespace {

// A live owner fills its lock file right after creating it (and holds a
// native lock on it meanwhile); an empty one older than this was left behind.
constexpr qint64 kEmptyLockGraceMs = 100;
constexpr int kPollMs = 10;
// The removal lock is held for a moment only. A process killed while it
// created it leaves an empty file that Qt would honour for 30 s, blocking
// every writer meanwhile; after this long it is taken as left behind.
constexpr int kRemovalStaleMs = 2000;

bool holdsOwner(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host, app;
    return lock.getLockInfo(&pid, &host, &app);
}

} // namespace

SettingsLock::SettingsLock(const QString &lockPath) : m_path(lockPath), m_lock(lockPath) {}

bool SettingsLock::acquire(int timeoutMs)
{
    QElapsedTimer total;
    total.start();
    for (;;) {
        // tryLock by itself takes over a lock whose owner process is gone.
        if (m_lock.tryLock(0))
            return true;
        if (m_lock.error() != QLockFile::LockFailedError)
            return false; // the lock file cannot be created at all
        if (takeOverEmptyLock())
            continue;
        if (total.elapsed() >= timeoutMs)
            return false;
        if (m_lock.tryLock(kPollMs))
            return true;
    }
}

bool SettingsLock::takeOverEmptyLock()
{
    const QFileInfo info(m_path);
    if (!info.exists() || holdsOwner(m_lock) ||
        qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) < kEmptyLockGraceMs)
        return false;
    // Two writers may find the same empty lock: only the one holding the
    // removal lock deletes it, and only while it is still empty.
    QLockFile removal(m_path + QStringLiteral(".rmlock"));
    removal.setStaleLockTime(kRemovalStaleMs);
    if (!removal.tryLock(0) || holdsOwner(m_lock))
        return false;
    return m_lock.removeStaleLockFile();
}

} // namespace ktf
