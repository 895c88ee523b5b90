/*
 * Shared argument checks for the commands: parse options with a QCommandLineParser, count the
 * plain arguments and read bounded numbers, each problem ending as one stderr line and status
 * CliUsage.
 */
#include "cli_args.h"

#include "cli_command.h"
#include "console_ports.h"
#include "core/cp1252.h"

namespace ktf {

int UsageError(const QByteArray &message)
{
    PrintError(message + " (Aufrufe: ktf-cli --help)");
    return CliUsage;
}

bool ParseCommandArgs(QCommandLineParser &parser, const QStringList &args, int plainArguments)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The parser treats its first entry as the program name, so one is put before the arguments.
    if (!parser.parse(QStringList{QStringLiteral("ktf-cli")} + args)) {
        UsageError("Fehlerhafte Angabe: " + toCp1252(parser.errorText()));
        return false;
    }
    if (parser.positionalArguments().size() != plainArguments) {
        // With no plain arguments allowed the extra ones are echoed; otherwise only the wrong
        // count is named.
        UsageError(plainArguments == 0 ? QByteArray("Unerwartete Angabe: ") +
                                             toCp1252(parser.positionalArguments().join(u' '))
                                       : cp(u8"Falsche Anzahl von Angaben für diesen Befehl"));
        return false;
    }
    return true;
}

bool ReadNumber(const QCommandLineParser &parser, const QString &name, int low, int high, int &value)
{
    bool ok = false;
    value = parser.value(name).toInt(&ok);
    // An absent option gives an empty value whose conversion fails, so absent counts as false like
    // an out-of-range number.
    return ok && value >= low && value <= high;
}

} // namespace ktf
