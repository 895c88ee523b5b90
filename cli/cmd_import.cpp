// ktf-cli import FILE: restores the season data and the connection settings
// of a ".ktf" file and loads every league as the program's import does (a
// league without data is downloaded when the data server answers).
#include "cli_args.h"
#include "cli_command.h"
#include "cli_services.h"
#include "core/data_transfer.h"

#include <QFileInfo>

namespace ktf {

int RunImportCommand(CliContext &c, const QStringList &args)
{
    QCommandLineParser p;
    if (!ParseCommandArgs(p, args, 1))
        return CliUsage;
    const QString file = QFileInfo(p.positionalArguments()[0]).absoluteFilePath();
    CliServices services(c);
    DataImport import(c.settings, services.store, services.program, services.ui);
    return import.ImportData(file, services.status, {}) == ImportResult::Imported ? CliOk
                                                                                   : CliFailed;
}

} // namespace ktf
