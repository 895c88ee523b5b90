// ktf-demo-data: writes the project's demo season for the data server.
//   ktf-demo-data --out ORDNER [--played-up-to N]
// Same options, same bytes. Exit status 2 on wrong options or a failed write.
#include "command_help.h"
#include "demo_season.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption helpOpt = ktf::HelpOption();
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Ordner, in den die Dateien geschrieben werden."), QStringLiteral("ORDNER"));
    // The default of 99 stands for all results, as the option's text says.
    const QCommandLineOption playedOpt(QStringLiteral("played-up-to"), QStringLiteral("Ergebnisse nur bis zu diesem Spieltag (Vorgabe: alle)."), QStringLiteral("N"), QStringLiteral("99"));
    parser.addOptions({helpOpt, outOpt, playedOpt});
    // Parse errors are printed with the parser's own text, after the program name.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "ktf-demo-data: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    // Help is checked before the other options, so --help works without --out.
    if (parser.isSet(helpOpt)) {
        const QString help = ktf::CommandHelp(
            QStringLiteral("ktf-demo-data --out ORDNER [--played-up-to N]"),
            QStringLiteral("Schreibt die Demo-Saison von KTF (erfundene Ergebnisse) für den Datenserver: "
                           "die Dateien der sechs Ligen, die Punktabzüge und die Nachrichtenzeile. Gleiche Angaben ergeben gleiche Bytes."),
            {helpOpt, outOpt, playedOpt});
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    bool ok = false;
    const int played = parser.value(playedOpt).toInt(&ok);
    // A missing --out, a value that is not a whole number, or a negative one all give the usage
    // line and exit status 2.
    if (!parser.isSet(outOpt) || !ok || played < 0) {
        std::fprintf(stderr, "ktf-demo-data: Aufruf: ktf-demo-data --out ORDNER [--played-up-to N]\n");
        return 2;
    }
    QString error;
    // WriteAll fills `error` when it fails, and that text is printed after the program name.
    if (!ktf::DemoSeason(played).WriteAll(parser.value(outOpt), &error)) {
        std::fprintf(stderr, "ktf-demo-data: %s\n", qPrintable(error));
        return 2;
    }
    return 0;
}
