// ktf-cli export FILE: writes all season data and the connection settings to
// a ".ktf" file, as the program's export does, without asking anything: a
// folder that does not exist is an error.
#include "cmd_export.h"

#include "cli_common.h"
#include "console_ports.h"
#include "core/data_transfer.h"
#include "core/file_helpers.h"

#include <QCommandLineParser>

namespace ktf {

QByteArray ExportCommandUsage() { return "ktf-cli export DATEI"; }

int RunExportCommand(const QStringList &args, const Clock &, SettingsStore &settings,
                     SeasonState &)
{
    QCommandLineParser p;
    if (!ParseCommandArgs(p, args, 1, ExportCommandUsage()))
        return CliUsage;
    ConsoleUi ui;
    const QString file = AbsoluteFileName(p.positionalArguments()[0]);
    return ExportData(file, settings, ui) ? CliOk : CliFailed;
}

} // namespace ktf
