/*
 * Writes fixtures into a MatchGrid the way a download would. SetMatch fills one record from the
 * league's default team names. FillRoundRobin calls it for every pairing of a double round robin,
 * dated weekly and scored by a fixed formula up to a chosen day.
 */
#include "grid_fixture.h"

#include <QDate>

namespace ktf::test {

void SetMatch(MatchGrid &grid, int league, int day, int slot, int homeSlot, int awaySlot,
              int homeGoals, int awayGoals, const char *kickOff)
{
    // The grid is addressed as slot, league, zero-based day. A null record means the position is
    // outside the grid, and the call does nothing.
    MatchRecord *r = grid.at(slot, league, day - 1);
    if (!r)
        return;
    const QList<Text> names = DefaultTeamList(league);
    r->HomeTeam = names.value(homeSlot);
    r->AwayTeam = names.value(awaySlot);
    r->HomeGoals = static_cast<qint16>(homeGoals);
    r->AwayGoals = static_cast<qint16>(awayGoals);
    // A match counts as played only when both goal counts are at least 0, so -1 on either side
    // leaves it unplayed.
    r->Played = homeGoals >= 0 && awayGoals >= 0;
    r->KickOff = kickOff;
}

void FillRoundRobin(MatchGrid &grid, int league, int playedUpTo, int firstDay, int firstMonth)
{
    const int teams = TeamCount(league);
    const int n = teams % 2 ? teams + 1 : teams; // a bye when the count is odd
    const int half = MatchDayCount(league) / 2;
    QDate date(2011, firstMonth, firstDay);
    for (int round = 0; round < half; ++round) {
        for (int leg = 0; leg < 2; ++leg) {
            // The second leg repeats each round half a season later: with 34 days, half is 17, so
            // round 0 falls on days 1 and 18.
            const int day = round + 1 + leg * half;
            const QDate when = date.addDays(7 * (day - 1));
            const QByteArray kick = when.toString(QStringLiteral("dd.MM.yy")).toLatin1() + " 15:30";
            int slot = 0;
            for (int k = 0; k < n / 2; ++k) {
                // This is the circle method. Team n-1 stays fixed at k 0 while the others rotate;
                // for example, n 18, round 2, k 1 pairs a 3 with b (2+16)%17 = 1.
                int a = (round + k) % (n - 1);
                int b = (round + n - 1 - k) % (n - 1);
                if (k == 0)
                    b = n - 1;
                if (a >= teams || b >= teams)
                    continue; // the bye
                if (leg == 1)
                    std::swap(a, b);
                const bool played = day <= playedUpTo;
                // The results are repeatable rather than random: home goals run 0 to 3 and away
                // goals 0 to 2.
                const int hg = played ? (a * 7 + b * 3 + day) % 4 : -1;
                const int ag = played ? (a * 2 + b * 5 + day) % 3 : -1;
                SetMatch(grid, league, day, slot++, a, b, hg, ag, kick.constData());
            }
        }
    }
}

} // namespace ktf::test
