/*
 * Checks the German help text and option errors built over QCommandLineParser. The help has a
 * usage line, then an options section that begins with -h/--help, with option texts wrapped in a
 * column 30 spaces in and no line longer than 79 characters. A name too long for the column pushes
 * its text to the next line. The errors cover unknown options, a missing value and a value given
 * to a flag.
 */
#include "server/command_help.h"

#include <gtest/gtest.h>

using namespace ktf;

TEST(CommandHelp, GermanLinesWithinEightyColumnsAndTextsInOneColumn)
{
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Ordner mit league0.txt bis league5.txt (Vorgabe: die "
                                                 "Demo-Saison, /usr/share/ktf/demo-season), lang genug "
                                                 "für eine zweite und dritte Zeile der Beschreibung."),
                                  QStringLiteral("ORDNER"));
    const QCommandLineOption longName(QStringLiteral("a-very-long-option-name"), QStringLiteral("Kurz."),
                                      QStringLiteral("WERT"));
    // The description repeats one word forty times, long enough that it must wrap as well.
    const QString help = CommandHelp(QStringLiteral("prog [--data ORDNER]"),
                                     QString(QStringLiteral("Wort ")).repeated(40).trimmed(),
                                     {HelpOption(), data, longName});
    const QStringList lines = help.split(QLatin1Char('\n'));
    EXPECT_EQ(lines[0], QStringLiteral("Aufruf: prog [--data ORDNER]"));
    EXPECT_TRUE(help.contains(QStringLiteral("\nAngaben:\n  -h, --help")));
    // Option names and value names are padded out to the column where the texts start.
    EXPECT_TRUE(help.contains(QStringLiteral("  --data ORDNER               Ordner mit")));
    // A name too long for the column puts its text on the next line, in the column.
    EXPECT_TRUE(help.contains(QStringLiteral("  --a-very-long-option-name WERT\n") + QString(30, u' ') +
                              QStringLiteral("Kurz.")));
    // Counts the lines that carry on a text in the column.
    int continued = 0;
    for (const QString &line : lines) {
        EXPECT_LE(line.size(), 79) << line.toStdString();
        if (line.startsWith(QString(30, u' ')))
            ++continued;
    }
    EXPECT_GE(continued, 3) << "the long text goes on in the column";
    // Wrapping loses no word.
    EXPECT_TRUE(QString(help).replace(QLatin1Char('\n') + QString(30, u' '), QStringLiteral(" "))
                    .contains(data.description() + QLatin1Char('\n')));
}

TEST(CommandHelp, OptionErrorsInGerman)
{
    // Each case holds the arguments after the program name and the expected message; several
    // unknown names go into one plural sentence, each quoted and separated by commas.
    const struct {
        QStringList args;
        const char *error;
    } cases[] = {
        {{QStringLiteral("--frob")}, "Unbekannte Angabe '--frob'."},
        {{QStringLiteral("--frob"), QStringLiteral("-x")}, "Unbekannte Angaben '--frob', '-x'."},
        {{QStringLiteral("--port")}, "Nach '--port' fehlt der Wert."},
        {{QStringLiteral("--help=ja")}, "'--help' nimmt keinen Wert."},
    };
    for (const auto &c : cases) {
        QCommandLineParser parser;
        // A fresh parser for each case knows only --help and --port, which takes a value.
        parser.addOptions({HelpOption(), QCommandLineOption(QStringLiteral("port"), QString(),
                                                            QStringLiteral("PORT"))});
        // Parsing fails in every case, and OptionErrorText turns the parser's error into the
        // German sentence.
        ASSERT_FALSE(parser.parse(QStringList{QStringLiteral("ktf-server")} + c.args));
        EXPECT_EQ(OptionErrorText(parser), QString::fromUtf8(c.error)) << c.error;
    }
}
