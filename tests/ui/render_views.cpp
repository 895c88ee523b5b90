// Pictures of the views window from the real season: Regionalliga West (19
// clubs, the featured one) and Regionalliga Nord (a deduction), each view
// once, and the main table's context menu.
#include "core/clock.h"
#include "core/settings.h"
#include "tests/support/recording_ports.h"
#include "ui/views/frmViews.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace ktf;

int RenderViewsWindows(const QString &outDir, const SeasonState &season)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("KTF1112.ini")));
    const FixedClock clock(QDate(2012, 3, 1));
    test::RecordingUi ui;
    frmViews window({season, settings, clock, ui, {}}, nullptr);
    window.show();
    struct Shot { int league, day; frmViews::Page page; int club; };
    const Shot shots[] = {
        {4, 20, frmViews::Home, -1}, {4, 20, frmViews::Form, -1}, {4, 38, frmViews::Cross, -1},
        {4, 20, frmViews::Club, 7},  {3, 34, frmViews::Away, -1}, {3, 17, frmViews::SecondHalf, -1},
        {3, 34, frmViews::Club, 11},
    };
    int failed = 0;
    for (const Shot &s : shots) {
        window.ShowLeagueDay(s.league, s.day);
        if (s.club >= 0)
            window.ShowClub(s.club);
        else
            window.ShowPage(s.page);
        QApplication::processEvents();
        const QString file = QStringLiteral("%1/frmViews-league%2-day%3-%4.png")
                                 .arg(outDir)
                                 .arg(s.league)
                                 .arg(s.day, 2, 10, QLatin1Char('0'))
                                 .arg(int(s.page));
        if (window.grab().save(file))
            std::printf("%s\n", qPrintable(file));
        else
            ++failed;
    }
    // A league without data: the line every view says of it.
    const auto empty = std::make_unique<SeasonState>();
    frmViews none({*empty, settings, clock, ui, {}}, nullptr);
    none.show();
    none.ShowLeagueDay(0, 1);
    QApplication::processEvents();
    const QString file = outDir + QStringLiteral("/frmViews-nodata.png");
    if (none.grab().save(file))
        std::printf("%s\n", qPrintable(file));
    else
        ++failed;
    return failed;
}
