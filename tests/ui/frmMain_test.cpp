/*
 * Main window tests built on MainWindowFixture: control positions in twips, a TableLine drawn
 * pixel for pixel as laid-out text, the match day lists, each league's rows and fixtures, trend
 * arrows, deduction markers, the blue featured club, changing leagues, text fitting and the row
 * frame that follows the mouse. Controls are found by object name and index through the fixture's
 * helpers. Expected figures come from ComputeTableAt on the same grid and clock the window uses.
 * One test loads stored season data from a file and is skipped when the file is absent.
 */
#include "core/cp1252.h"
#include "core/deductions.h"
#include "core/scramble.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "core/table_engine.h"
#include "tests/support/season_text_fixture.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/common/control_helpers.h"
#include "ui/common/ctrStatusProgressBar.h"
#include "pictures/fonts.h"
#include "ui/common/title_line.h"
#include "ui/common/twips.h"
#include "ui/main/TableView.h"
#include "ui/main/frmMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace ktf;

namespace {

// Background of the featured club's row, whose text is white.
const QColor kFeatured(42, 107, 175);

using MainWindow = test::MainWindowFixture;

} // namespace

TEST_F(MainWindow, IsLaidOutInTwips)
{
    open();
    EXPECT_EQ(window->windowTitle(), TitleLine());
    // The window's inner size is its twip constants converted with Tw.
    EXPECT_EQ(window->size(), QSize(Tw(frmMain::kInnerWidth), Tw(frmMain::kInnerHeight)));
    // A left or width of -1 skips that check. The height of 255 twips only completes the
    // rectangle, and the top is always checked.
    struct Place { const char *name; int index; int left, top, width; };
    // Rows step 360 twips: row 19's background starts at 1575 + 19 * 360 = 8415.
    const Place places[] = {
        {"lblLineBack", 0, 300, 1575, 6315}, {"lblLineBack", 19, 300, 1575 + 19 * 360, 6315},
        {"imgDiff", 2, 120, 1620 + 2 * 360, 150},
        {"Label6", 2, 3360, 1230, -1}, {"lblCurDay", -1, 6600, 1230, 1695},
        {"Label1", 0, -1, 1575, -1}, {"lblSaison", -1, -1, 1575 + 3 * 360, -1},
        {"cmdInfo", -1, -1, 2655 + 420, -1}, {"cmbLiga", 1, -1, 5355 + 480, -1},
        {"cmdStatistics", -1, -1, 7575 + 360, -1}, {"imgTeamLogo", -1, 120, 120, -1},
        {"picDays", -1, 0, 8780, -1}, {"picHideDay", -1, 0, 8780 + 255, -1},
    };
    for (const Place &p : places) {
        const QWidget *w = child<QWidget>(p.name, p.index);
        // Negative values become 0 only so that TwRect gets a valid rectangle; skipped fields are
        // never compared.
        const QRect r = TwRect(p.left < 0 ? 0 : p.left, p.top, p.width < 0 ? 0 : p.width, 255);
        if (p.left >= 0) {
            EXPECT_EQ(w->x(), r.x()) << p.name << p.index;
        }
        EXPECT_EQ(w->y(), r.y()) << p.name << p.index;
        if (p.width >= 0) {
            EXPECT_EQ(w->width(), r.width()) << p.name << p.index;
        }
    }
    // The cells of a row, where the controls of those names stood, in twips from the window's edge.
    struct Cell { TableLine::Cell cell; const char *name; int left, width; Qt::Alignment align; };
    const Cell cells[] = {
        {TableLine::Rank, "lblTRank", 300, 240, Qt::AlignRight},
        {TableLine::Team, "lblTeam", 1080, 2700, Qt::AlignLeft},
        {TableLine::Days, "lblTDays", 3240, 375, Qt::AlignRight},
        {TableLine::Won, "lblTWon", 3840, 240, Qt::AlignHCenter},
        {TableLine::Colon, "Label14", 5160, 45, Qt::AlignHCenter},
        {TableLine::GoalMinus, "lblTGoalMinus", 5205, 360, Qt::AlignLeft},
        {TableLine::Points, "lblTPoints", 6000, 495, Qt::AlignRight},
    };
    for (const Cell &c : cells) {
        // cellRect is relative to the line; moving it by row 0's position gives window coordinates
        // at top 1575.
        const QRect r = TableLine::cellRect(c.cell).translated(line(0)->pos());
        EXPECT_EQ(r, TwRect(c.left, 1575, c.width, 255)) << c.name;
        // Only the horizontal part of the alignment is compared.
        EXPECT_EQ(TableLine::alignment(c.cell) & Qt::AlignHorizontal_Mask, c.align) << c.name;
        EXPECT_STREQ(TableLine::cellName(c.cell), c.name);
    }
    // The colon cell is filled in every row, row 7 included.
    EXPECT_EQ(cell(TableLine::Colon, 7), QStringLiteral(":"));
    EXPECT_EQ(child("Label1", 1)->text(), QString::fromUtf8("Fußball"));
    EXPECT_EQ(child("Label1", 1)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(child("Label6", 7)->toolTip(), QStringLiteral("Tordifferenz"));
}

TEST(TableLine, NumbersLookAsTheLaidOutTextDoes)
{
    // A row draws its numbers from the font's digit glyphs; the picture must
    // be the one text layout gives, pixel for pixel, in every alignment.
    QWidget window;
    window.setFont(SansFont());
    auto *line = new TableLine(&window);
    // Wide enough to end at the right edge of the Points cell, so every cell is fully drawn, and
    // one 255-twip row high.
    line->resize(TableLine::cellRect(TableLine::Points).right() + 1, Tw(255));
    // One text per cell in Cell order, indexed by cell, so there must be at least CellCount
    // entries.
    const char *const texts[] = {"1", "Werder Bremen II", "38", "10", "7", "21", "54", ":", "33",
                                 "-12", "104"};
    for (int c = 0; c < TableLine::CellCount; ++c)
        line->setText(TableLine::Cell(c), QLatin1String(texts[c]));
    const QImage drawn = line->grab().toImage();

    // The same size, format and pixel ratio as the grab, so the QImage comparison only differs if
    // the pixels do.
    QImage expected(drawn.size(), drawn.format());
    expected.setDevicePixelRatio(drawn.devicePixelRatio());
    // Background and pen come from the line's own palette, as the row draws them.
    expected.fill(line->palette().color(QPalette::Window));
    QPainter painter(&expected);
    painter.setFont(line->font());
    painter.setPen(line->palette().color(QPalette::WindowText));
    for (int c = 0; c < TableLine::CellCount; ++c)
        painter.drawText(TableLine::cellRect(TableLine::Cell(c)), TableLine::alignment(TableLine::Cell(c)),
                         QLatin1String(texts[c]));
    painter.end();
    EXPECT_EQ(drawn, expected);
}

TEST_F(MainWindow, OpenDayListsAreMadeAtFirstOpeningWideEnoughAndInTheListsFont)
{
    open(4);
    for (int i : {0, 1}) {
        auto *list = child<QComboBox>("cmbDays", i);
        // Nothing of the open list exists before it is opened.
        EXPECT_EQ(list->findChild<QAbstractItemView *>(), nullptr) << i;
        // Enabled so that showPopup really opens the list.
        list->setEnabled(true);
        list->showPopup();
        // The open list is at least 3300 twips wide, however narrow the closed box is.
        EXPECT_GE(list->view()->width(), Tw(3300)) << i;
        EXPECT_EQ(list->view()->font(), list->font()) << i;
        list->hidePopup();
        // A font set once the list exists reaches it too.
        QFont bigger = list->font();
        // Changed after the view exists, to show a later font still reaches it.
        bigger.setPointSize(bigger.pointSize() + 3);
        list->setFont(bigger);
        EXPECT_EQ(list->view()->font(), bigger) << i;
    }
}

TEST_F(MainWindow, ShowsTheRowsAndFixturesOfEachLeague)
{
    open();
    // The closed panel makes its fixture frame only when asked; it then shows
    // the day drawn meanwhile.
    EXPECT_FALSE(dayPanel().HasFixtureFrame());
    // League 2 has 20 clubs, league 4 has 19, the rest 18. Fixtures are clubs / 2 rounded down, so
    // 19 clubs give 9 matches and one club without a match.
    const struct { qint16 league; int rows; int fixtures; } cases[] = {
        {0, 18, 9}, {1, 18, 9}, {2, 20, 10}, {3, 18, 9}, {4, 19, 9}, {5, 18, 9}};
    for (const auto &c : cases) {
        window->ShowLeague(c.league);
        // The closed panel builds its fixture frame only when asked, so it is made again after
        // each league change.
        makeFixtureFrame();
        EXPECT_EQ(visibleCount("lblLineBack", 20), c.rows) << c.league;
        for (int r = 0; r < c.rows; ++r)
            EXPECT_FALSE(cell(TableLine::Team, r).isEmpty()) << c.league << "/" << r;
        EXPECT_EQ(visibleCount("imgDiff", 20), c.rows) << c.league;
        // Two result boxes per fixture, one for each side.
        EXPECT_EQ(visibleCount("txtResults", 20), 2 * c.fixtures) << c.league;
        EXPECT_EQ(visibleCount("Label4", 10), c.fixtures) << c.league;
        // Regionalliga West's 19th club sits every day out, named on the free line.
        const QString list = child<QTextEdit>("txtDays")->toPlainText();
        EXPECT_EQ(list.split(QLatin1Char('\n')).size(), c.fixtures + (c.league == 4 ? 1 : 0)) << c.league;
        EXPECT_EQ(list.contains(QStringLiteral("spielfrei: ")), c.league == 4) << c.league;
        // A league's pictures are made when it is first shown; blank ones stand in free rows.
        int pictures = 0;
        // imgTeam indexes run over 6 leagues × 20 slots, so index / 20 is the league: league 4
        // slot 5 is 85.
        for (int i = 0; i < 120; ++i)
            if (const auto *img = window->findChild<QWidget *>(IndexedName("imgTeam", i)); img && shown(img)) {
                EXPECT_EQ(i / 20, c.league);
                ++pictures;
            }
        EXPECT_EQ(pictures, 20) << c.league;
    }
}

TEST_F(MainWindow, ListsTheFixturesOfTheShownDayWithWeekdaysAndResults)
{
    // Arguments, as the expected lines show: league, day, match, home slot, away slot, home goals,
    // away goals, kick-off text. Goals of -1 mean not played.
    test::SetMatch(season->Grid, 4, 3, 0, 0, 1, 2, 1, "13.08.11 15:30");
    test::SetMatch(season->Grid, 4, 3, 1, 2, 3, -1, -1, "14.08.11 14:00");
    test::SetMatch(season->Grid, 4, 3, 2, 4, 5, 1, 1, "kein Datum");
    open();
    showDay(4, 3);
    makeFixtureFrame();
    const QStringList lines = child<QTextEdit>("txtDays")->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 10);
    // The tenth line names the one club of the 19 that has no match.
    ASSERT_TRUE(lines[9].startsWith(QStringLiteral("spielfrei: ")));
    // "spielfrei: " is 11 characters, so the rest of the line is the club's name.
    const QString idle = lines[9].mid(11);
    // The named club must be a real slot of league 4.
    EXPECT_GE(TeamSlotOf(4, toCp1252(idle)), 0);
    for (int m = 0; m < 9; ++m)
        EXPECT_FALSE(lines[m].contains(idle)) << m;
    EXPECT_EQ(lines[0], QStringLiteral("Sa  13.08.11 15:30\t  TuS Koblenz  -  Eintracht Trier"));
    EXPECT_EQ(lines[1], QStringLiteral("So  14.08.11 14:00\t  Sportfreunde Lotte  -  1. FC Kaiserslautern II"));
    EXPECT_TRUE(lines[2].endsWith(QString::fromUtf8("Bor. Mönchengladbach II  -  Borussia Dortmund II")));
    // Home and away goals of the first three matches; an unplayed match shows two empty boxes.
    const char *const expected[] = {"2", "1", "", "", "1", "1"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(child<QLineEdit>("txtResults", i)->text(), QLatin1String(expected[i])) << i;
    EXPECT_EQ(child("lblCurDay")->text(), QStringLiteral("<-  3. Spieltag  "));
}

TEST_F(MainWindow, ADayChosenInOneListIsChosenInTheOtherAndDrawnOnce)
{
    open();
    // TableShown carries the league as argument 0 and the day as argument 1.
    QSignalSpy drawn(window.get(), &frmMain::TableShown);
    for (int list : {1, 0}) {
        drawn.clear();
        // List entry day - 1 is that day.
        const qint16 day = list == 1 ? 7 : 12;
        child<QComboBox>("cmbDays", list)->setCurrentIndex(day - 1);
        ASSERT_EQ(drawn.size(), 1) << "list " << list;
        EXPECT_EQ(drawn[0][1].toInt(), day);
        EXPECT_EQ(child<QComboBox>("cmbDays", 1 - list)->currentIndex(), day - 1);
        EXPECT_EQ(child("lblCurDay")->text(), QStringLiteral("<-  %1. Spieltag  ").arg(day));
    }
    // The current table again.
    drawn.clear();
    QTest::mouseClick(child<QWidget>("cmdShowCurTable"), Qt::LeftButton);
    ASSERT_EQ(drawn.size(), 1);
    // The current table goes back to day 38.
    EXPECT_EQ(drawn[0][1].toInt(), 38);
}

TEST_F(MainWindow, MatchDayListsEndBeforeTheFirstDayWithoutKickOff)
{
    *season = SeasonState();
    // The reset season has no colours, so they are set again before the window reads them.
    InitPositionColours(season->Colours);
    // Only days 1 to 5 get kick-offs, so both lists end at day 5.
    for (int day = 1; day <= 5; ++day) {
        test::SetMatch(season->Grid, 2, day, 0, 0, 1, 1, 0, "06.08.11 14:00");
        test::SetMatch(season->Grid, 2, day, 9, 2, 3, 1, 0, "07.08.11 19:30");
    }
    open(2);
    const auto *full = child<QComboBox>("cmbDays", 0), *brief = child<QComboBox>("cmbDays", 1);
    ASSERT_EQ(full->count(), 5);
    ASSERT_EQ(brief->count(), 5);
    // The full entry spans the kick-off dates of the day's matches: 06.08.11 from match 0 to
    // 07.08.11 from match 9.
    EXPECT_EQ(full->itemText(4), QStringLiteral("5. Spieltag (06.08.11 bis 07.08.11)"));
    EXPECT_EQ(brief->itemText(4), QStringLiteral("5. Spieltag"));

    const QString before = child("lblCurDay")->text();
    QSignalSpy drawn(window.get(), &frmMain::TableShown);
    // Day 6 has no kick-off: nothing is drawn and the day label stays as it was.
    showDay(2, 6);
    EXPECT_EQ(drawn.size(), 0);
    EXPECT_EQ(child("lblCurDay")->text(), before);
}

TEST_F(MainWindow, TrendArrowsCompareWithTheDayBefore)
{
    open(2);
    // The pictures for up, unchanged and down. A row's arrow must share the cache key, so it is
    // that very pixmap.
    const QPixmap arrows[] = {child("Image4", 0)->pixmap(), child("Image4", 1)->pixmap(),
                              child("Image4", 2)->pixmap()};
    for (qint16 day : {qint16(1), qint16(10), qint16(25)}) {
        showDay(2, day);
        const LeagueTable now = ComputeTableAt(season->Grid, day, 2, clock);
        // qMax keeps day 1 compared with itself.
        const LeagueTable before = ComputeTableAt(season->Grid, qint16(qMax(1, day - 1)), 2, clock);
        int ups = 0, downs = 0;
        for (int r = 0; r < 20; ++r) {
            // The slot at rank r + 1 today, compared with that slot's rank the day before.
            const int s = now.slotAtRank(2, r + 1);
            const int was = before.row(2, s)->Rank, is = now.row(2, s)->Rank;
            // Day 1 or an equal rank gives unchanged (1); a smaller rank number means up (0),
            // otherwise down (2). Example: rank 5 yesterday and 3 today gives 0.
            const int kind = day == 1 || was == is ? 1 : is < was ? 0 : 2;
            ups += kind == 0;
            downs += kind == 2;
            EXPECT_EQ(child("imgDiff", r)->pixmap().cacheKey(), arrows[kind].cacheKey())
                << "day " << day << " row " << r;
            EXPECT_EQ(cell(TableLine::Team, r), fromCp1252(now.row(2, s)->Team));
        }
        if (day > 1) {
            // Without moves both ways the loop would only have checked unchanged arrows.
            EXPECT_TRUE(ups > 0 && downs > 0) << "the fixture should move clubs on day " << day;
        }
    }
}

TEST_F(MainWindow, BeforeTheSeasonShowsDayOneWithEveryArrowUnchanged)
{
    *season = SeasonState();
    InitPositionColours(season->Colours);
    test::FillRoundRobin(season->Grid, 4, 0); // nothing played, first match 5 Aug 2011
    // Before the first kick-off, so day 1 is the shown day.
    clock.set(QDateTime(QDate(2011, 7, 1), QTime(12, 0)));
    open(4);
    EXPECT_EQ(child("lblCurDay")->text(), QStringLiteral("<-  1. Spieltag  "));
    EXPECT_EQ(child<QComboBox>("cmbDays", 0)->currentIndex(), 0);
    // Every row must show this unchanged arrow.
    const qint64 unchanged = child("Image4", 1)->pixmap().cacheKey();
    for (int r = 0; r < 19; ++r)
        EXPECT_EQ(child("imgDiff", r)->pixmap().cacheKey(), unchanged) << r;
}

TEST_F(MainWindow, DeductionMarkerStandsInTheClubsRowAndCounts)
{
    // Only slot 5's positive deduction may show a marker; 0 and -3 show none.
    season->MainTable.row(2, 5)->Deduction = 2;
    season->MainTable.row(2, 6)->Deduction = 0;
    season->MainTable.row(2, 7)->Deduction = -3;
    open(2);
    for (qint16 day : {qint16(4), qint16(38)}) {
        showDay(2, day);
        EXPECT_EQ(visibleCount("lblMinusPoints", 20), 1);
        const QLabel *mark = child("lblMinusPoints", 5);
        ASSERT_TRUE(shown(mark));
        EXPECT_EQ(mark->toolTip(), QStringLiteral("2 Punkte Abzug"));
        EXPECT_EQ(mark->text(), QStringLiteral("*"));

        // The marker stands beside the club's own picture, in the club's row,
        // and the shown points are the club's points less the deduction.
        const QWidget *picture = child<QWidget>("imgTeam", 2 * 20 + 5);
        EXPECT_EQ(mark->y(), picture->y());
        // Pictures start 1545 twips from the top and step 360, so a top of 2985 is row (2985 -
        // 1545) / 360 = 4.
        const int row = (TopTw(picture) - 1545) / 360;
        // value() gives an empty name if the list is shorter, and that fails the comparison.
        const Text team = DefaultTeamList(2).value(5);
        EXPECT_EQ(cell(TableLine::Team, row), fromCp1252(team));
        const LeagueTable plain = ComputeTableAt(season->Grid, day, 2, clock);
        // The shown points are the plain table's points less the 2-point deduction.
        EXPECT_EQ(cell(TableLine::Points, row), QString::number(plain.row(2, 5)->Points - 2));
    }
}

TEST_F(MainWindow, RealDeductionFromTheStoreShowsItsMarkerAndCounts)
{
    const QString file = QStringLiteral(KTF_SEASON_DATA_DIR "/league3.txt");
    if (!QFile::exists(file))
        GTEST_SKIP() << "no season data at " << KTF_SEASON_DATA_DIR;
    // The stored copy of Regionalliga Nord and its deduction line, loaded as at start.
    ASSERT_TRUE(test::LoadSeasonText(season->Grid, 3, file));
    // The record is stored scrambled, as the store keeps it. The deduction line gives slot 11, 6
    // points, then a link.
    ASSERT_TRUE(settings.WriteSettings(
        {{SecData, SeasonStore::StoredDataKey(3), ScrambleText(StoredRecordText(season->Grid, 3))},
         {SecData, DeductionsKey(3), "11|6|http://ktf-projekt.example/abzug/rl-nord.html"}}));
    *season = SeasonState();
    InitPositionColours(season->Colours);
    SilentStatus status;
    SilentUi ui;
    UnreachableSource offline;
    // The source is unreachable, so the load has to come from the stored settings.
    SeasonStore store(*season, settings, offline, ui, clock);
    ASSERT_TRUE(store.LoadStoredSeasonData(status, 3));

    open(3);
    showDay(3, 34);
    EXPECT_EQ(visibleCount("lblMinusPoints", 20), 1);
    const QLabel *mark = child("lblMinusPoints", 11);
    ASSERT_TRUE(shown(mark));
    EXPECT_EQ(mark->toolTip(), QStringLiteral("6 Punkte Abzug"));
    // Slot 11 of league 3 is picture 3 * 20 + 11 = 71.
    EXPECT_EQ(mark->y(), child<QWidget>("imgTeam", 3 * 20 + 11)->y());
    // 13th with 37 points, as published.
    EXPECT_EQ(cell(TableLine::Team, 12), QStringLiteral("SV Wilhelmshaven"));
    EXPECT_EQ(cell(TableLine::Points, 12), QStringLiteral("37"));
    EXPECT_EQ(cell(TableLine::Team, 13), QStringLiteral("Hertha BSC II"));
}

TEST_F(MainWindow, TheFeaturedClubIsBlueOnlyInRegionalligaWest)
{
    open(4);
    // Only league 4 may colour the club blue; leagues 0 and 2 are checked against that.
    for (qint16 league : {qint16(4), qint16(0), qint16(2)}) {
        window->ShowLeague(league);
        for (qint16 day : {qint16(1), qint16(15), qint16(30)}) {
            showDay(league, day);
            int featured = 0;
            for (int r = 0; r < 20; ++r) {
                const QPalette colours = line(r)->palette();
                const bool blue = colours.color(QPalette::Window) == kFeatured;
                const bool isClub = cell(TableLine::Team, r) == QStringLiteral("Diduvuvuvud EZ");
                EXPECT_EQ(blue, isClub && league == 4) << league << "/" << day << "/" << r;
                if (blue) {
                    ++featured;
                    EXPECT_EQ(colours.color(QPalette::WindowText), QColor(255, 255, 255));
                } else if (shown(line(r))) {
                    EXPECT_EQ(colours.color(QPalette::WindowText), QColor(0, 0, 0));
                }
            }
            EXPECT_EQ(featured, league == 4 ? 1 : 0);
        }
    }
}

TEST_F(MainWindow, ChoosingALeagueShowsItAndRemembersIt)
{
    open(4);
    QSignalSpy drawn(window.get(), &frmMain::TableShown);
    bool changed = true;
    // Choosing the league already shown reports no change.
    window->SelectLeague(4, changed);
    EXPECT_FALSE(changed);
    child<QComboBox>("cmbLiga", 1)->setCurrentIndex(4); // already shown
    EXPECT_EQ(drawn.size(), 0);
    // The stored league is still "none": choosing the shown league stores nothing.
    EXPECT_EQ(liga(), QStringLiteral("none"));

    child<QComboBox>("cmbLiga", 1)->setCurrentIndex(2);
    // The choice reaches the season and the other league list.
    EXPECT_EQ(season->CurrentLeague, 2);
    EXPECT_EQ(child<QComboBox>("cmbLiga", 0)->currentIndex(), 2);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0][0].toInt(), 2);
    EXPECT_EQ(liga(), QStringLiteral("2"));
    // Entry 37 is day 38 of 38, the last one.
    EXPECT_EQ(child<QComboBox>("cmbDays", 1)->currentIndex(), 37);
    EXPECT_EQ(child<QComboBox>("cmbDays", 1)->count(), 38);
}

// Regionalliga Süd without a single match day, chosen after a league with
// data: its clubs with every figure 0, no fixtures, no day, and a status
// text that says why; nothing of the league shown before.
TEST_F(MainWindow, ALeagueWithoutMatchDaysShowsItsZeroTableAndNothingElse)
{
    // Every match of league 5 is emptied, on every day and in every slot.
    for (int d = 0; d < kMatchDays; ++d)
        for (int s = 0; s < kMatchSlots; ++s)
            *season->Grid.at(s, 5, d) = MatchRecord();
    open(4);
    makeFixtureFrame();
    // League 4's names, kept to show that none of them remains after the switch.
    QStringList before;
    for (int r = 0; r < kTeamSlots; ++r)
        before << cell(TableLine::Team, r);

    child<QComboBox>("cmbLiga", 1)->setCurrentIndex(5);
    EXPECT_EQ(season->CurrentLeague, 5);
    const QList<Text> clubs = DefaultTeamList(5);
    int rows = 0;
    for (int r = 0; r < kTeamSlots; ++r) {
        // Rows beyond the league's clubs are hidden and skipped.
        if (!shown(line(r)))
            continue;
        ++rows;
        EXPECT_EQ(cell(TableLine::Team, r), fromCp1252(clubs.value(r))) << r;
        EXPECT_FALSE(before.contains(cell(TableLine::Team, r))) << r;
        for (TableLine::Cell c : {TableLine::Days, TableLine::Won, TableLine::Drawn, TableLine::Lost,
                                  TableLine::GoalPlus, TableLine::GoalMinus, TableLine::GoalDiff,
                                  TableLine::Points})
            EXPECT_EQ(cell(c, r), QStringLiteral("0")) << r << "/" << c;
    }
    EXPECT_EQ(rows, 18);
    EXPECT_TRUE(child("lblCurDay")->text().isEmpty());
    EXPECT_TRUE(child<QTextEdit>("txtDays")->toPlainText().isEmpty());
    EXPECT_EQ(visibleCount("txtResults", 20), 0);
    EXPECT_EQ(child<QComboBox>("cmbDays", 0)->count(), 0);
    // The status bar names the league without data.
    EXPECT_EQ(window->StatusBar().Text(), QStringLiteral("Keine Daten für Regionalliga Süd vorhanden"));

    // Back to a league with data: everything is its own again.
    child<QComboBox>("cmbLiga", 1)->setCurrentIndex(4);
    EXPECT_EQ(cell(TableLine::Team, 0), before[0]);
    EXPECT_FALSE(child("lblCurDay")->text().isEmpty());
    EXPECT_EQ(window->StatusBar().Text(), QStringLiteral("Fertig"));
}

// Texts that are wider than their controls are set smaller or cut with an
// ellipsis, the whole text then in the tool tip; none is clipped.
TEST_F(MainWindow, TextsFitTheirControls)
{
    open(4);
    // A line fits if its advance in the control's own font is no wider than the given width.
    const auto fitsWidth = [](const QWidget *w, const QString &line, int width) {
        return QFontMetrics(w->font()).horizontalAdvance(line) <= width;
    };
    QLabel *wait = child("lblWait");
    // Each line of the two-line label must fit on its own.
    for (const QString &lineText : wait->text().split(QLatin1Char('\n')))
        EXPECT_TRUE(fitsWidth(wait, lineText, wait->contentsRect().width())) << qPrintable(lineText);
    EXPECT_EQ(wait->text(), QStringLiteral("Tabelle wird aktualisiert\nBitte warten..."));

    QLabel *news = child("lblNewsLine");
    // "Neuigkeiten " repeated 12 times, far wider than the news label.
    const QString longNews = QStringLiteral("+++ ") + QString(QStringLiteral("Neuigkeiten ")).repeated(12);
    window->SetNewsLine(longNews.toLatin1());
    // U+2026 is the ellipsis that ends the shortened text.
    EXPECT_TRUE(news->text().endsWith(QChar(0x2026))) << qPrintable(news->text());
    EXPECT_TRUE(fitsWidth(news, news->text(), news->contentsRect().width()));
    EXPECT_EQ(news->toolTip(), longNews);
    window->SetNewsLine("Kurz");
    EXPECT_EQ(news->text(), QStringLiteral("Kurz"));
    // A text that fits gets no tool tip.
    EXPECT_TRUE(news->toolTip().isEmpty());

    // The panel's day list: the chosen item's dates do not fit; once drawn,
    // the whole item is the list's tool tip.
    auto *days = child<QComboBox>("cmbDays", 0);
    // The tool tip is set when the box is drawn, so grab() draws it first.
    days->grab();
    EXPECT_EQ(days->toolTip(), days->currentText());
    EXPECT_TRUE(days->currentText().contains(QStringLiteral(" bis ")));

    // The deduction marker takes its row's text colour: white on the featured club's row.
    const QList<Text> clubs = DefaultTeamList(4);
    // The featured club's index in the default list is its slot.
    const int featured = int(std::find_if(clubs.begin(), clubs.end(),
                                          [](const Text &t) { return TableView::IsFeatured(4, t); }) -
                             clubs.begin());
    // Deduction text "slot|1|x": one point off the featured club.
    ApplyDeductions(season->MainTable, 4, QByteArray::number(featured) + "|1|x");
    qint16 day = 38;
    window->ShowTable(4, day);
    QLabel *mark = child("lblMinusPoints", featured);
    ASSERT_TRUE(shown(mark));
    EXPECT_EQ(mark->palette().color(QPalette::WindowText), QColor(255, 255, 255));
}

TEST_F(MainWindow, MouseOverARowMovesTheRowFrame)
{
    open(4);
    const QWidget *frame = child<QWidget>("Shape1");
    // The frame starts 15 twips above row 0's 1575.
    EXPECT_EQ(TopTw(frame), 1560);
    QTest::mouseMove(line(5), TableLine::cellRect(TableLine::Team).topLeft() + QPoint(5, 5));
    // Row 5 puts the frame at 1560 + 5 * 360 = 3360 twips.
    EXPECT_EQ(frame->y(), Tw(1560 + 5 * 360));
    // The ":" between the goals marks nothing; the goals beside it do.
    QTest::mouseMove(line(8), TableLine::cellRect(TableLine::Colon).center());
    // Over the colon the frame stays on row 5.
    EXPECT_EQ(frame->y(), Tw(1560 + 5 * 360));
    QTest::mouseMove(line(8), TableLine::cellRect(TableLine::GoalMinus).center());
    EXPECT_EQ(frame->y(), Tw(1560 + 8 * 360));
    // A row's arrow picture also moves the frame to that row.
    QTest::mouseMove(child<QWidget>("imgDiff", 11), QPoint(2, 2));
    EXPECT_EQ(frame->y(), Tw(1560 + 11 * 360));
    // HighlightRow moves the frame without the mouse.
    window->HighlightRow(0);
    EXPECT_EQ(frame->y(), Tw(1560));
}
