// Pictures of the forecast window on the real season, after every run is
// in: Regionalliga West as of match day 20, 1. Bundesliga as of days 25 and
// 34 (the last), and Regionalliga Süd, which has no data.
#include "core/league_model.h"
#include "tests/support/season_text_fixture.h"
#include "ui/forecast/frmForecast.h"

#include <QSignalSpy>

#include <cstdio>
#include <memory>

using namespace ktf;

int RenderForecastWindows(const QString &outDir)
{
    struct Shot { int league; int day; const char *name; };
    const Shot shots[] = {{4, 20, "frmForecast-league4-day20"},
                          {0, 25, "frmForecast-league0-day25"},
                          {0, 34, "frmForecast-league0-day34"},
                          {5, -1, "frmForecast-league5-nodata"}};
    int failed = 0;
    for (const Shot &s : shots) {
        auto season = std::make_unique<SeasonState>();
        InitPositionColours(season->Colours);
        test::LoadSeasonText(season->Grid, s.league,
                             QStringLiteral(KTF_SEASON_DATA_DIR "/league%1.txt").arg(s.league));
        const FixedClock clock(QDate(2012, 6, 1));
        frmForecast window(*season, clock, s.league, s.day, nullptr, 20000, 19);
        QSignalSpy bounds(&window, &frmForecast::BoundsShown);
        QSignalSpy runs(&window, &frmForecast::RunsShown);
        window.show();
        const bool noData = s.league == 5;
        while (!noData && window.Counts().runs < 20000 && runs.wait(10000)) {
        }
        const bool ok = noData || window.HasBounds() || bounds.wait(60000);
        const QString file = outDir + QLatin1Char('/') + QLatin1String(s.name) + QStringLiteral(".png");
        if (ok && window.grab().save(file))
            std::printf("%s\n", qPrintable(file));
        else
            ++failed;
    }
    return failed ? 1 : 0;
}
