/*
 * Builds the printable and exportable sheets (title, columns, rows, notes) for a table view, the
 * cross table and a club page. Each sheet is computed fresh from the grid, and every title ends
 * with the league and match day. The cross sheet orders its clubs by the main table with its
 * deductions, so its order matches the main window. The club sheet adds notes for form and
 * head-to-head.
 */
#include "view_sheet.h"

#include "club_page.h"
#include "clock.h"
#include "cp1252.h"
#include "cross_table.h"
#include "table_engine.h"

namespace ktf {
namespace {

Text num(qint64 value) { return QByteArray::number(value); }

Text afterDay(int league, int day)
{
    // For example " - <league name> nach dem 12. Spieltag".
    return " - " + LeagueName(league, false) + " nach dem " + num(day) + ". Spieltag";
}

// Ranked like the main window's table after `day`: the clock only serves a
// day of -1, which never reaches it.
LeagueTable mainTableAt(const MatchGrid &grid, const LeagueTable &main, int league, int day)
{
    const FixedClock unused{QDate()};
    qint16 upto = static_cast<qint16>(day);
    return ComputeTableWithDeductions(grid, main, upto, league, unused);
}

Text resultText(const ClubMatchDay &d)
{
    // An unplayed match shows "-:-", whatever goals its record holds.
    return d.outcome == Outcome::None ? Text("-:-") : num(d.goalsFor) + ':' + num(d.goalsAgainst);
}

} // namespace

bool IsFeaturedClub(int league, const Text &team)
{
    // Flags rows for highlighting; only league 4 and team names containing this fixed text
    // qualify.
    return league == 4 && team.contains("Diduvuvuvud EZ");
}

ViewSheet TableViewSheet(const MatchGrid &grid, int league, int day, TableViewChoice choice)
{
    ViewSheet sheet;
    sheet.title = ViewTitle(choice) + afterDay(league, day);
    sheet.columns = {{"Platz"},         {"Mannschaft", SheetAlign::Left},
                     {"Sp", SheetAlign::Right, "Spiele"}, {"S", SheetAlign::Right, "Siege"},
                     {"U", SheetAlign::Right, "Unentschieden"}, {"N", SheetAlign::Right, "Niederlagen"},
                     {"Tore", SheetAlign::Centre}, {"Diff", SheetAlign::Right, "Tordifferenz"},
                     {"Pkt", SheetAlign::Right, "Punkte"}};
    const LeagueTable t = ComputeViewTable(grid, league, day, choice);
    // Walks the ranks so that rows come out in table order. Free slots (empty names) and missing
    // rows are left out.
    for (int rank = 1; rank <= kTeamSlots; ++rank) {
        const TableRow *r = t.row(league, t.slotAtRank(league, rank));
        if (!r || r->Team.isEmpty())
            continue;
        sheet.rows.append({{num(rank) + '.', r->Team, num(r->Games), num(r->Won), num(r->Drawn),
                            num(r->Lost), num(r->GoalsFor) + ':' + num(r->GoalsAgainst),
                            num(r->GoalDiff), num(r->Points)},
                           rank,
                           IsFeaturedClub(league, r->Team)});
    }
    return sheet;
}

ViewSheet CrossSheet(const MatchGrid &grid, const LeagueTable &main, int league, int day)
{
    ViewSheet sheet;
    sheet.title = "Kreuztabelle" + afterDay(league, day);
    // Ranked with the main table's deductions, so rows and columns follow the main window's order
    // rather than the plain view counts.
    const LeagueTable order = mainTableAt(grid, main, league, day);
    QList<int> slots;
    for (int rank = 1; rank <= kTeamSlots; ++rank) {
        const int s = order.slotAtRank(league, rank);
        // A rank that maps to no slot gives a negative number and is skipped, as are free slots.
        if (s >= 0 && !order.row(league, s)->Team.isEmpty())
            slots.append(s);
    }
    sheet.columns.append({"Heim \\ Gast", SheetAlign::Left});
    // Columns are numbered 1..n in rank order. The full team name goes in the third field, where
    // the other sheets put long titles.
    for (int k = 0; k < slots.size(); ++k)
        sheet.columns.append({num(k + 1), SheetAlign::Centre, order.row(league, slots[k])->Team});
    const CrossTable cross = ComputeCrossTable(grid, league, day);
    for (int k = 0; k < slots.size(); ++k) {
        const Text &team = order.row(league, slots[k])->Team;
        SheetRow row{{num(k + 1) + ". " + team}, k + 1, IsFeaturedClub(league, team)};
        // The diagonal, a club against itself, shows "-". Every other cell is the home club's
        // result against the column's club.
        for (int away : slots)
            row.cells.append(away == slots[k] ? Text("-") : CrossCellText(cross.at(slots[k], away)));
        sheet.rows.append(row);
    }
    return sheet;
}

ViewSheet ClubSheet(const MatchGrid &grid, const LeagueTable &main, int league, int slot, int day,
                    int opponentSlot)
{
    const ClubPage page = ComputeClubPage(grid, main, league, slot, day);
    ViewSheet sheet;
    sheet.title = cp(u8"Vereinsseite ") + page.team + afterDay(league, day);
    sheet.columns = {{"Sp", SheetAlign::Right, "Spieltag"}, {cp(u8"Anstoß"), SheetAlign::Left},
                     {"H/A", SheetAlign::Centre, cp(u8"Heim- oder Auswärtsspiel")},
                     {"Gegner", SheetAlign::Left}, {"Ergebnis", SheetAlign::Centre},
                     {"S/U/N", SheetAlign::Centre, "Sieg, Unentschieden, Niederlage"},
                     {"Platz", SheetAlign::Right, "Platz nach dem Spieltag"}};
    for (const ClubMatchDay &d : page.days) {
        // The row's rank field holds the position after that day. The highlight follows the
        // opponent, not the club itself.
        SheetRow row{{num(d.day)}, d.position, IsFeaturedClub(league, d.opponent)};
        if (d.hasMatch)
            row.cells << d.kickOff << (d.home ? "H" : "A") << d.opponent << resultText(d)
                      << OutcomeLetter(d.outcome);
        else
            row.cells << Text() << Text() << "spielfrei" << Text() << Text();
        // A position of 0 or less leaves the cell empty.
        row.cells << (d.position > 0 ? num(d.position) + '.' : Text());
        sheet.rows.append(row);
    }
    Text form = "Form (letzte 5):";
    for (Outcome o : FormLine(page))
        form += ' ' + OutcomeLetter(o);
    sheet.notes.append(form);
    const QList<Text> names = DefaultTeamList(league);
    // QList::value returns an empty name for an out-of-range slot, so an invalid opponent is
    // skipped rather than read past the end.
    if (opponentSlot >= 0 && opponentSlot != slot && !names.value(opponentSlot).isEmpty()) {
        Text h2h = "Direkter Vergleich mit " + names[opponentSlot] + ':';
        for (const ClubMatchDay &d : HeadToHead(page, opponentSlot))
            h2h += ' ' + num(d.day) + ". Spieltag " + (d.home ? "H" : "A") + ' ' + resultText(d) +
                   (d.outcome == Outcome::None ? Text() : ' ' + OutcomeLetter(d.outcome)) + ';';
        // Drops the trailing separator. With no meetings the text keeps its final ':' and is still
        // appended.
        if (h2h.endsWith(';'))
            h2h.chop(1);
        sheet.notes.append(h2h);
    }
    return sheet;
}

} // namespace ktf
