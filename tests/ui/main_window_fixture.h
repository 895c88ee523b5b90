#pragma once
// The main window over a season whose every league is played to the end, with
// a settings store of its own and a clock after the season's end.
#include "core/clock.h"
#include "core/league_model.h"
#include "core/settings.h"
#include "tests/support/grid_fixture.h"
#include "ui/main/DayPanel.h"
#include "ui/main/TableRowControls.h"
#include "ui/main/frmMain.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace ktf::test {

struct MainWindowFixture : ::testing::Test {
    // The whole season played; "today" is after its end, so the current
    // match day is each league's last.
    MainWindowFixture() : clock(QDate(2012, 6, 1))
    {
        InitPositionColours(season->Colours);
        for (int l = 0; l < kLeagueCount; ++l)
            FillRoundRobin(season->Grid, l, MatchDayCount(l));
    }

    frmMain &open(qint16 league = 4)
    {
        window = std::make_unique<frmMain>(*season, settings, clock);
        window->show();
        window->ShowLeague(league);
        return *window;
    }
    template <typename W = QLabel> W *child(const char *name, int index = -1) const
    {
        const QString n = index < 0 ? QLatin1String(name)
                                    : QLatin1String(name) + QLatin1Char('_') + QString::number(index);
        W *w = window->findChild<W *>(n);
        EXPECT_NE(w, nullptr) << qPrintable(n);
        return w;
    }
    bool shown(const QWidget *w) const { return w->isVisibleTo(window.get()); }
    // The match-day panel; its fixture frame is made when it first opens,
    // or here, for a look at it while the panel is closed.
    DayPanel &dayPanel() const { return *window->findChild<DayPanel *>(); }
    void makeFixtureFrame() const { dayPanel().fraDays(); }
    int visibleCount(const char *name, int count) const
    {
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += shown(child<QWidget>(name, i)) ? 1 : 0;
        return n;
    }
    // Table row r and the text of one of its cells.
    TableLine *line(int row) const { return child<TableLine>("lblLineBack", row); }
    QString cell(TableLine::Cell c, int row) const { return line(row)->text(c); }
    void showDay(qint16 league, qint16 day) { window->ShowTable(league, day); }
    QString liga() const { return QString::fromLatin1(settings.ReadSetting(SecStart, "liga", "none")); }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("KTF1112.ini"))};
    FixedClock clock;
    std::unique_ptr<SeasonState> season = std::make_unique<SeasonState>();
    std::unique_ptr<frmMain> window;
};

} // namespace ktf::test
