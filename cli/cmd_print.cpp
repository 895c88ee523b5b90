/*
 * Prints a league's table and match day as UTF-8 text on stdout or as a PDF file. Both go through
 * the same print job with a different printer behind it; the PDF path checks each step so any
 * failed write fails the command.
 */
#include "cmd_print.h"

#include "cli_common.h"
#include "console_ports.h"
#include "core/file_helpers.h"
#include "core/file_names.h"
#include "output/painter_printer.h"
#include "output/print_job.h"
#include "output/text_printer.h"

#include <QCommandLineParser>
#include <QPrinter>
#include <QTemporaryFile>

namespace ktf {
namespace {

// Names the unwritable PDF target and gives the failure status, for each failing step.
int pdfFailed(const QString &file)
{
    PrintError("PDF-Datei nicht schreibbar: " + FileNameText(file));
    return CliFailed;
}

} // namespace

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
    // Both flags or neither make them equal, which is refused.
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
        return WriteStandardOutput(lines.Utf8Text());
    }
    // The PDF engine does not report failed writes, so the document is drawn
    // into a scratch file first and then put in its place whole, with every
    // write checked: a full disk or a missing folder is a failed command.
    const QString file = p.value(QStringLiteral("pdf"));
    // A target that exists but is not a regular file is refused before any drawing.
    if (KindOfFile(file) == FileKind::NotRegular) {
        PrintError(NotRegularTargetText(file));
        return CliFailed;
    }
    // The scratch file is removed when it goes out of scope; only its bytes reach the target.
    QTemporaryFile scratch;
    if (!scratch.open())
        return pdfFailed(file);
    {
        // The block ends the printer and QPrinter before the scratch file is read back.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(scratch.fileName());
        PainterPrinter printer(pdf);
        PrintLeagueJob(printer, source, choice.day, static_cast<qint16>(choice.league),
                       choice.table, choice.matchDay);
        if (printer.Failed())
            return pdfFailed(file);
    }
    // The PDF was written through the scratch file's name, so scratch still reads from its start
    // and readAll returns the whole document; an empty one counts as failure.
    const QByteArray document = scratch.readAll();
    if (document.isEmpty() || !ReplaceFileWhole(file, document))
        return pdfFailed(file);
    return CliOk;
}

} // namespace ktf
