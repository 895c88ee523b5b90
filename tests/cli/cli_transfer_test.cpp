// ktf-cli export and import, and the usage text, run as child processes the
// way backup scripts use them; the data server is ktf-server on loopback.
#include "cli_runner.h"
#include "core/data_transfer.h"
#include "core/league_model.h"
#include "core/scramble.h"
#include "core/settings.h"
#include "tests/support/closed_address.h"
#include "tests/support/server_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;
using ktf::test::CliRun;
using ktf::test::kDayOne;
using ktf::test::RunCli;

namespace {

const QStringList kCommandNames = {QStringLiteral("table"),  QStringLiteral("download"),
                                   QStringLiteral("html"),   QStringLiteral("print"),
                                   QStringLiteral("export"), QStringLiteral("import")};

// One user of the tool: a home for the settings and the data server to ask.
struct Home {
    CliRun run(const QStringList &args) const
    {
        return RunCli(args, dir.path(),
                      {{QStringLiteral("KTF_SERVER"), QString::fromLatin1(server)},
                       {QStringLiteral("KTF_TODAY"), QStringLiteral("2011-08-14")}});
    }
    SettingsStore store() const { return SettingsStore(dir.filePath(QStringLiteral("KTF1112.ini"))); }
    QByteArray table(int league) const
    {
        return run({QStringLiteral("table"), QStringLiteral("--league"), QString::number(league)}).out;
    }

    QTemporaryDir dir;
    QByteArray server;
};

} // namespace

TEST(CliTransfer, ExportThenImportIntoAnEmptyStoreGivesTheSameTablesAndSettings)
{
    test::ServerProcess server;
    QMap<int, QByteArray> leagues;
    for (int league = 0; league < kLeagueCount; ++league)
        leagues[league] = kDayOne;
    ASSERT_TRUE(server.start(leagues));

    // The first user has leagues 0..4 and proxy settings.
    Home from;
    from.server = server.address;
    for (int league = 0; league < kLeagueCount - 1; ++league)
        ASSERT_EQ(from.run({QStringLiteral("download"), QStringLiteral("--league"), QString::number(league)}).code, 0);
    {
        SettingsStore s = from.store();
        s.WriteSetting(SecProxy, "Address", "proxy.example");
        s.WriteSetting(SecProxy, "Port", "3128");
        s.WriteSetting(SecProxy, "User", "max");
        s.WriteScrambled(SecProxy, "Pass", QByteArray("geh\0eim", 7));
    }
    const QString file = from.dir.filePath(QStringLiteral("sicherung.ktf"));
    const CliRun exported = from.run({QStringLiteral("export"), file});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.err, QByteArray("Die Daten wurden erfolgreich exportiert.\n"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ExportText(from.store()));

    // The second user imports it; league 5, empty in the file, is downloaded.
    Home to;
    to.server = server.address;
    const CliRun imported = to.run({QStringLiteral("import"), file});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.err.endsWith("Daten wurden erfolgreich importiert.\n")) << imported.err.toStdString();
    const QList<QByteArray> exportedFields = ExportFields(from.store());
    const QList<QByteArray> importedFields = ExportFields(to.store());
    for (int field = 0; field < kTransferFields; ++field) {
        if (field != kLeagueCount - 1) {
            EXPECT_EQ(importedFields[field], exportedFields[field]) << "field " << field;
        }
    }
    EXPECT_EQ(ScrambleText(to.store().ReadSetting(SecProxy, "Pass", "")), QByteArray("geh\0eim", 7));
    for (int league = 0; league < kLeagueCount - 1; ++league) {
        EXPECT_FALSE(from.table(league).isEmpty());
        EXPECT_EQ(to.table(league), from.table(league)) << "league " << league;
    }
    EXPECT_FALSE(to.table(kLeagueCount - 1).isEmpty());
}

TEST(CliTransfer, ExitStatusAndMessages)
{
    Home home;
    home.server = test::ClosedAddress();
    const QString missing = home.dir.filePath(QStringLiteral("fehlt/neu.ktf"));
    const QString bad = home.dir.filePath(QStringLiteral("kaputt.ktf"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(11, '|')); // no separator at all
    }
    const QString imp = QStringLiteral("import"), exp = QStringLiteral("export");
    const struct {
        QStringList args;
        int code;
        const char *err; // start of stderr
    } cases[] = {
        {{exp}, 2, "ktf-cli: "},
        {{imp}, 2, "ktf-cli: "},
        {{exp, bad, bad}, 2, "ktf-cli: "},
        {{imp, QStringLiteral("--bogus"), bad}, 2, "ktf-cli: "},
        {{QStringLiteral("frob"), QStringLiteral("--help")}, 2, "ktf-cli: "},
        {{imp, bad}, 1, "Importdatei konnte nicht geladen werden."},
        {{imp, home.dir.filePath(QStringLiteral("nichts.ktf"))}, 1, "Importdatei konnte nicht geladen werden."},
        {{exp, missing}, 1, "Der Zielpfad konnte nicht gefunden werden."},
    };
    for (const auto &c : cases) {
        const CliRun r = home.run(c.args);
        const std::string label = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.code, c.code) << label;
        EXPECT_TRUE(r.err.startsWith(c.err)) << label << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << label;
    }
    // Without asking, nothing is created and the refused import wrote nothing.
    EXPECT_FALSE(QDir(home.dir.filePath(QStringLiteral("fehlt"))).exists());
    EXPECT_EQ(home.store().ReadSetting(SecProxy, "en", "<none>"), QByteArray("0"));
}

TEST(CliTransfer, HelpNamesEveryCommand)
{
    Home home;
    const QList<QStringList> cases = {
        {QStringLiteral("--help")},
        {QStringLiteral("-h")},
        {QStringLiteral("export"), QStringLiteral("--help")},
        {QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0"), QStringLiteral("--help")},
    };
    for (const QStringList &args : cases) {
        const CliRun r = home.run(args);
        const std::string label = args.join(u' ').toStdString();
        EXPECT_EQ(r.code, 0) << label;
        EXPECT_TRUE(r.err.isEmpty()) << label;
        for (const QString &name : kCommandNames)
            EXPECT_TRUE(r.out.contains("ktf-cli " + name.toUtf8() + ' ')) << label << " " << name.toStdString();
    }
}
