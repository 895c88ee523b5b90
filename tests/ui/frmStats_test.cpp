// The statistics window: opening, the deferred computation, the remembered
// club per league, and the chart checked pixel by pixel at a few exact points.
#include "core/favourite.h"
#include "core/position_history.h"
#include "core/settings.h"
#include "core/table_engine.h"
#include "core/team_statistics.h"
#include "tests/support/grid_fixture.h"
#include "tests/ui/dark_palette.h"
#include "tests/ui/text_contrast.h"
#include "ui/common/title_line.h"
#include "ui/common/twips.h"
#include "ui/stats/PositionChart.h"
#include "ui/stats/frmStats.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace ktf;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrey(200, 200, 200);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);
// Regionalliga West: position 1 "&HEEFFEE", 2..19 "&HE0E0E0", darkened by 0x30.
const QColor kFirst(0xEE, 0xFF, 0xEE), kFirstDark(0xBE, 0xCF, 0xBE);
const QColor kOther(0xE0, 0xE0, 0xE0), kOtherDark(0xB0, 0xB0, 0xB0);

struct StatsWindow : ::testing::Test {
    // A double round robin in every league, dated weekly from Friday
    // 05.08.11, with results up to `played`.
    void season(int played, QDate today)
    {
        clock.set(QDateTime(today, QTime(12, 0)));
        state = std::make_unique<SeasonState>();
        InitPositionColours(state->Colours);
        for (int l = 0; l < kLeagueCount; ++l) {
            test::FillRoundRobin(state->Grid, l, played);
            ResetTeams(state->MainTable, l);
        }
    }
    frmStats &open()
    {
        window = std::make_unique<frmStats>(*state, settings, clock);
        QSignalSpy loaded(window.get(), &frmStats::DataLoaded);
        window->show();
        EXPECT_TRUE(loaded.wait(10000));
        return *window;
    }
    template <typename W> W *child(const char *name) const
    {
        W *w = window->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox *liga() const { return child<QComboBox>("cmbLiga"); }
    QComboBox *team() const { return child<QComboBox>("cmbTeam"); }
    const QImage &picture() const { return child<PositionChart>("Picture1")->Picture(); }
    QColor at(int xTwips, int yTwips) const { return picture().pixelColor(Tw(xTwips), Tw(yTwips)); }
    QByteArray fav(int league) const { return settings.ReadSetting(SecHtml, FavouriteKey(league), "none"); }
    void setFav(int league, const QByteArray &v) { settings.WriteSetting(SecHtml, FavouriteKey(league), v); }

    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("KTF1112.ini"))};
    FixedClock clock{QDate(2011, 9, 25)};
    std::unique_ptr<SeasonState> state;
    std::unique_ptr<frmStats> window;
};

// Regionalliga West: columns 222 twips wide, rows 190 twips high.
constexpr int kDw = 222, kRh = 190;
int boxMiddleX(int column) { return column * kDw + (345 + kDw + 300) / 2; }
int rowMiddleY(int row) { return row * kRh + kRh / 2; }

} // namespace

TEST_F(StatsWindow, LaysOutAndComputesOnceOnScreen)
{
    season(8, QDate(2011, 9, 25));
    window = std::make_unique<frmStats>(*state, settings, clock);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Statistiken  -  ") + TitleLine());
    EXPECT_EQ(window->size(), QSize(Tw(9015), Tw(4500)));
    struct Place { const char *name; QRect twips; };
    const Place places[] = {
        {"Picture1", {120, 120, 8775, 3855}}, {"cmbLiga", {840, 4080, 1815, 315}},
        {"cmbTeam", {2760, 4080, 2535, 315}},
    };
    for (const Place &p : places)
        EXPECT_EQ(child<QWidget>(p.name)->geometry(),
                  TwRect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()))
            << p.name;
    EXPECT_EQ(child<QLabel>("Label1")->text(), QStringLiteral("Auswahl:"));
    EXPECT_EQ(child<QLabel>("Label2")->text(), QStringLiteral("Mögliche Platzierungen sind dunkel hinterlegt"));
    QLabel *notice = child<QLabel>("lblLoadData");
    EXPECT_EQ(notice->text(), QStringLiteral("Lade Daten..."));
    EXPECT_EQ(notice->geometry(), TwRect(0, 1680, 8775, 255));

    // Before the first timer tick: the current league's slots listed (free
    // ones too), lists disabled, the notice over an empty chart.
    window->show();
    EXPECT_EQ(liga()->count(), 6);
    EXPECT_EQ(liga()->itemText(4), QStringLiteral("Regionalliga West"));
    EXPECT_EQ(team()->count(), 19);
    EXPECT_FALSE(liga()->isEnabled());
    EXPECT_FALSE(team()->isEnabled());
    EXPECT_TRUE(notice->isVisibleTo(window.get()));
    EXPECT_EQ(at(8000, 200), kWhite);

    QSignalSpy loaded(window.get(), &frmStats::DataLoaded);
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_TRUE(liga()->isEnabled());
    EXPECT_TRUE(team()->isEnabled());
    EXPECT_FALSE(notice->isVisibleTo(window.get()));
    EXPECT_EQ(liga()->currentIndex(), 4);
    EXPECT_EQ(team()->currentIndex(), 0); // nothing remembered: the first club
    EXPECT_EQ(team()->itemText(7), QStringLiteral("Diduvuvuvud EZ"));
    EXPECT_EQ(fav(4), QByteArray("none")); // the default needs no writing
    QTest::qWait(20);
    EXPECT_EQ(loaded.count(), 1);

    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(StatsWindow, ChartBandsCurveRedLineAndReachableBoxes)
{
    // After 8 played days, today Sunday 25.09.11: current and last begun day 8.
    season(8, QDate(2011, 9, 25));
    setFav(4, "7");
    open();
    ASSERT_EQ(team()->currentIndex(), 7);
    EXPECT_EQ(PositionChart::DayWidth(4), kDw);
    EXPECT_EQ(PositionChart::RowHeight(4), kRh);

    // 19 bands and 20 grid lines; below the last line the window background.
    EXPECT_EQ(at(15, rowMiddleY(0)), kFirst);
    EXPECT_EQ(at(15, rowMiddleY(18)), kOther);
    EXPECT_EQ(at(15, 19 * kRh), kGrey);
    EXPECT_EQ(at(15, 19 * kRh + 60), kWhite);
    // The red line after match day 8.
    const int red = 8 * kDw + 315;
    EXPECT_EQ(at(red, rowMiddleY(10)), kRed);
    EXPECT_NE(at(red - 30, rowMiddleY(10)), kRed);

    // The position curve passes the middle of the club's row on every day so far.
    PositionHistory history;
    SilentUi quiet;
    ComputePositionHistory(history, state->Grid, state->MainTable, quiet);
    for (int d = 0; d < 8; ++d)
        EXPECT_EQ(at(d * kDw + 420, history.at(d + 1, 7, 4) * kRh - kRh / 2), kBlack) << d;

    // Reachable boxes from column 8 on, in the darker shade of their rows;
    // a row outside the range keeps its band colour.
    const LeagueTable table = ComputeTableAt(state->Grid, 8, 4, clock);
    for (int column : {8, 20, 37}) {
        const PlacementRange range = PossiblePlacementRange(table, 4, 7, 8, column);
        ASSERT_LE(range.best, range.worst);
        EXPECT_EQ(at(boxMiddleX(column), rowMiddleY(range.best)), range.best ? kOtherDark : kFirstDark)
            << column;
        EXPECT_EQ(at(boxMiddleX(column), rowMiddleY(range.worst)), kOtherDark) << column;
        if (range.worst < 18) {
            EXPECT_EQ(at(boxMiddleX(column), rowMiddleY(range.worst + 1)), kOther) << column;
        }
    }
    // No box before the current day (in a row away from the curve's end).
    const int away = history.at(8, 7, 4) > 10 ? 1 : 17;
    EXPECT_EQ(at(boxMiddleX(7), rowMiddleY(away)), kOther);
}

TEST_F(StatsWindow, FirstAndLastDayOfTheSeason)
{
    struct Case { const char *what; int played; QDate today; int current; };
    const Case cases[] = {
        {"season not begun", 0, QDate(2011, 8, 1), 1},
        {"season over", 38, QDate(2012, 6, 1), 38},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        season(c.played, c.today);
        open();
        ASSERT_EQ(CurrentMatchDay(state->Grid, 4, true, clock), c.current);
        // The curve begins with the point of day 1 (club 0 is on top before
        // any result, so its point lies in row 0).
        if (c.played == 0) {
            EXPECT_EQ(at(420, kRh / 2), kBlack);
        }
        // Day 1 current: every row reachable on every later column, none
        // on the first. Season over: no box anywhere.
        if (c.played == 0) {
            EXPECT_EQ(at(boxMiddleX(0), rowMiddleY(18)), kOther);
            EXPECT_EQ(at(boxMiddleX(1), rowMiddleY(18)), kOtherDark);
            EXPECT_EQ(at(boxMiddleX(37), rowMiddleY(0)), kFirstDark);
        } else {
            int dark = 0; // over the columns' area, leaving out the numbers' smoothed edges
            for (int y = 0; y < Tw(19 * kRh); ++y)
                for (int x = Tw(345); x < picture().width(); ++x)
                    dark += picture().pixelColor(x, y) == kOtherDark || picture().pixelColor(x, y) == kFirstDark;
            EXPECT_EQ(dark, 0);
        }
        // The red line after the last begun day: none begun, or all 38.
        EXPECT_EQ(at((c.played ? 38 * kDw : 0) + 315, rowMiddleY(5)), kRed);
    }
}

TEST_F(StatsWindow, AnUnreadableColourLeavesOnlyItsOwnBandsOut)
{
    season(8, QDate(2011, 9, 25));
    state->Colours.set(1, 4, "kaputt");
    open();
    EXPECT_EQ(at(15, rowMiddleY(0)), kWhite); // skipped, not filled black

    EXPECT_EQ(at(15, rowMiddleY(1)), kOther);
    EXPECT_EQ(at(8 * kDw + 315, rowMiddleY(0)), kRed);
}

TEST_F(StatsWindow, LegibleUnderADarkPalette)
{
    const QPalette original = QApplication::palette();
    QApplication::setPalette(test::DarkPalette());
    season(8, QDate(2011, 9, 25));
    window = std::make_unique<frmStats>(*state, settings, clock);
    QSignalSpy loaded(window.get(), &frmStats::DataLoaded);
    window->show(); // the notice over the chart first, then the lists
    for (const test::IllegibleText &t : test::FindIllegibleTexts(window.get()))
        ADD_FAILURE() << qPrintable(t.control) << " \"" << qPrintable(t.text) << "\" " << t.contrast;
    ASSERT_TRUE(loaded.wait(10000));
    for (const test::IllegibleText &t : test::FindIllegibleTexts(window.get()))
        ADD_FAILURE() << qPrintable(t.control) << " \"" << qPrintable(t.text) << "\" " << t.contrast;
    // The chart keeps its own colours: black numbers on its light bands.
    EXPECT_EQ(at(15, rowMiddleY(0)), kFirst);
    EXPECT_EQ(at(15, 19 * kRh + 60), kWhite);
    QApplication::setPalette(original);
}

TEST_F(StatsWindow, RemembersTheClubPerLeague)
{
    season(8, QDate(2011, 9, 25));
    struct Case { QByteArray stored; int selected; QByteArray after; };
    const Case cases[] = {
        {"3", 3, "3"},
        {"99", 0, "0"},  // beyond the list: the first club
        {"-7", 0, "0"},
        {"x", 0, "0"},
    };
    for (const Case &c : cases) {
        setFav(4, c.stored);
        open();
        EXPECT_EQ(team()->currentIndex(), c.selected) << c.stored.constData();
        EXPECT_EQ(fav(4), c.after) << c.stored.constData();
    }

    // Another league: its clubs, its remembered club; a new choice is stored.
    setFav(1, "5");
    liga()->setCurrentIndex(1);
    EXPECT_EQ(team()->count(), 18);
    EXPECT_EQ(team()->currentIndex(), 5);
    team()->setCurrentIndex(11);
    EXPECT_EQ(fav(1), QByteArray("11"));
    EXPECT_EQ(fav(4), QByteArray("0"));

    // "No favourite" (-1): no club chosen, the chart keeps what it showed.
    setFav(2, "-1");
    const QImage before = picture();
    liga()->setCurrentIndex(2);
    EXPECT_EQ(team()->count(), 20);
    EXPECT_EQ(team()->currentIndex(), -1);
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(fav(2), QByteArray("-1"));
    team()->setCurrentIndex(2);
    EXPECT_NE(picture(), before);
    EXPECT_EQ(fav(2), QByteArray("2"));
}

TEST_F(StatsWindow, ClosedWhileComputingAWindowThatDeletesItselfIsGoneSafely)
{
    season(8, QDate(2011, 9, 25));
    QPointer<frmStats> stats = new frmStats(*state, settings, clock);
    stats->setAttribute(Qt::WA_DeleteOnClose);
    // When the deferred computation starts, an Escape key is waiting: it is
    // handled by the event processing during the computation.
    struct EscapeOnTick : QObject {
        QWidget *target = nullptr;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Timer)
                QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            return false;
        }
    } escape;
    escape.target = stats;
    stats->findChild<QTimer *>(QStringLiteral("Timer1"))->installEventFilter(&escape);
    QSignalSpy loaded(stats.data(), &frmStats::DataLoaded);
    stats->show();
    QTRY_VERIFY_WITH_TIMEOUT(stats.isNull(), 10000);
    EXPECT_EQ(loaded.count(), 0);
}
