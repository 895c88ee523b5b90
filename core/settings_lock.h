#pragma once
// The lock that serialises writers of the settings file across processes.
// A lock file whose owner no longer runs, or that holds nothing (its owner was
// killed between creating and filling it), is taken over at once instead of
// after the age limit for stale locks.
#include <QLockFile>
#include <QString>

namespace ktf {

class SettingsLock {
public:
    explicit SettingsLock(const QString &lockPath);
    // False when the lock could not be had within `timeoutMs` (a live owner
    // kept it, or the folder does not allow creating the lock file).
    bool acquire(int timeoutMs);

private:
    bool takeOverEmptyLock();

    QString m_path;
    QLockFile m_lock;
};

} // namespace ktf
