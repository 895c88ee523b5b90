// ktf-cli export FILE: writes all season data and the connection settings to
// a ".ktf" file, as the program's export does, without asking anything: a
// folder that does not exist is an error.
#include "cli_args.h"
#include "cli_command.h"
#include "console_ports.h"
#include "core/data_transfer.h"

#include <QFileInfo>

namespace ktf {

int RunExportCommand(CliContext &c, const QStringList &args)
{
    QCommandLineParser p;
    if (!ParseCommandArgs(p, args, 1))
        return CliUsage;
    ConsoleUi ui;
    const QString file = QFileInfo(p.positionalArguments()[0]).absoluteFilePath();
    return ExportData(file, c.settings, ui) ? CliOk : CliFailed;
}

} // namespace ktf
