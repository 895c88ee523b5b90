// The forecast window: F9 in the main window opens it for the shown league
// and day, the first estimate arrives while runs go on, another league or
// day starts afresh, and closing cancels the work.
#include "main_window_fixture.h"
#include "core/cp1252.h"
#include "ui/forecast/ForecastGrid.h"
#include "ui/forecast/frmForecast.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace ktf;

namespace {

struct ForecastWindow : test::MainWindowFixture {
    frmForecast *forecast() const { return window->findChild<frmForecast *>(); }
};

} // namespace

TEST_F(ForecastWindow, F9OpensItForTheShownLeagueAndDayAndFollowsTheMainWindow)
{
    frmMain &w = open(4);
    qint16 day = 20;
    w.ShowTable(4, day);
    QTest::keyClick(&w, Qt::Key_F9);
    frmForecast *f = forecast();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->League(), 4);
    EXPECT_EQ(f->Day(), 20);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("Prognose  -  ")));
    EXPECT_EQ(f->findChild<ForecastGrid *>()->Clubs().size(), 19);

    // A second F9 keeps the one window; a league shown in the main window moves it along.
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_EQ(window->findChildren<frmForecast *>().size(), 1);
    w.ShowLeague(2);
    EXPECT_EQ(f->League(), 2);
    EXPECT_EQ(f->findChild<ForecastGrid *>()->Clubs().size(), 20);

    // At the last match day nothing is open: the bounds are the final places.
    QSignalSpy bounds(f, &frmForecast::BoundsShown);
    QSignalSpy runs(f, &frmForecast::RunsShown);
    f->SetLeagueAndDay(2, MatchDayCount(2));
    ASSERT_TRUE(bounds.wait(10000));
    while (f->Counts().runs < 100000 && runs.wait(10000)) {
    }
    const QString said = f->findChild<QLabel *>(QStringLiteral("lblStatements"))->text();
    // Settled points without "im Mittel", the one place, the zone it is in.
    EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral(": \\d+ Punkte\\. Platz 1\\. Aufstieg: sicher\\.$"))))
        << qPrintable(said);
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(ForecastWindow, FirstEstimateWhileRunsGoOnAndClosingCancels)
{
    open(4);
    const quint64 runs = 2000000;
    frmForecast f(*season, clock, 4, 19, window.get(), runs, 5);
    QSignalSpy shown(&f, &frmForecast::RunsShown);
    f.show();
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_GT(f.Counts().runs, 0u);
    EXPECT_LT(f.Counts().runs, runs);
    EXPECT_GT(f.findChild<QProgressBar *>()->value(), 0);

    // Keyboard: the grid takes focus first; Down chooses the next club, whose
    // mean points read with a decimal comma.
    auto *grid = f.findChild<ForecastGrid *>();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->CurrentRow(), 1);
    const QString said = f.findChild<QLabel *>(QStringLiteral("lblStatements"))->text();
    EXPECT_TRUE(said.startsWith(grid->Clubs()[1].name + QStringLiteral(": im Mittel "))) << qPrintable(said);
    EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral(": im Mittel \\d+,\\d\\d Punkte\\. "))))
        << qPrintable(said);

    f.reject(); // waits for the workers to stop
    const quint64 stopped = f.Counts().runs;
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Counts().runs, stopped);
    EXPECT_LT(stopped, runs);
}

// A league without data says so and nothing else.
TEST_F(ForecastWindow, ALeagueWithoutDataSaysSoAndNothingElse)
{
    open(4);
    const SeasonState empty;
    frmForecast f(empty, clock, 5, -1, window.get(), 1000, 1);
    f.show();
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
              fromCp1252(NoDataText(5)));
    for (QWidget *w : f.findChildren<QWidget *>()) {
        if (w->isVisible() && !qobject_cast<QPushButton *>(w)) {
            EXPECT_EQ(w->objectName(), QStringLiteral("lblTitle"));
        }
    }
    EXPECT_EQ(f.Counts().runs, 0u);
}

TEST_F(ForecastWindow, IncompleteFixturesAreSaidAndNothingRuns)
{
    season->Grid.at(3, 4, 30)->HomeTeam.clear();
    open(4);
    frmForecast f(*season, clock, 4, 10, window.get(), 1000, 1);
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("lblBounds"))->text(),
              QStringLiteral("Spielplan unvollständig"));
    EXPECT_FALSE(f.findChild<QProgressBar *>()->isEnabled());
}
