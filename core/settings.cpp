#include "settings.h"

#include "cp1252.h"
#include "scramble.h"

#include <QSettings>
#include <QStandardPaths>

namespace ktf {
namespace {

QString keyPath(int section, const QByteArray &key)
{
    return QString::fromLatin1(SettingsSection(section)) + u'/' + QString::fromLatin1(key);
}

} // namespace

QByteArray SettingsSection(int section)
{
    static const char *const names[] = {"HTML", "Start", "Data", "Proxy", "Server"};
    return section >= 0 && section < 5 ? QByteArray(names[section]) : QByteArray();
}

SettingsStore::SettingsStore() : SettingsStore(DefaultPath()) {}

SettingsStore::SettingsStore(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
    // QSettings writes through a temporary file that replaces the old one on
    // commit, so a crash in the middle of a write leaves the previous file.
    m_settings->setAtomicSyncRequired(true);
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/KTF1112.ini");
}

QString SettingsStore::path() const { return m_settings->fileName(); }

QByteArray SettingsStore::ReadSetting(int section, const QByteArray &key,
                                      const QByteArray &defaultValue) const
{
    const QVariant v = m_settings->value(keyPath(section, key));
    if (!v.isValid())
        return defaultValue;
    // Values are written as byte arrays; a value typed into the file by hand
    // comes back as a string and is taken in the program's code page.
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return toCp1252(v.toString());
}

void SettingsStore::WriteSetting(int section, const QByteArray &key, const QByteArray &value)
{
    m_settings->setValue(keyPath(section, key), value);
    m_settings->sync();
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
