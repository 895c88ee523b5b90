// ktf-cli import FILE: restores the season data and the connection settings
// of a ".ktf" file and loads every league as the program's import does (a
// league without data is downloaded when the data server answers).
#include "cmd_import.h"

#include "cli_common.h"
#include "cli_services.h"
#include "core/data_transfer.h"
#include "core/file_helpers.h"

#include <QCommandLineParser>

namespace ktf {

QByteArray ImportCommandUsage() { return "ktf-cli import DATEI"; }

int RunImportCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                     SeasonState &state)
{
    QCommandLineParser p;
    if (!ParseCommandArgs(p, args, 1, ImportCommandUsage()))
        return CliUsage;
    const QString file = AbsoluteFileName(p.positionalArguments()[0]);
    // The file is checked before the services start: a refused file leaves
    // the store exactly as it was (the start would write missing keys).
    ConsoleUi ui;
    const auto fields = ReadTransferFile(file, ui);
    if (!fields)
        return CliFailed;
    ReportSkippedOwnResults(settings, {0, 1, 2, 3, 4, 5});
    CliServices services(clock, settings, state);
    DataImport import(settings, services.store, services.program, services.ui);
    return import.ImportFields(*fields, services.status, {}) == ImportResult::Imported ? CliOk
                                                                                       : CliFailed;
}

} // namespace ktf
