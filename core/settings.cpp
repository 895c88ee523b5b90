/*
 * Implements the INI-backed store. Reads go through refresh, which compares the file's stamp
 * (inode, nanosecond mtime, size) with the one last loaded and parses the file again only when it
 * differs. Writes go through write, which does nothing when the values already match; otherwise
 * Transact takes the lock file, reads the file again, applies the change to a merged copy and
 * replaces the file whole. When something other than a regular file stands at the path, the values
 * live in memory alone. ReadSnapshot uses only POSIX calls, and SettingsReadFailureText turns the
 * last read errno into German text.
 */
#include "settings.h"

#include "cp1252.h"
#include "file_helpers.h"
#include "scramble.h"
#include "settings_file.h"
#include "settings_lock.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ktf {
namespace {

// Writers hold the lock for milliseconds; one that keeps it this long is hung,
// and the write fails rather than freezing the caller.
constexpr int kLockTimeoutMs = 10000;

} // namespace

QByteArray SettingsSection(int section)
{
    static const char *const names[] = {"HTML", "Start", "Data", "Proxy", "Server"};
    // Section numbers 0 to 4 index the names. Any other number gives an empty name, which
    // validSections rejects, so such a write fails as a whole.
    return section >= 0 && section < 5 ? QByteArray(names[section]) : QByteArray();
}

SettingsEntry ScrambledEntry(int section, const QByteArray &key, const QByteArray &plain)
{
    return {section, key, ScrambleText(plain)};
}

SettingsStore::SettingsStore() : SettingsStore(DefaultPath()) {}

// m_notAFile is decided only in the constructors. refresh never updates it, even when ReadSnapshot
// finds a non-regular file later.
SettingsStore::SettingsStore(const QString &iniPath)
    : m_path(iniPath), m_notAFile(KindOfFile(iniPath) == FileKind::NotRegular)
{
    refresh();
}

SettingsStore::SettingsStore(const QString &iniPath, Snapshot snapshot)
    : m_path(iniPath), m_notAFile(snapshot.notAFile)
{
    // A snapshot that could not be read is not used. The store reads the file itself, which also
    // records the errno.
    if (!snapshot.read) {
        refresh();
        return;
    }
    m_values = std::move(snapshot.values);
    m_loaded = snapshot.stamp;
}

SettingsStore::Snapshot SettingsStore::ReadSnapshot(const QString &iniPath)
{
    Snapshot snapshot;
    snapshot.notAFile = KindOfFile(iniPath) == FileKind::NotRegular;
    if (snapshot.notAFile)
        return snapshot;
    snapshot.stamp = stampOf(iniPath, &snapshot.error);
    if (snapshot.error != 0)
        return snapshot;
    // stampOf returns the default stamp (size -1) for a missing file. So a missing file counts as
    // read, with no values.
    if (snapshot.stamp.size < 0) { // no file (yet)
        snapshot.read = true;
        return snapshot;
    }
    // Without waiting: a FIFO put in the file's place since cannot block.
    const int fd = ::open(QFile::encodeName(iniPath).constData(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        snapshot.error = errno;
        return snapshot;
    }
    struct stat st {};
    // fstat checks what was actually opened rather than the path looked at before. Anything that
    // is not a regular file is flagged and yields no values.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        snapshot.notAFile = true;
        return snapshot;
    }
    QByteArray text;
    // The size from stat is only a hint: the loop appends until read returns 0, so a file that
    // grew is still read whole.
    text.reserve(snapshot.stamp.size);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        // A read interrupted by a signal is retried rather than treated as an error.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            snapshot.error = errno;
            ::close(fd);
            return snapshot;
        }
        text.append(buffer, n);
    }
    ::close(fd);
    snapshot.values = ParseSettingsFile(text);
    snapshot.read = true;
    return snapshot;
}

QString SettingsStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KTF1112.ini");
}

SettingsStore::FileStamp SettingsStore::stampOf(const QString &path, int *error)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // A file that is not there is no error; one that cannot be looked at
        // (a folder on the way without search permission) is.
        if (error && errno != ENOENT && errno != ENOTDIR)
            *error = errno;
        return {};
    }
    // The mtime is packed into nanoseconds. For example, 5 s plus 3 ns gives 5000000003.
    return {static_cast<quint64>(st.st_ino),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<qint64>(st.st_size)};
}

bool SettingsStore::refresh(bool always) const
{
    if (m_notAFile)
        return false;
    int error = 0;
    // The fast path applies only when the stamp is unchanged and stat succeeded. A stat error
    // forces ReadSnapshot, which records the error in m_readError.
    if (!always && stampOf(m_path, &error) == m_loaded && error == 0)
        return true;
    Snapshot now = ReadSnapshot(m_path);
    m_readError = now.error;
    // A failed read keeps the values read before, but m_readError now holds the new error.
    if (!now.read)
        return false; // keep what was read before
    m_values = std::move(now.values);
    m_loaded = now.stamp;
    return true;
}

bool SettingsStore::holds(const SettingsEntry &entry) const
{
    const auto s = m_values.find(SettingsSection(entry.section));
    if (s == m_values.end())
        return false;
    const auto v = s->second.find(entry.key);
    // holds needs an equal value. present below only needs the key, whatever its value.
    return v != s->second.end() && v->second == entry.value;
}

QByteArray SettingsStore::ReadSetting(int section, const QByteArray &key,
                                      const QByteArray &defaultValue) const
{
    refresh();
    const auto s = m_values.find(SettingsSection(section));
    if (s == m_values.end())
        return defaultValue;
    const auto v = s->second.find(key);
    return v == s->second.end() ? defaultValue : v->second;
}

bool SettingsStore::WriteSetting(int section, const QByteArray &key, const QByteArray &value)
{
    return WriteSettings({{section, key, value}});
}

bool SettingsStore::present(const SettingsEntry &entry) const
{
    const auto s = m_values.find(SettingsSection(entry.section));
    return s != m_values.end() && s->second.count(entry.key) != 0;
}

bool SettingsStore::WriteSettings(const QList<SettingsEntry> &entries)
{
    return write(entries, Mode::Replace);
}

bool SettingsStore::WriteMissingSettings(const QList<SettingsEntry> &entries)
{
    return write(entries, Mode::OnlyMissing);
}

bool SettingsStore::keepInMemory(const QList<SettingsEntry> &entries, Mode mode)
{
    for (const SettingsEntry &e : entries) {
        // In OnlyMissing mode a key that is already held keeps its value.
        if (mode == Mode::Replace || !present(e))
            m_values[SettingsSection(e.section)][e.key] = e.value;
    }
    return true;
}

bool SettingsStore::write(const QList<SettingsEntry> &entries, Mode mode)
{
    if (!validSections(entries))
        return false;
    if (m_notAFile)
        return keepInMemory(entries, mode);
    const auto unchanged = [&] {
        return std::all_of(entries.begin(), entries.end(), [&](const SettingsEntry &e) {
            return mode == Mode::OnlyMissing ? present(e) : holds(e);
        });
    };
    // Refreshing first compares the entries with the values now on disk. In Replace mode a write
    // whose values are all equal already, or in OnlyMissing mode one whose keys all exist, returns
    // true without touching the file.
    if (refresh() && unchanged())
        return true;
    // The filter runs inside the change, against the file as read again under the lock. So
    // OnlyMissing never overwrites a key that another process stored after the earlier check.
    return Transact([&](const SettingsStore &) {
        QList<SettingsEntry> wanted;
        for (const SettingsEntry &e : entries) {
            if (mode == Mode::Replace || !present(e))
                wanted.append(e);
        }
        return wanted;
    });
}

bool SettingsStore::validSections(const QList<SettingsEntry> &entries)
{
    return std::none_of(entries.begin(), entries.end(), [](const SettingsEntry &e) {
        return SettingsSection(e.section).isEmpty();
    });
}

bool SettingsStore::Transact(const Change &change)
{
    if (m_notAFile) {
        // Never opened or replaced: the change is kept in memory alone.
        const QList<SettingsEntry> entries = change(*this);
        return validSections(entries) && keepInMemory(entries, Mode::Replace);
    }
    if (!MakePrivatePath(QFileInfo(m_path).absolutePath()))
        return false;
    // Another process (the command-line tool, a second window) may write too:
    // take the lock, merge with what is on disk, and replace the file whole.
    // The file is read again whatever its stamp says: a replacement may reuse
    // the inode, size and (coarse) time of the file it replaced.
    SettingsLock lock(m_path + QStringLiteral(".lock"));
    // refresh(true) reads the file even when its stamp matches. A lock that times out or a read
    // that fails returns false before the change runs.
    if (!lock.acquire(kLockTimeoutMs) || !refresh(true))
        return false;
    const QList<SettingsEntry> entries = change(*this);
    if (!validSections(entries))
        return false;
    const auto held = [&](const SettingsEntry &e) { return holds(e); };
    // When every entry is held already, no file is written. An empty list lands here too and
    // returns true.
    if (std::all_of(entries.begin(), entries.end(), held))
        return true;
    // The merge goes into a copy, so m_values stays unchanged if the replacement fails.
    SettingsValues merged = m_values;
    for (const SettingsEntry &e : entries)
        merged[SettingsSection(e.section)][e.key] = e.value;
    // Under the lock no other writer can own a temporary file of ours: any
    // there is was left by a writer killed in the middle.
    RemoveAbandonedReplacements(m_path);
    if (!ReplaceFileWhole(m_path, SerializeSettingsFile(merged), FileAccess::OwnerOnly))
        return false;
    m_values = std::move(merged);
    // The stamp is taken after this process's own write, so the next refresh does not read that
    // write back in.
    m_loaded = stampOf(m_path);
    return true;
}

QByteArray SettingsStore::ReadScrambled(int section, const QByteArray &key) const
{
    // ScrambleText is the transformation both after reading and before writing (see
    // WriteScrambled).
    return ScrambleText(ReadSetting(section, key, QByteArray()));
}

bool SettingsStore::WriteScrambled(int section, const QByteArray &key, const QByteArray &plain)
{
    return WriteSettings({ScrambledEntry(section, key, plain)});
}

QByteArray SettingsReadFailureText(const SettingsStore &store)
{
    QByteArray reason;
    // Common errno values get a German reason. Any other value is shown by its number, e.g.
    // "Systemfehler 28".
    switch (store.ReadError()) {
    case EACCES:
    case EPERM:
        reason = "keine Leseberechtigung";
        break;
    case EISDIR:
        reason = "ein Ordner statt einer Datei";
        break;
    case EIO:
        reason = cp(u8"Lesefehler des Datenträgers");
        break;
    case ELOOP:
        reason = cp(u8"zu viele symbolische Verknüpfungen");
        break;
    default:
        reason = "Systemfehler " + QByteArray::number(store.ReadError());
        break;
    }
    // The path is converted with toCp1252, so the whole message is Windows-1252 bytes.
    return "Die Einstellungsdatei \"" + toCp1252(store.path()) + "\" kann nicht gelesen werden (" +
           reason + ").";
}

} // namespace ktf
