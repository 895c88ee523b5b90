// The match-day panel's slide and the window's keys: the step rule, the
// end positions, the controls that switch at either end, Escape and Enter.
#include "tests/ui/main_window_fixture.h"
#include "ui/common/control_helpers.h"
#include "ui/common/twips.h"
#include "ui/main/DayMenuSlider.h"
#include "ui/main/DayPanel.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace ktf;

namespace {

struct DayMenu : test::MainWindowFixture {
    // Opens the main window through the fixture and makes it the active window, which the focus
    // and key checks below need.
    DayMenu()
    {
        open(4);
        QApplication::setActiveWindow(window.get());
    }
    const DayMenuSlider &slider() const { return window->Slider(); }
    // Runs the timer's ticks until the panel rests; the number of ticks.
    int slide()
    {
        // Drives the slide by hand instead of waiting for the timer. The 1000-tick bound stops the
        // loop should the panel never rest, and Tick needs the const_cast because Slider() hands
        // out a const reference.
        int ticks = 0;
        while (slider().IsMoving() && ticks < 1000) {
            const_cast<DayMenuSlider &>(slider()).Tick();
            ++ticks;
        }
        return ticks;
    }
    QWidget *panel() const { return child<QWidget>("picDays"); }
};

TEST_F(DayMenu, OpensIn38TicksAndClosesIn36AtExactEnds)
{
    // Opening moves the top from 8780 towards 5695 twips, at first in full steps of 137; after 13
    // ticks that is 8780 - 1781 = 6999.
    window->ToggleDayMenu();
    int ticks = 0;
    while (slider().IsMoving()) {
        const_cast<DayMenuSlider &>(slider()).Tick();
        ++ticks;
        if (ticks == 13) {
            EXPECT_DOUBLE_EQ(slider().TopTwips(), 8780 - 13 * 137); // full steps down to 6999
        }
        // Guards against a slide that never ends.
        ASSERT_LT(ticks, 100);
    }
    EXPECT_EQ(ticks, 38);
    // The last step lands exactly on 5695 and resets the step counter to 0; closing needs two
    // ticks fewer and ends exactly on 8780.
    EXPECT_EQ(slider().TopTwips(), 5695);
    EXPECT_EQ(panel()->y(), Tw(5695));
    EXPECT_EQ(slider().DayMenuStep(), 0);
    EXPECT_TRUE(slider().IsOpen());

    window->ToggleDayMenu();
    EXPECT_EQ(slide(), 36);
    EXPECT_EQ(slider().TopTwips(), 8780);
    EXPECT_EQ(panel()->y(), Tw(8780));
    EXPECT_EQ(slider().DayMenuStep(), 0);
    EXPECT_FALSE(slider().IsOpen());
}

TEST_F(DayMenu, StepRuleSlowsDownOnlyPastItsThreshold)
{
    struct Case { double top; int step; bool opening; double expected; };
    // The slowed step is 137 - 195·sin(step°). For step 14, sin 14° ≈ 0.242, so the panel moves
    // about 89.8 twips instead of 137.
    const double slowed14 = 137 - 195 * std::sin(14 * M_PI / 180);
    // Closing takes the full step at 7479 and the slowed one at 7480, both at step 14; the two
    // opening cases differ in both top and step.
    const Case cases[] = {
        {8780, 1, true, 8643},           {7081, 13, true, 7081 - 137},
        {7080, 14, true, 7080 - slowed14}, {7479, 14, false, 7479 + 137},
        {7480, 14, false, 7480 + slowed14},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(DayMenuSlider::NextTop(c.top, c.step, c.opening), c.expected)
            << c.top << " step " << c.step;
}

TEST_F(DayMenu, ControlsSwitchAtBothEnds)
{
    struct Control { const char *name; int index; bool enabledOpen; };
    // Index -1 names a control without an index. enabledOpen says in which state the control is
    // enabled, so the two cmbDays and cmbLiga lists trade places between the states.
    const Control controls[] = {
        {"fraDays", -1, true},        {"cmbDays", 0, true},          {"cmbLiga", 0, true},
        {"cmbDays", 1, false},        {"cmbLiga", 1, false},         {"cmdDownloadDays", 0, false},
        {"cmdDownloadDays", 1, true}, {"cmdUpdateTable", -1, true},  {"cmdShowCurTable", -1, false},
        {"cmdPrintTable", -1, false}, {"cmdStatistics", -1, false},  {"cmdPrintDay", -1, true},
        {"cmdPrintTableDay", -1, true},
    };
    const char *const tabStops[] = {"cmdInfo", "cmdPreferences", "cmdUpdateProgram"};
    // When open, the three window commands leave the tab order, the default button moves to
    // cmdUpdateTable, the strip label and the first imgOpenDay hide, and focus goes to the first
    // goal box.
    auto check = [&](bool open) {
        for (const Control &c : controls)
            EXPECT_EQ(child<QWidget>(c.name, c.index)->isEnabled(), c.enabledOpen == open)
                << c.name << c.index << (open ? " open" : " closed");
        for (const char *name : tabStops)
            EXPECT_EQ(child<QWidget>(name)->focusPolicy() == Qt::StrongFocus, !open) << name;
        EXPECT_EQ(child<QPushButton>("cmdUpdateTable")->isDefault(), open);
        EXPECT_EQ(child<QPushButton>("cmdShowCurTable")->isDefault(), !open);
        EXPECT_EQ(shown(child("lblDayMenu")), !open);
        EXPECT_EQ(shown(child("imgOpenDay", 0)), !open);
        EXPECT_EQ(shown(child("imgOpenDay", 1)), open);
        EXPECT_EQ(QApplication::focusWidget(),
                  open ? child<QWidget>("txtResults", 0) : child<QWidget>("cmdShowCurTable"));
    };
    // The program starts closed, without the fixture frame below the strip;
    // the panel makes it as it opens.
    EXPECT_FALSE(dayPanel().HasFixtureFrame());
    window->ToggleDayMenu();
    slide();
    check(true);
    window->ToggleDayMenu();
    slide();
    check(false);
}

TEST_F(DayMenu, OpeningHidesTheOpenLabelAtOnceAndKeepsItsDirection)
{
    // Escape on the window starts the opening slide.
    QTest::keyClick(child<QWidget>("cmdShowCurTable"), Qt::Key_Escape);
    ASSERT_TRUE(slider().IsMoving());
    // One tick is enough to hide the label and the first imgOpenDay.
    const_cast<DayMenuSlider &>(slider()).Tick();
    EXPECT_FALSE(shown(child("lblDayMenu")));
    EXPECT_FALSE(shown(child("imgOpenDay", 0)));
    // A second Escape halfway does not turn the panel back.
    QTest::keyClick(child<QWidget>("cmdShowCurTable"), Qt::Key_Escape);
    slide();
    EXPECT_TRUE(slider().IsOpen());
    EXPECT_EQ(slider().TopTwips(), 5695);
    // Escape in a goal box closes it again.
    QTest::keyClick(child<QWidget>("txtResults", 0), Qt::Key_Escape);
    // A close started from a goal box takes the same 36 ticks as one started by the toggle.
    EXPECT_EQ(slide(), 36);
    EXPECT_FALSE(slider().IsOpen());
}

TEST_F(DayMenu, ClicksOnTheStripToggleAndTheMouseLightsTheLabel)
{
    // A click on the strip label opens the panel, and a click on Label20 closes it.
    QTest::mouseClick(child<QWidget>("lblDayMenu"), Qt::LeftButton);
    EXPECT_TRUE(slider().IsMoving());
    slide();
    QTest::mouseClick(child<QWidget>("Label20"), Qt::LeftButton);
    slide();
    EXPECT_FALSE(slider().IsOpen());

    QLabel *label = child("lblDayMenu");
    QTest::mouseMove(label, QPoint(4, 4));
    // Hovering the label or the first imgOpenDay lights the label in red; any other point, such as
    // picHideDay or a background band, puts back the grey.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 128, 128));
    QTest::mouseMove(child<QWidget>("picHideDay"), QPoint(4, 1)); // the status bar covers the rest
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(224, 224, 224));
    QTest::mouseMove(child<QWidget>("imgOpenDay", 0), QPoint(2, 2));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 128, 128));
    QTest::mouseMove(window.get(), QPoint(2, 2)); // over a background band
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(224, 224, 224));

    QTest::mouseClick(child<QWidget>("imgOpenDay", 0), Qt::LeftButton);
    EXPECT_TRUE(slider().IsMoving());
}

TEST_F(DayMenu, TheFixtureFrameKeepsItsPlaceInTheTabOrder)
{
    // The frame is made as the panel opens, after everything else; Tab still
    // goes from the window's commands over the strip's "Schließen" through the
    // fixtures to the panel's lists.
    window->ToggleDayMenu();
    slide();
    QStringList expected{QStringLiteral("cmdStatistics"), QStringLiteral("Label20"), QStringLiteral("txtDays")};
    // Twenty goal boxes follow txtDays, named by IndexedName.
    for (int i = 0; i < 20; ++i)
        expected << IndexedName("txtResults", i);
    expected << QStringLiteral("cmbLiga_0");
    QStringList order;
    QWidget *w = child<QWidget>("cmdStatistics");
    // Walks the focus chain from cmdStatistics, keeping only widgets that Tab stops at. The
    // 1000-step cap ends the walk if the chain loops without enough of them.
    for (int steps = 0; order.size() < expected.size() && steps < 1000; ++steps, w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
    EXPECT_EQ(order, expected);
}

TEST_F(DayMenu, EnterGoesToTheDefaultButtonOfEitherState)
{
    // Closed: Enter in the match-day list shows the current table again.
    auto *days = child<QComboBox>("cmbDays", 1);
    // Enter in the closed panel's list triggers cmdShowCurTable, which sets the list back to index
    // 37.
    days->setCurrentIndex(4);
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(days->currentIndex(), 37);

    // Open: Enter anywhere applies the boxes.
    window->ToggleDayMenu();
    slide();
    auto *home = child<QLineEdit>("txtResults", 0);
    // An emptied home box, applied by Enter from txtDays, leaves the match at grid position (0, 4,
    // 37) unplayed.
    home->setText(QString());
    child<QWidget>("txtDays")->setFocus();
    QTest::keyClick(child<QWidget>("txtDays"), Qt::Key_Enter);
    EXPECT_FALSE(season->Grid.get(0, 4, 37).Played);
}

TEST_F(DayMenu, PrintButtonsAskForThePanelsDayWithTheirParts)
{
    QSignalSpy asked(window.get(), &frmMain::PrintRequested);
    // Index 6 shows day 7 in both lists. Each request carries day 7, the value 4 and which parts
    // to print, in the order table only, day only, both.
    child<QComboBox>("cmbDays", 1)->setCurrentIndex(6); // both lists show day 7
    child<QPushButton>("cmdPrintTable")->click();
    window->ToggleDayMenu();
    slide();
    child<QPushButton>("cmdPrintDay")->click();
    child<QPushButton>("cmdPrintTableDay")->click();
    struct Asked { bool table, matchDay; };
    const Asked expected[] = {{true, false}, {false, true}, {true, true}};
    ASSERT_EQ(asked.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(asked[i][0].value<qint16>(), 7);
        EXPECT_EQ(asked[i][1].value<qint16>(), 4);
        EXPECT_EQ(asked[i][2].toBool(), expected[i].table);
        EXPECT_EQ(asked[i][3].toBool(), expected[i].matchDay);
    }
}

} // namespace
