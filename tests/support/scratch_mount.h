#pragma once
// A small tmpfs mounted for one test: a disk that fills up after a few
// kilobytes, or a folder that cannot be written. Mounting needs the right to
// mount (root in CI); without it `ok()` is false and `why()` tells the skip.
// The test process first moves into a mount namespace of its own, so a test
// that dies leaves no mount behind.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace ktf::test {

class ScratchMount {
public:
    explicit ScratchMount(qint64 sizeBytes);
    ~ScratchMount();
    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool ok() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Makes the mount read-only (true) or writable again (false).
    bool setReadOnly(bool readOnly);
    // Fills the free space with a filler file until at most `leaveBytes` remain.
    bool fill(qint64 leaveBytes);
    // Removes the filler file again.
    void unfill();
    qint64 freeBytes() const;

private:
    QTemporaryDir m_dir;
    qint64 m_size = 0;
    bool m_mounted = false;
    QString m_why;
};

} // namespace ktf::test
