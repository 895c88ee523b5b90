#include "table_engine.h"

#include <algorithm>
#include <cstdlib>

namespace ktf {
namespace {

// 16-bit arithmetic as the fields are: results wrap instead of overflowing.
inline qint16 add16(qint16 a, int b) { return static_cast<qint16>(a + b); }

void countMatch(TableRow &r, qint16 own, qint16 other)
{
    r.GoalsFor = add16(r.GoalsFor, own);
    r.GoalsAgainst = add16(r.GoalsAgainst, other);
    if (own > other) {
        r.Won = add16(r.Won, 1);
        r.Points = add16(r.Points, 3);
    } else if (own == other) {
        r.Drawn = add16(r.Drawn, 1);
        r.Points = add16(r.Points, 1);
    } else {
        r.Lost = add16(r.Lost, 1);
    }
}

// One check of the exchange procedure on key K of rows i and n.
inline bool exchange(qint16 ki, qint16 kn, qint16 &ri, qint16 &rn)
{
    if ((ki > kn && ri > rn) || (ki < kn && ri < rn)) {
        std::swap(ri, rn);
        return true;
    }
    return false;
}

} // namespace

void ComputeTable(LeagueTable &table, const MatchGrid &grid, int league, qint16 &upto,
                  const Clock &clock)
{
    if (!IsLeague(league))
        return;
    if (upto == -1)
        upto = CurrentMatchDay(grid, league, false, clock);
    ResetTeams(table, league);

    const int days = std::clamp<int>(upto, 0, kMatchDays);
    for (int s = 0; s < kTeamSlots; ++s) {
        TableRow &r = *table.row(league, s);
        r.Won = r.Lost = r.Drawn = r.GoalDiff = r.GoalsFor = r.GoalsAgainst = 0;
        r.Points = r.Rank = r.Games = 0;
        for (int d = 0; d < days; ++d) {
            for (int m = 0; m < kMatchSlots; ++m) {
                const MatchRecord &rec = *grid.at(m, league, d);
                if (!rec.Played)
                    continue;
                if (StrEqual(rec.HomeTeam, r.Team, 0)) {
                    countMatch(r, rec.HomeGoals, rec.AwayGoals);
                    break;
                }
                if (StrEqual(rec.AwayTeam, r.Team, 0)) {
                    countMatch(r, rec.AwayGoals, rec.HomeGoals);
                    break;
                }
            }
        }
        if (r.Team.isEmpty())
            r.Points = -99;
        r.GoalDiff = static_cast<qint16>(r.GoalsFor - r.GoalsAgainst);
        r.Games = static_cast<qint16>(r.Drawn + r.Lost + r.Won);
        if (r.Deduction > 0)
            r.Points = static_cast<qint16>(r.Points - r.Deduction);
    }
    RankTable(table, league);
}

void RankTable(LeagueTable &table, int league)
{
    if (!IsLeague(league))
        return;
    TableRow *rows = table.row(league, 0); // the league's 20 rows are contiguous
    for (int i = 0; i < kTeamSlots; ++i)
        rows[i].Rank = static_cast<qint16>(i + 1);

    // The procedure prescribes 20 passes. A pass that exchanges nothing leaves
    // every rank as it was, so all further passes would repeat it unchanged:
    // stopping there gives exactly the ranks of the full 20 passes.
    for (int pass = 0; pass < 20; ++pass) {
        bool changed = false;
        for (int i = 0; i < kTeamSlots; ++i) {
            TableRow &a = rows[i];
            for (int n = 0; n < kTeamSlots; ++n) {
                if (n == i)
                    continue;
                TableRow &b = rows[n];
                changed |= exchange(a.Games, b.Games, a.Rank, b.Rank);
                changed |= exchange(a.GoalsFor, b.GoalsFor, a.Rank, b.Rank);
                changed |= exchange(a.GoalDiff, b.GoalDiff, a.Rank, b.Rank);
                changed |= exchange(a.Points, b.Points, a.Rank, b.Rank);
            }
        }
        if (!changed)
            break;
    }
}

LeagueTable ComputeTableAt(const MatchGrid &grid, qint16 day, int league, const Clock &clock)
{
    LeagueTable table;
    ComputeTable(table, grid, league, day, clock);
    return table;
}

QDate KickOffDate(const Text &kickOff)
{
    if (kickOff.size() < 8 || kickOff[2] != '.' || kickOff[5] != '.')
        return QDate();
    auto two = [&](int at) {
        const char a = kickOff[at], b = kickOff[at + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9')
            return -1;
        return (a - '0') * 10 + (b - '0');
    };
    const int d = two(0), m = two(3), y = two(6);
    if (d < 0 || m < 0 || y < 0)
        return QDate();
    return QDate(2000 + y, m, d); // invalid when the numbers make no date
}

qint16 CurrentMatchDay(const MatchGrid &grid, int league, bool withResults, const Clock &clock)
{
    qint16 result = 1;
    qint64 best = 0;
    bool found = false;
    const QDate today = clock.today();
    for (int i = 0; i < MatchDayCount(league); ++i) {
        for (int j = 0; j < MatchesPerDay(league); ++j) {
            const MatchRecord &rec = grid.get(j, league, i);
            const QDate date = KickOffDate(rec.KickOff);
            if (!date.isValid())
                return result;
            const qint64 dist = std::abs(date.daysTo(today));
            if (!found || dist < best || (withResults && rec.Played)) {
                best = dist;
                result = static_cast<qint16>(i + 1);
                found = true;
                if (best == 0)
                    return result;
            }
        }
    }
    return result;
}

} // namespace ktf
