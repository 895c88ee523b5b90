// Pictures of the statistics window from the real season files: Regionalliga
// West and 3. Liga, once with the whole season played and once as the season
// stood on 01.03.2012 (the results of later matches taken out).
#include "core/favourite.h"
#include "core/league_model.h"
#include "core/settings.h"
#include "tests/support/season_text_fixture.h"
#include "core/table_engine.h"
#include "ui/stats/frmStats.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace ktf;

// Each shot gets its own season, settings and clock, so unplaying later matches for one date never
// carries over into the next shot. Returns 1 if any picture failed and 0 otherwise, not a count.
int RenderStatsWindows(const QString &outDir)
{
    struct Shot { qint16 league; int club; QDate today; const char *name; };
    const Shot shots[] = {
        {4, 7, QDate(2012, 3, 1), "frmStats-league4-2012-03-01"},
        {4, 16, QDate(2012, 6, 1), "frmStats-league4-season-over"},
        {2, 10, QDate(2012, 3, 1), "frmStats-league2-2012-03-01"},
        {2, 0, QDate(2012, 6, 1), "frmStats-league2-season-over"},
    };
    int failed = 0;
    for (const Shot &s : shots) {
        auto season = std::make_unique<SeasonState>();
        InitPositionColours(season->Colours);
        for (int l = 0; l < kLeagueCount; ++l) {
            test::LoadSeasonText(season->Grid, l,
                                 QStringLiteral(KTF_SEASON_DATA_DIR "/league%1.txt").arg(l));
            ResetTeams(season->MainTable, l);
            for (int d = 0; d < kMatchDays; ++d)
                for (int m = 0; m < kMatchSlots; ++m) {
                    MatchRecord &r = *season->Grid.at(m, l, d);
                    // A match on the shot's own day counts as not yet played, and so does every
                    // later one.
                    if (KickOffDate(r.KickOff) >= s.today)
                        r.Played = false;
                }
        }
        season->CurrentLeague = s.league;
        QTemporaryDir dir;
        SettingsStore settings(dir.filePath(QStringLiteral("KTF1112.ini")));
        // The shot's club is stored as the favourite in this shot's fresh settings.
        WriteFavourite(settings, s.league, s.club);
        const FixedClock clock(s.today);
        frmStats window(*season, settings, clock);
        // The spy is connected before show(), so it is already in place when the window starts
        // loading.
        QSignalSpy loaded(&window, &frmStats::DataLoaded);
        window.show();
        const QString file = outDir + QLatin1Char('/') + QLatin1String(s.name) + QStringLiteral(".png");
        // The picture is taken only after DataLoaded arrives; ten seconds without that signal
        // count as a failure.
        if (loaded.wait(10000) && window.grab().save(file))
            std::printf("%s\n", qPrintable(file));
        else
            ++failed;
    }
    return failed ? 1 : 0;
}
