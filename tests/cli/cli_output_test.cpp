// ktf-cli html and print as child processes: the same bytes as the export
// window and the same lines as the print job, on the small season of the
// output tests; a PDF read back as text; argument errors.
#include "core/favourite.h"
#include "core/scramble.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "cli_runner.h"
#include "output/html_export.h"
#include "tests/output/output_fixture.h"
#include "tests/support/headless_browser.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    CliRun run(QStringList arguments, bool withSeason = true, const QString &stdoutFile = QString())
    {
        if (withSeason)
            arguments << QStringLiteral("--season") << test::OutputDataPath(QStringLiteral("season-league0.txt"));
        return test::RunCli(arguments, home.path(),
                            {{QStringLiteral("KTF_TODAY"), QStringLiteral("2012-03-01")},
                             {QStringLiteral("KTF_SERVER"), QStringLiteral("127.0.0.1:41112")},
                             {QStringLiteral("XDG_RUNTIME_DIR"), home.path()}},
                            stdoutFile);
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
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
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

TEST_F(CliOutput, BadArguments)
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
    };
    for (const Case &c : cases) {
        const CliRun r = run(args(c.args), c.withSeason);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

// Output that does not reach its place is a failed command, with a message.
TEST_F(CliOutput, AFullDeviceOrAMissingFolderFailsTheCommand)
{
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    for (const char *command : {"table --league 0", "history --league 0", "html --league 0",
                                "print --league 0 --text"}) {
        const CliRun r = run(args(command), true, QStringLiteral("/dev/full"));
        EXPECT_EQ(r.code, 1) << command;
        EXPECT_EQ(r.err, QByteArray("ktf-cli: Ausgabe konnte nicht geschrieben werden\n")) << command;
    }
    // A device, a FIFO or a link that leads nowhere is no PDF file: it is
    // refused before anything is drawn and stays as it was.
    const QString fifo = home.filePath(QStringLiteral("fifo.pdf"));
    const QString dangling = home.filePath(QStringLiteral("dangling.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(home.filePath(QStringLiteral("nowhere.pdf")), dangling));
    for (const QString &pdf : {QStringLiteral("/dev/full"), fifo, dangling}) {
        const CliRun r = run(args("print --league 0 --pdf") << pdf);
        EXPECT_EQ(r.code, 1) << pdf.toStdString();
        EXPECT_EQ(r.err, "ktf-cli: Die Datei \"" + pdf.toUtf8() +
                             "\" ist keine gewöhnliche Datei und wird nicht überschrieben.\n");
    }
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("nowhere.pdf"))));
    const CliRun missing = run(args("print --league 0 --pdf /nonexistent-folder/x.pdf"));
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.err, QByteArray("ktf-cli: PDF-Datei nicht schreibbar: /nonexistent-folder/x.pdf\n"));
    // One dash, as the parser accepts it, draws the PDF as well.
    const QString pdf = home.filePath(QStringLiteral("druck.pdf"));
    for (const QStringList &option : {QStringList{QStringLiteral("-pdf"), pdf},
                                      QStringList{QStringLiteral("-pdf=") + pdf}}) {
        QFile::remove(pdf);
        const CliRun r = run(args("print --league 0") + option);
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5) == "%PDF-");
    }
}

TEST_F(CliOutput, HtmlShowsMarkupInNamesAndAddressAsText)
{
    if (test::ChromiumPath().isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/test installs it)";
    // An imported copy whose first match names a club with markup, and a
    // server address with a quote that would end the link's href.
    const QByteArray hostile = "Evil \"FC\" <script>document.body.setAttribute('data-owned','1')</script> & Co";
    const QByteArray kickOff = "13.08.11 15:30<img src=x onerror=document.body.setAttribute('data-owned','2')>";
    auto grid = std::make_unique<MatchGrid>();
    LeagueTable table;
    SilentStatus status;
    SilentUi ui;
    ParseSeasonRecords(*grid, table, test::kDayOne, 0, status, ui);
    grid->at(0, 0, 0)->HomeTeam = hostile;
    grid->at(0, 0, 0)->KickOff = kickOff;
    SettingsStore(home.filePath(QStringLiteral("KTF1112.ini")))
        .WriteSetting(SecData, SeasonStore::StoredDataKey(0), ScrambleText(StoredRecordText(*grid, 0)));

    const CliRun r = test::RunCli(args("html --league 0 --day 1"), home.path(),
                                  {{QStringLiteral("KTF_TODAY"), QStringLiteral("2011-08-14")},
                                   {QStringLiteral("KTF_SERVER"),
                                    QStringLiteral("127.0.0.1:41112\" onclick=\"alert(1)")}});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("<script")) << r.out.constData();
    const QString file = home.filePath(QStringLiteral("export.html"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(r.out);
    }
    QString dom, error;
    ASSERT_TRUE(test::DumpDom(file, home.filePath(QStringLiteral("profile")), dom, error))
        << error.toStdString();
    // No element, no attribute of the names' making: in the serialised
    // document a quote inside an attribute value is always "&quot;".
    for (const char *markup : {"<script", "<img src=\"x\"", " data-owned=\"", " onerror=\"", " onclick=\""})
        EXPECT_FALSE(dom.contains(QLatin1String(markup))) << markup;
    const QList<test::DomRows> tables = test::DomTables(dom);
    ASSERT_EQ(tables.size(), 6);
    ASSERT_GE(tables[4].size(), 2);
    EXPECT_EQ(tables[4][1].value(0), QString::fromLatin1(kickOff));
    EXPECT_EQ(tables[4][1].value(1), QString::fromLatin1(hostile));
}

// The season file and the PDF under names that are no UTF-8: each is the
// file of exactly those bytes.
TEST_F(CliOutput, FileNamesAreUsedByteForByte)
{
    const QByteArray folder = QFile::encodeName(home.path()) + '/';
    const QByteArray season = folder + "s\xFF.txt", pdf = folder + "d\xFF\\x.pdf";
    {
        const int fd = ::open(season.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        QFile f;
        ASSERT_TRUE(f.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        f.write(test::ReadOutputData(QStringLiteral("season-league0.txt")));
    }
    const QList<std::pair<QString, QString>> env = {
        {QStringLiteral("KTF_TODAY"), QStringLiteral("2012-03-01")},
        {QStringLiteral("XDG_RUNTIME_DIR"), home.path()}};
    const CliRun text = test::RunCliBytes({"print", "--league", "0", "--day", "3", "--text",
                                           "--season", season}, home.path(), env);
    EXPECT_EQ(text.code, 0) << text.err.toStdString();
    // The footer prints the time of day to the second; two runs may straddle one.
    const auto withoutTime = [](QByteArray lines) {
        return QString::fromUtf8(lines).replace(
            QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("hh:mm:ss"));
    };
    EXPECT_EQ(withoutTime(text.out), withoutTime(run(args("print --league 0 --day 3 --text")).out));

    const CliRun drawn = test::RunCliBytes({"print", "--league", "0", "--day", "3", "--season",
                                            season, "--pdf", pdf}, home.path(), env);
    EXPECT_EQ(drawn.code, 0) << drawn.err.toStdString();
    const int fd = ::open(pdf.constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    QFile f;
    ASSERT_TRUE(f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));

    const CliRun missing = test::RunCliBytes({"print", "--league", "0", "--text", "--season",
                                              folder + "s\xFE.txt"}, home.path(), env);
    EXPECT_EQ(missing.code, 2);
    // QTemporaryDir skips names that are no UTF-8.
    EXPECT_EQ(::unlink(season.constData()), 0);
    EXPECT_EQ(::unlink(pdf.constData()), 0);
}
