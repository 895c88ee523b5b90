// The settings file as the store reads it, and the program's settings loader
// on top of it. Whatever the file holds, what was read is written back in a
// form that reads the same, and the loader's values stay in their ranges.
#include "fuzz_support.h"

#include "core/program_settings.h"
#include "core/settings.h"
#include "core/settings_file.h"

#include <QFile>

using namespace ktf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::Bytes(data, size);
    const SettingsValues values = ParseSettingsFile(text);
    const QByteArray written = SerializeSettingsFile(values);
    FUZZ_CHECK(ParseSettingsFile(written) == values);
    FUZZ_CHECK(SerializeSettingsFile(ParseSettingsFile(written)) == written);

    // The same bytes as the user's file, through the store and the loader
    // (which writes the options back, as at every start).
    const QTemporaryDir &dir = fuzz::ScratchDir();
    const QString path = dir.filePath(QStringLiteral("KTF1112.ini"));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    SettingsStore store(path);
    ProgramSettings settings;
    std::array<qint32, 6> versions{};
    LoadProgramSettings(store, settings, versions);
    FUZZ_CHECK(settings.ServerTimeoutMs >= 5000 && settings.ServerTimeoutMs <= 60000);
    FUZZ_CHECK(settings.ClientId1 >= -1);
    const StoredOptions again = ReadStoredOptions(SettingsStore(path));
    FUZZ_CHECK(again.ProxyAddress == settings.ProxyAddress &&
               again.ProxyPassword == settings.ProxyPassword &&
               again.ProxyUser == settings.ProxyUser);
    return 0;
}
