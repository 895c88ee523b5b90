/*
 * Turns a league's stored deduction line into deduction points and links on the league's rows of
 * the main table, after clearing the old ones.
 */
#include "deductions.h"

#include "season_records.h"

#include <QList>

namespace ktf {

QByteArray DeductionsKey(int league) { return "11d" + QByteArray::number(league); }

int ApplyDeductions(LeagueTable &table, int league, const QByteArray &line)
{
    if (!IsLeague(league))
        return 0;
    // This is cleared first, so a slot missing from the line loses any earlier deduction.
    for (int s = 0; s < kTeamSlots; ++s) {
        TableRow *row = table.row(league, s);
        row->Deduction = 0;
        row->DeductionLink.clear();
    }
    const QList<Text> clubs = DefaultTeamList(league);
    int applied = 0;
    for (const QByteArray &record : line.split(';')) {
        const QList<QByteArray> f = record.split('|');
        qint16 slot = -1;
        qint16 points = 0;
        if (f.size() < 2 || !ParseInt16(f[0], slot) || !IsTeamSlot(slot) ||
            clubs.value(slot).isEmpty() || !ParseInt16(f[1], points) || points < 1 || points > 99)
            continue;
        TableRow *row = table.row(league, slot);
        row->Deduction = points;
        // For example, "3|5|a|b" gives slot 3, when it is a club, five points and the link "a|b".
        row->DeductionLink = f.mid(2).join('|');
        ++applied;
    }
    return applied;
}

} // namespace ktf
