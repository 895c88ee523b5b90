// The whole program's round trip through a ".ktf" file: leagues downloaded
// from ktf-server into an empty store, exported in the data file window, the
// store emptied, the file imported in the window; every league's table and
// the proxy settings are as before.
#include "core/data_transfer.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "core/table_engine.h"
#include "modal_driver.h"
#include "net/data_service.h"
#include "net/page_fetcher.h"
#include "tests/support/recording_ports.h"
#include "tests/support/server_process.h"
#include "ui/common/ctrStatusProgressBar.h"
#include "ui/main/MainCommands.h"
#include "ui/main/frmMain.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace ktf;

namespace {

// Every league's ranked table after its last day, as one text.
QByteArray tables(const SeasonState &season, const Clock &clock)
{
    // Builds one text per season so that two seasons compare as a single byte string: for each
    // league, one "team points goal-difference" line per ranked slot, then a blank line.
    QByteArray out;
    for (int league = 0; league < kLeagueCount; ++league) {
        // The table is computed at kMatchDays, the last day, so it holds the whole season's
        // results.
        const LeagueTable t = ComputeTableAt(season.Grid, kMatchDays, league, clock);
        for (int rank = 1; rank <= kTeamSlots; ++rank) {
            const TableRow *r = t.row(league, t.slotAtRank(league, rank));
            // Slots without a row or with an empty team name are left out, so an empty grid yields
            // only the blank separator lines.
            if (r && !r->Team.isEmpty())
                out += r->Team + ' ' + QByteArray::number(r->Points) + ' ' +
                       QByteArray::number(r->GoalDiff) + '\n';
        }
        out += '\n';
    }
    return out;
}

} // namespace

TEST(TransferRoundTrip, ExportEmptyImportGivesTheSameTablesAndProxySettings)
{
    // Any league file that cannot be opened is left out of the map; the server only gets the files
    // found.
    QMap<int, QByteArray> files;
    for (int league = 0; league < kLeagueCount; ++league) {
        QFile f(QStringLiteral(KTF_SEASON_DATA_DIR "/league%1.txt").arg(league));
        if (f.open(QIODevice::ReadOnly))
            files[league] = f.readAll();
    }
    // With fewer than two leagues on disk the test is skipped rather than failed.
    if (files.size() < 2)
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;
    test::ServerProcess server;
    ASSERT_TRUE(server.start(files));

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("KTF1112.ini"));
    SettingsStore settings(ini);
    const FixedClock clock(QDate(2012, 6, 30));
    auto season = std::make_unique<SeasonState>();
    InitPositionColours(season->Colours);
    ProgramSettings program;
    // The address is set but ProxyEnabled stays false, so the fetcher goes straight to the test
    // server's address.
    program.ProxyAddress = "proxy.example"; // kept off: the server is asked directly
    PageFetcher fetcher(program, server.address, clock);
    DataService network(fetcher);
    test::RecordingUi ui;
    test::RecordingQuestions questions;
    SeasonStore store(*season, settings, network, ui, clock);
    DataImport import(settings, store, program, ui);

    frmMain window(*season, settings, clock);
    new MainCommands(window, {*season, settings, program, clock, network, ui, questions, import});
    window.show();
    // Each league is downloaded into the empty store before anything is exported, so the export
    // has real data to carry.
    for (int league = 0; league < kLeagueCount; ++league)
        store.LoadSeasonData(window.StatusBar(), league, false, 0);
    window.ShowLeague(4);
    // The proxy section is written with the enabled flag "0" and a scrambled password; the import
    // must bring back each of these values, including the flag.
    ASSERT_TRUE(settings.WriteSettings({{SecProxy, "en", "0"},
                                        {SecProxy, "Address", "proxy.example"},
                                        {SecProxy, "Port", "3128"},
                                        {SecProxy, "User", "max"},
                                        ScrambledEntry(SecProxy, "Pass", "geheim")}));
    const QByteArray tablesBefore = tables(*season, clock);
    // A snapshot of what the store holds; a non-empty first field shows the downloads reached the
    // settings file.
    const QList<QByteArray> storedBefore = ExportFields(settings);
    ASSERT_FALSE(storedBefore[0].isEmpty());
    ASSERT_TRUE(tablesBefore.contains("Borussia Dortmund 81"));

    // In the data file window, as the user does it: type, click, Escape.
    const QString file = dir.filePath(QStringLiteral("umzug.ktf"));
    // Opens the data file window with cmdExport, types the path into the box txtFile_<field>,
    // clicks the named button, then Escape closes the window; field 1 with cmdExportFile exports,
    // field 0 with cmdImportFile imports.
    const auto inTheWindow = [&](int field, const char *button) {
        test::DriveModal(
            [&] { QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdExport")), Qt::LeftButton); },
            [&](QWidget &modal) {
                auto *box = modal.findChild<QLineEdit *>(QStringLiteral("txtFile_%1").arg(field));
                QTest::keyClicks(box, file);
                QTest::mouseClick(modal.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
                QTest::keyClick(box, Qt::Key_Escape);
            });
    };
    inTheWindow(1, "cmdExportFile");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(ui.messages.last().text, QByteArray("Die Daten wurden erfolgreich exportiert."));

    // An empty store and no season in memory.
    ASSERT_TRUE(QFile::remove(ini));
    // The ini file is already gone; the grid and program settings are reset in memory as well, so
    // only the import can restore them.
    season->Grid = MatchGrid();
    program = ProgramSettings();
    // Confirms the store really is empty before the import.
    ASSERT_TRUE(ExportFields(settings)[0].isEmpty());

    inTheWindow(0, "cmdImportFile");
    EXPECT_EQ(ui.messages.last().text, QByteArray("Daten wurden erfolgreich importiert."));
    // The stored fields, the recomputed tables and every proxy value must match what was there
    // before the export.
    EXPECT_EQ(ExportFields(settings), storedBefore);
    EXPECT_EQ(tables(*season, clock), tablesBefore);
    EXPECT_EQ(program.ProxyAddress, QByteArray("proxy.example"));
    EXPECT_EQ(program.ProxyPort, 3128);
    EXPECT_EQ(program.ProxyUser, QByteArray("max"));
    EXPECT_EQ(program.ProxyPassword, QByteArray("geheim"));
    EXPECT_FALSE(program.ProxyEnabled);
}
