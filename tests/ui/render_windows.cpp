// Writes pictures of the main window as a user would see it, for looking at the
// layout: render_windows OUTDIR [--dark]. The season comes from the shared test
// data. --dark renders under a dark system palette; QT_SCALE_FACTOR=2 renders
// at a device pixel ratio of 2.
#include "core/clock.h"
#include "core/deductions.h"
#include "core/league_model.h"
#include "core/own_results_store.h"
#include "core/settings.h"
#include "render_dialogs.h"
#include "tests/support/season_text_fixture.h"
#include "tests/ui/dark_palette.h"
#include "tests/ui/render_output.h"
#include "tests/ui/render_transfer.h"
#include "ui/common/FocusMark.h"
#include "ui/common/german_qt_texts.h"
#include "ui/common/twips.h"
#include "ui/main/DayMenuSlider.h"
#include "ui/main/DayPanel.h"
#include "ui/main/TableView.h"
#include "ui/main/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace ktf;

int RenderStatsWindows(const QString &outDir); // render_stats.cpp
namespace ktf {
int RenderQtDialogs(const QString &out); // render_qt_dialogs.cpp
}
int RenderViewsWindows(const QString &outDir, const SeasonState &season); // render_views.cpp
int RenderForecastWindows(const QString &outDir); // render_forecast.cpp

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program shows them: Qt's texts in German, the focus marked.
    InstallGermanQtTexts();
    FocusMark::Install();
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_windows OUTDIR [--dark]\n");
        return 2;
    }
    if (argc > 2 && qstrcmp(argv[2], "--dark") == 0)
        QApplication::setPalette(test::DarkPalette());
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    if (RenderForecastWindows(out) != 0)
        return 1;
    if (qEnvironmentVariableIsSet("KTF_RENDER_FORECAST_ONLY"))
        return 0;

    auto season = std::make_unique<SeasonState>();
    InitPositionColours(season->Colours);
    for (int l = 0; l < kLeagueCount; ++l)
        test::LoadSeasonText(season->Grid, l,
                             QStringLiteral(KTF_SEASON_DATA_DIR "/league%1.txt").arg(l));
    // The one deduction of the season, to see the marker (Regionalliga Nord),
    // and one for the featured club, to see the marker on its blue row.
    ApplyDeductions(season->MainTable, 3, "11|6|http://ktf-projekt.example/abzug/rl-nord.html");
    const QList<Text> west = DefaultTeamList(4);
    for (int slot = 0; slot < west.size(); ++slot)
        if (TableView::IsFeatured(4, west[slot]))
            ApplyDeductions(season->MainTable, 4, QByteArray::number(slot) + "|1|x");

    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("KTF1112.ini")));
    const FixedClock clock(QDate(2012, 3, 1));
    frmMain window(*season, settings, clock);
    window.show();
    window.ShowLeague(4);

    struct Shot { qint16 league; qint16 day; };
    // Regionalliga Süd has no match days: its zero table.
    const Shot shots[] = {{4, -1}, {4, 1}, {4, 10}, {4, 38}, {2, 5}, {2, 20}, {2, 38}, {3, 34}, {5, -1}};
    int written = 0;
    for (const Shot &s : shots) {
        window.ShowLeague(s.league);
        qint16 day = s.day;
        window.ShowTable(s.league, day);
        QApplication::processEvents();
        const QString file = QStringLiteral("%1/frmMain-league%2-day%3.png")
                                 .arg(out)
                                 .arg(s.league)
                                 .arg(day, 2, 10, QLatin1Char('0'));
        if (window.grab().save(file)) {
            std::printf("%s\n", qPrintable(file));
            ++written;
        }
    }
    // The table with the focus, its frame moved to the fourth row by key.
    window.ShowLeague(4);
    QApplication::setActiveWindow(&window);
    if (QWidget *table = window.findChild<QWidget *>(QStringLiteral("tblFocus"))) {
        table->setFocus();
        window.HighlightRow(3);
        QApplication::processEvents();
        const QString focused = out + QStringLiteral("/frmMain-table-focused.png");
        if (window.grab().save(focused)) {
            std::printf("%s\n", qPrintable(focused));
            ++written;
        }
        window.HighlightRow(0);
    }
    // The start's wait notice over a long news line.
    window.ShowLeague(4);
    window.SetNewsLine("+++ Heute Abend: Nachholspiele in allen Regionalligen, "
                       "alle Ergebnisse ab 22 Uhr im Programm +++");
    window.ShowWaitNotice();
    QApplication::processEvents();
    const QString waiting = out + QStringLiteral("/frmMain-wait-notice.png");
    if (window.grab().save(waiting)) {
        std::printf("%s\n", qPrintable(waiting));
        ++written;
    }
    // The match-day panel opened as the user opens it, with a typed change
    // waiting to be applied, and halfway through its slide.
    window.ShowLeague(4);
    qint16 day = 10;
    window.ShowTable(4, day);
    auto &slider = const_cast<DayMenuSlider &>(window.Slider());
    window.ToggleDayMenu();
    for (int tick = 0; tick < 20; ++tick)
        slider.Tick();
    QApplication::processEvents();
    const QString half = out + QStringLiteral("/frmMain-league4-day10-panel-sliding.png");
    if (window.grab().save(half)) {
        std::printf("%s\n", qPrintable(half));
        ++written;
    }
    while (slider.IsMoving())
        slider.Tick();
    auto *box = window.findChild<QLineEdit *>(QStringLiteral("txtResults_0"));
    box->setText(QStringLiteral("3"));
    Q_EMIT box->textEdited(box->text());
    QApplication::processEvents();
    const QString file = out + QStringLiteral("/frmMain-league4-day10-panel-open.png");
    if (window.grab().save(file)) {
        std::printf("%s\n", qPrintable(file));
        ++written;
    }
    // The same day with an own result over the official one of its second fixture.
    MatchRecord &typed = *season->Grid.at(1, 4, 9);
    const OwnResult own{10, qint16(TeamSlotOf(4, typed.HomeTeam)), qint16(TeamSlotOf(4, typed.AwayTeam)),
                        {true, 1, 3}, ValueOf(typed)};
    SetValue(typed, own.Own);
    settings.WriteSetting(SecData, OwnResultsKey(4), OwnResultsText({own}));
    day = 10;
    window.ShowTable(4, day);
    QApplication::processEvents();
    const QString ownFile = out + QStringLiteral("/frmMain-league4-day10-panel-own.png");
    if (window.grab().save(ownFile)) {
        std::printf("%s\n", qPrintable(ownFile));
        ++written;
    }
    written += RenderTransferWindows(out);
    if (RenderStatsWindows(out) != 0)
        return 1;
    const int dialogsFailed = RenderDialogs(out);
    const int outputFailed = RenderOutputWindows(out, *season);
    const int qtFailed = RenderQtDialogs(out);
    const int viewsFailed = RenderViewsWindows(out, *season);
    return written == int(std::size(shots)) + 5 + 2 && dialogsFailed == 0 && outputFailed == 0 &&
                   qtFailed == 0 && viewsFailed == 0
               ? 0
               : 1;
}
