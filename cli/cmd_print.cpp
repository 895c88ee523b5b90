#include "cmd_print.h"

#include "cli_common.h"
#include "console_ports.h"
#include "core/cp1252.h"
#include "output/painter_printer.h"
#include "output/print_job.h"
#include "output/text_printer.h"

#include <QCommandLineParser>
#include <QPrinter>

namespace ktf {

QByteArray PrintCommandUsage()
{
    return "ktf-cli print --league N [--day D] [--table] [--matchday] [--season DATEI] "
           "(--pdf DATEI | --text)";
}

int RunPrintCommand(const QStringList &args, const Clock &clock, SettingsStore &settings,
                    SeasonState &state)
{
    QCommandLineParser p;
    AddOutputOptions(p);
    p.addOptions({{QStringLiteral("pdf"), QString(), QStringLiteral("FILE")},
                  {QStringLiteral("text"), QString()}});
    if (!ParseCommandArgs(p, args, 0, PrintCommandUsage()))
        return CliUsage;
    const bool toPdf = p.isSet(QStringLiteral("pdf"));
    if (toPdf == p.isSet(QStringLiteral("text")))
        return UsageError("Genau eines von --pdf und --text angeben - Aufruf: " +
                          PrintCommandUsage());
    OutputChoice choice;
    if (const int read = ReadOutputChoice(p, state, settings, clock, choice))
        return read;
    const PrintSource source{state.Grid, state.MainTable, clock};

    if (!toPdf) {
        TextPrinter lines;
        PrintLeagueJob(lines, source, choice.day, static_cast<qint16>(choice.league), choice.table,
                       choice.matchDay);
        std::fwrite(lines.Utf8Text().constData(), 1, size_t(lines.Utf8Text().size()), stdout);
        return std::fflush(stdout) == 0 ? CliOk : CliUsage;
    }
    const QString file = p.value(QStringLiteral("pdf"));
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    PainterPrinter printer(pdf);
    PrintLeagueJob(printer, source, choice.day, static_cast<qint16>(choice.league), choice.table,
                   choice.matchDay);
    if (printer.Failed())
        return UsageError("PDF-Datei nicht schreibbar: " + toCp1252(file));
    return CliOk;
}

} // namespace ktf
