#include "settings.h"

#include "scramble.h"
#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace ktf {

QByteArray SettingsSection(int section)
{
    static const char *const names[] = {"HTML", "Start", "Data", "Proxy", "Server"};
    return section >= 0 && section < 5 ? QByteArray(names[section]) : QByteArray();
}

SettingsStore::SettingsStore() : SettingsStore(DefaultPath()) {}

SettingsStore::SettingsStore(const QString &iniPath) : m_path(iniPath)
{
    refresh();
}

QString SettingsStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KTF1112.ini");
}

SettingsStore::FileStamp SettingsStore::stampOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {static_cast<quint64>(st.st_ino),
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            static_cast<qint64>(st.st_size)};
}

void SettingsStore::refresh() const
{
    const FileStamp now = stampOf(m_path);
    if (now == m_loaded)
        return;
    if (now.size < 0) { // no file (yet)
        m_values.clear();
        m_loaded = now;
        return;
    }
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return; // keep what was read before
    m_values = ParseSettingsFile(f.readAll());
    m_loaded = now;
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

void SettingsStore::WriteSetting(int section, const QByteArray &key, const QByteArray &value)
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Another process (the command-line tool, a second window) may write too:
    // take the lock, merge with what is on disk, and replace the file whole.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.lock();
    refresh();
    m_values[SettingsSection(section)][key] = value;
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(SerializeSettingsFile(m_values));
        if (file.commit())
            m_loaded = stampOf(m_path);
    }
}

QByteArray SettingsStore::ReadScrambled(int section, const QByteArray &key) const
{
    return ScrambleText(ReadSetting(section, key, QByteArray()));
}

void SettingsStore::WriteScrambled(int section, const QByteArray &key, const QByteArray &plain)
{
    WriteSetting(section, key, ScrambleText(plain));
}

} // namespace ktf
