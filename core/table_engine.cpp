#include "table_engine.h"

#include "table_counting.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace ktf {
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
    }
    CountDays(table, grid, league, MatchMasks(table, grid, league, days), 0, days);
    for (int s = 0; s < kTeamSlots; ++s)
        FinishRow(*table.row(league, s));
    RankTable(table, league);
}

void RankTable(LeagueTable &table, int league)
{
    if (!IsLeague(league))
        return;
    RankKeys key;
    for (int i = 0; i < kTeamSlots; ++i)
        key[i] = RankKey(*table.row(league, i));
    const SlotRanks rank = RankByKeys(key);
    for (int i = 0; i < kTeamSlots; ++i)
        table.row(league, i)->Rank = static_cast<qint16>(rank[i]);
}

SlotRanks RankByKeys(const RankKeys &key)
{
    // The procedure: ranks start in slot order; then 20 passes over every
    // ordered pair (i, n), i != n, each applying four checks on the keys Games,
    // GoalsFor, GoalDiff and Points in turn. A check on key K exchanges the two
    // ranks when K and rank disagree in direction (K_i > K_n while rank_i >
    // rank_n, or K_i < K_n while rank_i < rank_n).
    //
    // Two exact shortcuts keep the work small:
    // - After a check on a differing key, row i is above row n exactly when
    //   K_i > K_n, whatever the ranks were; equal keys change nothing. So the
    //   four checks of a pair end with i above n when the last differing key,
    //   in the order Points, GoalDiff, GoalsFor, Games, favours i: one
    //   comparison of the packed keys decides the pair.
    // - A pair is exchanged only when the row with the greater packed key
    //   has the greater rank number. While the keys read down the ranks never
    //   increase, no pair qualifies and a pass changes nothing, so the passes
    //   end as soon as the ranks are in that order (checked along the ranks,
    //   not over all pairs), possibly before the first.
    SlotRanks rank;
    for (int i = 0; i < kTeamSlots; ++i)
        rank[i] = static_cast<qint8>(i + 1);
    auto settled = [&] {
        std::array<quint64, kTeamSlots> byRank;
        for (int i = 0; i < kTeamSlots; ++i)
            byRank[rank[i] - 1] = key[i];
        for (int k = 1; k < kTeamSlots; ++k)
            if (byRank[k] > byRank[k - 1])
                return false;
        return true;
    };
    for (int pass = 0; pass < 20 && !settled(); ++pass) {
        for (int i = 0; i < kTeamSlots; ++i) {
            // Row i's key and rank held apart while it meets every other row
            // (n == i has an equal key and never exchanges).
            const quint64 ki = key[i];
            qint8 ri = rank[i];
            for (int n = 0; n < kTeamSlots; ++n) {
                if ((ki > key[n] && ri > rank[n]) || (ki < key[n] && ri < rank[n]))
                    std::swap(ri, rank[n]);
            }
            rank[i] = ri;
        }
    }
    return rank;
}

LeagueTable ComputeTableAt(const MatchGrid &grid, qint16 day, int league, const Clock &clock)
{
    LeagueTable table;
    ComputeTable(table, grid, league, day, clock);
    return table;
}

LeagueTable ComputeTableWithDeductions(const MatchGrid &grid, const LeagueTable &main,
                                       qint16 &day, int league, const Clock &clock)
{
    LeagueTable table;
    for (int s = 0; s < kTeamSlots; ++s) {
        const TableRow *from = main.row(league, s);
        TableRow *to = table.row(league, s);
        if (!from || !to)
            break;
        to->Deduction = from->Deduction;
        to->DeductionLink = from->DeductionLink;
    }
    ComputeTable(table, grid, league, day, clock);
    return table;
}

qint16 ListedMatchDays(const MatchGrid &grid, int league)
{
    qint16 days = 0;
    while (days < kMatchDays && !grid.get(0, league, days).KickOff.isEmpty())
        ++days;
    return days;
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

qint16 LastBegunMatchDay(const MatchGrid &grid, int league, const Clock &clock)
{
    qint16 result = 0;
    const QDate today = clock.today();
    for (int i = 0; i < MatchDayCount(league); ++i) {
        for (int j = 0; j < MatchesPerDay(league); ++j) {
            const QDate date = KickOffDate(grid.get(j, league, i).KickOff);
            if (!date.isValid())
                return result;
            if (date.daysTo(today) > 0)
                result = static_cast<qint16>(i + 1);
        }
    }
    return result;
}

} // namespace ktf
