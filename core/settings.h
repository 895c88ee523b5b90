#pragma once
// The per-user settings store: one INI file under the application name
// "KTF1112" with the sections "HTML", "Start", "Data", "Proxy" and "Server".
// Values are byte strings of any length and any byte 0..255. The file holds
// the scrambled proxy password: it is kept readable by its owner alone (0600),
// and a folder made for it likewise (0700). Every write is on
// disk when it reports success and replaces the file atomically, so a crash,
// a full disk or a read-only folder leaves either the old or the new file,
// never a torn one; a write that fails says so and changes nothing.
#include <QByteArray>
#include <QList>
#include <QString>

#include "settings_file.h"

#include <functional>

namespace ktf {

enum SettingsSectionId : int { SecHtml = 0, SecStart = 1, SecData = 2, SecProxy = 3, SecServer = 4 };

// "HTML", "Start", "Data", "Proxy", "Server"; "" for any other number.
QByteArray SettingsSection(int section);

// One value of a write of several.
struct SettingsEntry {
    int section = SecStart;
    QByteArray key;
    QByteArray value;
};
// The entry of a value stored scrambled (ScrambleText of `plain`).
SettingsEntry ScrambledEntry(int section, const QByteArray &key, const QByteArray &plain);

class SettingsStore {
public:
    // The store of the current user ($XDG_CONFIG_HOME/KTF1112.ini).
    SettingsStore();
    // A store kept in the given file (tests, tools).
    explicit SettingsStore(const QString &iniPath);

    static QString DefaultPath();
    QString path() const { return m_path; }

    QByteArray ReadSetting(int section, const QByteArray &key, const QByteArray &defaultValue) const;
    // True when the value is on disk. A value equal to the stored one does
    // not touch the disk. On failure the file and what reads return stay as
    // they were.
    bool WriteSetting(int section, const QByteArray &key, const QByteArray &value);
    // Several values in one locked, merged, atomic replacement: all of them
    // are on disk, or none is. An unknown section fails the whole write.
    bool WriteSettings(const QList<SettingsEntry> &entries);
    // Like WriteSettings, but only for the keys the file does not hold when
    // it is read again under the lock: a value another process stored
    // meanwhile is never replaced by one read before it.
    bool WriteMissingSettings(const QList<SettingsEntry> &entries);
    // The one read-modify-write of the store: under the lock, with the file
    // read again, `change` sees the values as stored now (through the store it
    // is handed) and returns the entries to write; all of them go into one
    // atomic replacement. False when the lock could not be had, the file not
    // be read or not be written; `change` has then possibly not run. An
    // empty list writes nothing. Temporary files that killed writers left
    // beside the file are removed before it is written.
    using Change = std::function<QList<SettingsEntry>(const SettingsStore &now)>;
    bool Transact(const Change &change);
    // False when the file exists but cannot be read.
    bool Readable() const { return refresh(); }
    // Why the file could not be read the last time (an errno value), 0 when it could.
    int ReadError() const { return m_readError; }
    // True when something that is no regular file stands at the path (a
    // FIFO, a device, a folder, a link that leads nowhere). The store then
    // never opens or replaces it: it starts empty, and what is written is
    // kept in memory alone.
    bool NotAFile() const { return m_notAFile; }

    // Scrambled values: ScrambleText after reading and before writing.
    QByteArray ReadScrambled(int section, const QByteArray &key) const;
    bool WriteScrambled(int section, const QByteArray &key, const QByteArray &plain);

    // Identity of the file as last read or written: every write replaces the
    // file, so another process's write shows as a change of these.
    struct FileStamp {
        quint64 inode = 0;
        qint64 mtimeNs = -1;
        qint64 size = -1;
        bool operator==(const FileStamp &) const = default;
    };
    // The file's values as read at one moment, without Qt's file classes, so
    // that it may run on any thread, even before the application object
    // exists. `read` is false when the file exists but cannot be read.
    struct Snapshot {
        SettingsValues values;
        FileStamp stamp;
        bool read = false;
        int error = 0; // errno when not read
        bool notAFile = false; // see NotAFile()
    };
    static Snapshot ReadSnapshot(const QString &iniPath);
    // A store that starts from a snapshot of its file; a file changed since
    // is read again at the next access, as always.
    SettingsStore(const QString &iniPath, Snapshot snapshot);

private:
    // `error` receives errno when the path cannot be looked at (a missing
    // file is no error).
    static FileStamp stampOf(const QString &path, int *error = nullptr);
    static bool validSections(const QList<SettingsEntry> &entries);
    // Re-reads the file when another process has replaced it since (or
    // `always`); false when it exists but cannot be read.
    bool refresh(bool always = false) const;
    bool holds(const SettingsEntry &entry) const;
    bool present(const SettingsEntry &entry) const;
    enum class Mode { Replace, OnlyMissing };
    bool write(const QList<SettingsEntry> &entries, Mode mode);
    bool keepInMemory(const QList<SettingsEntry> &entries, Mode mode);

    QString m_path;
    mutable SettingsValues m_values;
    mutable FileStamp m_loaded;
    mutable int m_readError = 0;
    bool m_notAFile = false;
};

// "Die Einstellungsdatei "PATH" kann nicht gelesen werden (REASON)." in
// Windows-1252, the reason in German.
QByteArray SettingsReadFailureText(const SettingsStore &store);

} // namespace ktf
