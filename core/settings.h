#pragma once
// The per-user settings store: one INI file under the application name
// "KTF1112" with the sections "HTML", "Start", "Data", "Proxy" and "Server".
// Values are byte strings of any length and any byte 0..255. Every write is on
// disk when WriteSetting returns, and replaces the file atomically.
#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;

namespace ktf {

enum SettingsSectionId : int { SecHtml = 0, SecStart = 1, SecData = 2, SecProxy = 3, SecServer = 4 };

// "HTML", "Start", "Data", "Proxy", "Server"; "" for any other number.
QByteArray SettingsSection(int section);

class SettingsStore {
public:
    // The store of the current user ($XDG_CONFIG_HOME/KTF1112.ini).
    SettingsStore();
    // A store kept in the given file (tests, tools).
    explicit SettingsStore(const QString &iniPath);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    static QString DefaultPath();
    QString path() const;

    QByteArray ReadSetting(int section, const QByteArray &key, const QByteArray &defaultValue) const;
    void WriteSetting(int section, const QByteArray &key, const QByteArray &value);

    // Scrambled values: ScrambleText after reading and before writing.
    QByteArray ReadScrambled(int section, const QByteArray &key) const;
    void WriteScrambled(int section, const QByteArray &key, const QByteArray &plain);

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace ktf
