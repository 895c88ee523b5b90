// What a screen reader finds in the main window, walked through Qt's
// accessibility tree offscreen: every control that takes the focus or acts
// has a name, the table rows read their cells, the goal boxes their match
// and side, the buttons their captions.
#include "main_window_fixture.h"
#include "core/cp1252.h"
#include "core/program_settings.h"
#include "core/ui_ports.h"
#include "ui/dialogs/frmHTML.h"
#include "ui/dialogs/frmInfo.h"
#include "ui/dialogs/frmOptions.h"
#include "ui/main/DayMenuSlider.h"
#include "ui/main/TableLineAccessible.h"
#include "ui/stats/frmStats.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ktf;

namespace {

// Calls `visit` for `root` and every interface below it.
void walk(QAccessibleInterface *root, const std::function<void(QAccessibleInterface &)> &visit)
{
    // Visits the root before its children, depth first; null children are skipped.
    visit(*root);
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface *child = root->child(i))
            walk(child, visit);
}

// The controls of `window` that take the focus, act or show a picture but
// have no name, joined by blanks.
std::string unnamedControls(QWidget *window)
{
    QStringList unnamed;
    walk(QAccessible::queryAccessibleInterface(window), [&](QAccessibleInterface &i) {
        const QAccessible::State state = i.state();
        const QAccessible::Role role = i.role();
        // A control counts if it is a button, combo box, editable text, row, check box or graphic,
        // or if it takes the focus.
        const bool acts = role == QAccessible::PushButton || role == QAccessible::ComboBox ||
                          role == QAccessible::EditableText || role == QAccessible::Row ||
                          role == QAccessible::CheckBox || role == QAccessible::Graphic ||
                          state.focusable;
        // Invisible interfaces are skipped. A name that is blank after trimming counts as missing.
        if (!state.invisible && acts && i.text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(QStringLiteral("%1 (role %2)")
                               .arg(i.object() ? i.object()->objectName() : QString())
                               .arg(int(role)));
    });
    // An empty string means every control has a name, so a failed comparison prints the offenders.
    return unnamed.join(u' ').toStdString();
}

QString nameOf(QObject *object)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(object);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<none>");
}

TEST(TableLineAccessible, ReadsTheRowsCells)
{
    struct Case {
        const char *rank, *team, *games, *points, *name;
    };
    // The expected names use "Spiel" and "Punkt" for 1 but the plural for 0 and 34.
    const Case cases[] = {
        {"3", "FC Schalke 04", "34", "64", "Platz 3, FC Schalke 04, 34 Spiele, 64 Punkte"},
        {"1", "Diduvuvuvud EZ", "1", "1", "Platz 1, Diduvuvuvud EZ, 1 Spiel, 1 Punkt"},
        {"18", "SV Musterstadt", "0", "0", "Platz 18, SV Musterstadt, 0 Spiele, 0 Punkte"},
    };
    for (const Case &c : cases) {
        // The line has no parent, so it is checked on its own.
        TableLine line(nullptr);
        line.setText(TableLine::Rank, QString::fromLatin1(c.rank));
        line.setText(TableLine::Team, QString::fromLatin1(c.team));
        line.setText(TableLine::Days, QString::fromLatin1(c.games));
        line.setText(TableLine::Points, QString::fromLatin1(c.points));
        // Every other cell is "2", so one fixed description string fits every case.
        for (TableLine::Cell cell : {TableLine::Won, TableLine::Drawn, TableLine::Lost,
                                     TableLine::GoalPlus, TableLine::GoalMinus, TableLine::GoalDiff})
            line.setText(cell, QStringLiteral("2"));
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(&line);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->role(), QAccessible::Row);
        EXPECT_EQ(row->text(QAccessible::Name), QString::fromLatin1(c.name));
        EXPECT_EQ(row->text(QAccessible::Description),
                  QStringLiteral("2 Siege, 2 Unentschieden, 2 Niederlagen, Tore 2:2, Tordifferenz 2"));
    }
}

struct AccessibilityTree : test::MainWindowFixture {};

TEST_F(AccessibilityTree, EveryControlOfTheMainWindowHasAName)
{
    open(3);
    // Opening the day menu puts the fixture frame and goal boxes into the tree. The loop ticks the
    // slider by hand until it stops, so the panel ends in place without waiting on timers.
    window->ToggleDayMenu(); // the panel's fixture frame and goal boxes
    while (window->Slider().IsMoving())
        const_cast<DayMenuSlider &>(window->Slider()).Tick();

    EXPECT_EQ(unnamedControls(window.get()), "");
    int rows = 0, buttons = 0;
    walk(QAccessible::queryAccessibleInterface(window.get()), [&](QAccessibleInterface &i) {
        if (i.state().invisible)
            return;
        // Each bool adds 0 or 1.
        rows += i.role() == QAccessible::Row;
        buttons += i.role() == QAccessible::PushButton;
    });
    // Each visible table line must give exactly one Row, counted by its lblLineBack among
    // kTeamSlots.
    EXPECT_EQ(rows, visibleCount("lblLineBack", kTeamSlots));
    EXPECT_GE(buttons, 13);

    // The row of rank 3 reads its cells.
    EXPECT_EQ(nameOf(line(2)), QStringLiteral("Platz 3, ") + cell(TableLine::Team, 2) +
                                   QStringLiteral(", ") + cell(TableLine::Days, 2) +
                                   QStringLiteral(" Spiele, ") + cell(TableLine::Points, 2) +
                                   QStringLiteral(" Punkte"));
    // The goal boxes of the second match name it and their side.
    const int day = window->findChild<QComboBox *>(QStringLiteral("cmbDays_0"))->currentIndex();
    const MatchRecord &match = season->Grid.get(1, 3, day);
    const QString fixture = QStringLiteral("Spiel 2, ") + fromCp1252(match.HomeTeam) +
                            QStringLiteral(" - ") + fromCp1252(match.AwayTeam) + QStringLiteral(", Tore ");
    EXPECT_EQ(nameOf(child<QLineEdit>("txtResults", 2)),
              fixture + fromCp1252(match.HomeTeam) + QStringLiteral(" (Heim)"));
    EXPECT_EQ(nameOf(child<QLineEdit>("txtResults", 3)),
              fixture + fromCp1252(match.AwayTeam) + QStringLiteral(" (Gast)"));
    // Buttons speak their captions.
    EXPECT_EQ(nameOf(child<QWidget>("cmdPrintTable")), QStringLiteral("Tabelle drucken..."));
    EXPECT_EQ(nameOf(child<QWidget>("cmdPrintTableDay")), QStringLiteral("Tabelle mit Spieltag drucken..."));
}

TEST_F(AccessibilityTree, EveryControlOfTheOtherWindowsHasAName)
{
    // The options, info, HTML and statistics windows are built on the same season and settings.
    // Each is shown before the walk, because unnamedControls skips invisible interfaces.
    open(3);
    SilentUi ui;
    ProgramSettings program;
    std::array<qint32, 6> versions{};
    frmOptions options(settings, program, versions, ui);
    frmInfo info("http://127.0.0.1:41112/ktf/");
    frmHTML html(*season, settings, clock, ui, -1);
    frmStats stats(*season, settings, clock);
    for (QWidget *w : {static_cast<QWidget *>(&options), static_cast<QWidget *>(&info),
                       static_cast<QWidget *>(&html), static_cast<QWidget *>(&stats)}) {
        w->show();
        EXPECT_EQ(unnamedControls(w), "") << qPrintable(w->objectName());
    }
}

} // namespace
