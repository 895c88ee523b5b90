// A ".ktf" data file as ImportData reads it, up to the store and the reload of
// every league. A file of 13 fields whose season fields all read lands in the
// store exactly as it was written (an empty check box or port reads back as
// "0"); any other file is refused, changes nothing and, when a season field
// does not read, names its league.
#include "fuzz_support.h"

#include "core/data_transfer.h"
#include "core/program_settings.h"
#include "core/scramble.h"

#include <QFile>

#include "tests/support/recording_ports.h"

using namespace ktf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::Bytes(data, size);
    const QTemporaryDir &dir = fuzz::ScratchDir();
    const QString path = dir.filePath(QStringLiteral("import.ktf"));
    {
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(text) == text.size());
    }
    static SettingsStore settings(dir.filePath(QStringLiteral("KTF1112.ini")));
    static SeasonState state;
    static const FixedClock clock(QDate(2012, 3, 1));
    static UnreachableSource source;
    static SilentStatus status;
    static ProgramSettings program;
    test::RecordingUi ui;
    SeasonStore seasons(state, settings, source, ui, clock);
    DataImport import(settings, seasons, program, ui);

    const QByteArray before = ExportText(settings);
    bool redrawn = false;
    const ImportResult result = import.ImportData(path, status, [&] { redrawn = true; });
    const std::optional<QList<QByteArray>> fields = SplitTransferText(text);
    // One changed byte of a stored copy is enough for a season field that no
    // longer reads: the file is refused whole, not half imported.
    const std::optional<int> unreadable = fields ? UnreadableSeasonField(*fields) : std::nullopt;
    if (!fields || unreadable) {
        FUZZ_CHECK(result == ImportResult::Refused && !redrawn);
        FUZZ_CHECK(ExportText(settings) == before);
        FUZZ_CHECK(ui.messages.size() == 1);
        FUZZ_CHECK(!unreadable ||
                   ui.messages[0].text.contains("\"" + LeagueName(*unreadable, false) + "\""));
        return 0;
    }
    FUZZ_CHECK(result == ImportResult::Imported && redrawn);
    const QList<QByteArray> stored = ExportFields(settings);
    FUZZ_CHECK(stored.size() == kTransferFields);
    for (int i = 0; i < kTransferFields; ++i) {
        const bool readsAsZero = (i == 6 || i == 7 || i == 8 || i == 10) && (*fields)[i].isEmpty();
        FUZZ_CHECK(stored[i] == (*fields)[i] || (readsAsZero && stored[i] == "0"));
    }
    FUZZ_CHECK(program.ProxyPassword == ScrambleText((*fields)[12]));
    return 0;
}
