// ktf-demo-data: writes the project's demo season for the data server.
//   ktf-demo-data --out DIR [--played-up-to N]
// Same options, same bytes. Exit status 2 on wrong options or a failed write.
#include "demo_season.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the KTF demo season (invented results)."));
    parser.addHelpOption();
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Directory to write into."), QStringLiteral("DIR"));
    const QCommandLineOption playedOpt(QStringLiteral("played-up-to"), QStringLiteral("Results only up to this match day (default: all)."), QStringLiteral("N"), QStringLiteral("99"));
    parser.addOptions({outOpt, playedOpt});
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "ktf-demo-data: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    bool ok = false;
    const int played = parser.value(playedOpt).toInt(&ok);
    if (!parser.isSet(outOpt) || !ok || played < 0) {
        std::fprintf(stderr, "ktf-demo-data: usage: ktf-demo-data --out DIR [--played-up-to N]\n");
        return 2;
    }
    QString error;
    if (!ktf::DemoSeason(played).WriteAll(parser.value(outOpt), &error)) {
        std::fprintf(stderr, "ktf-demo-data: %s\n", qPrintable(error));
        return 2;
    }
    return 0;
}
