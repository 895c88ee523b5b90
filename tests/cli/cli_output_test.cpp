// ktf-cli html and print as child processes: the same bytes as the export
// window and the same lines as the print job, on the small season of the
// output tests; a PDF read back as text; argument errors.
#include "core/favourite.h"
#include "core/settings.h"
#include "cli_runner.h"
#include "output/html_export.h"
#include "tests/output/output_fixture.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;
using ktf::test::CliRun;

namespace {

// Arguments written as one line: "--day 1 --table".
QStringList args(const char *line)
{
    return QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
}

class CliOutput : public ::testing::Test {
protected:
    CliRun run(QStringList arguments, bool withSeason = true)
    {
        if (withSeason)
            arguments << QStringLiteral("--season") << test::OutputDataPath(QStringLiteral("season-league0.txt"));
        return test::RunCli(arguments, home.path(),
                            {{QStringLiteral("KTF_TODAY"), QStringLiteral("2012-03-01")},
                             {QStringLiteral("KTF_SERVER"), QStringLiteral("127.0.0.1:41112")},
                             {QStringLiteral("XDG_RUNTIME_DIR"), home.path()}});
    }
    // The lines of a golden printout without their font marks.
    static QList<QByteArray> goldenLines(const char *name)
    {
        QList<QByteArray> lines = test::ReadOutputData(QString::fromLatin1(name)).split('\n');
        lines.removeLast(); // after the last line feed
        for (QByteArray &l : lines)
            l = l.mid(l.indexOf('|') + 1);
        return lines;
    }
    static QList<QByteArray> lines(const QByteArray &text)
    {
        QList<QByteArray> l = text.split('\n');
        l.removeLast();
        return l;
    }

    QTemporaryDir home;
};

// Words of each non-empty line, blanks collapsed: what survives a PDF's
// reading back as text, where runs of blanks are estimated from positions.
QList<QByteArray> words(const QList<QByteArray> &lines)
{
    QList<QByteArray> out;
    for (const QByteArray &l : lines)
        if (!l.trimmed().isEmpty())
            out << l.simplified();
    return out;
}

} // namespace

TEST_F(CliOutput, HtmlWritesTheExportFilesBytes)
{
    struct Case {
        const char *args;
        const char *golden;
    };
    const Case cases[] = {
        {"--day 1 --favourite -1", "html-day1.html"},
        {"--day 1 --favourite 2 --table --matchday", "html-day1-fav.html"},
        {"--favourite -1", "html-day3.html"}, // the current match day
        {"--day 3 --favourite 2", "html-day3-fav.html"},
    };
    for (const Case &c : cases) {
        const CliRun r = run(args("html --league 0") + args(c.args));
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(test::MatchesGolden(QString::fromLatin1(c.golden), r.out));
    }
}

TEST_F(CliOutput, HtmlFavouriteAndFragmentsAsTheWindowChoosesThem)
{
    const auto season = test::OutputSeason();
    const FixedClock clock(test::OutputMoment());
    const HtmlExport html(*season, clock, test::kOutputSiteUrl);
    // Nothing stored: the window preselects the first club.
    EXPECT_EQ(run(args("html --league 0 --day 2")).out,
              html.FileContent(0, 1, 0, true, true));
    SettingsStore settings(home.filePath(QStringLiteral("KTF1112.ini")));
    ASSERT_TRUE(WriteFavourite(settings, 0, 2));
    EXPECT_TRUE(test::MatchesGolden(QStringLiteral("html-day3-fav.html"),
                                    run(args("html --league 0 --day 3")).out));
    EXPECT_EQ(run(args("html --league 0 --day 2 --table")).out,
              html.FileContent(0, 1, 2, true, false));
    EXPECT_EQ(run(args("html --league 0 --day 2 --matchday")).out,
              html.FileContent(0, 1, 2, false, true));
}

TEST_F(CliOutput, PrintTextGivesThePrintedLines)
{
    struct Case {
        const char *args;
        const char *golden;
    };
    const Case cases[] = {{"--day 1", "print-both-day1.txt"},
                          {"--day 3 --table", "print-table-day3.txt"},
                          {"--day 3 --matchday", "print-matchday-day3.txt"}};
    for (const Case &c : cases) {
        const CliRun r = run(args("print --league 0 --text") + args(c.args));
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        QList<QByteArray> expected = goldenLines(c.golden), actual = lines(r.out);
        // The footer tells the time of printing.
        ASSERT_FALSE(actual.isEmpty());
        EXPECT_TRUE(actual.takeLast().startsWith("  Donnerstag, 01.03.2012  "));
        expected.removeLast();
        EXPECT_EQ(actual, expected) << c.golden;
    }
}

TEST_F(CliOutput, PdfReadsBackAsTheTextLines)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = home.filePath(QStringLiteral("druck.pdf"));
    const CliRun r = run(args("print --league 0 --day 3 --pdf") << pdf);
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    QProcess p;
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    QList<QByteArray> fromPdf = words(p.readAllStandardOutput().replace('\f', "").split('\n'));
    QList<QByteArray> fromText = words(lines(run(args("print --league 0 --day 3 --text")).out));
    ASSERT_FALSE(fromPdf.isEmpty());
    ASSERT_FALSE(fromText.isEmpty());
    fromPdf.removeLast(); // the footer, with its time
    fromText.removeLast();
    EXPECT_EQ(fromPdf, fromText);
}

TEST_F(CliOutput, BadArgumentsAndUnwritableFiles)
{
    struct Case {
        const char *args;
        bool withSeason;
        const char *message;
    };
    const Case cases[] = {
        {"print --league 0", true, "Genau eines von --pdf und --text"},
        {"print --league 0 --text --pdf x.pdf", true, "Genau eines von --pdf und --text"},
        {"print --league 0 --text --day 4", true, "--day braucht einen Spieltag von 1 bis 3"},
        {"html --league 0 --favourite 18", true, "--favourite braucht eine Position von -1 bis 17"},
        {"html --league 6", true, "--league braucht eine Liga von 0 bis 5"},
        {"html --league 0 --bunt", true, "Fehlerhafte Angabe"},
        {"html --league 1", false, "Keine gespeicherten Daten"},
        {"print --league 0 --pdf /nonexistent-folder/x.pdf", true, "PDF-Datei nicht schreibbar"},
    };
    for (const Case &c : cases) {
        const CliRun r = run(args(c.args), c.withSeason);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}
