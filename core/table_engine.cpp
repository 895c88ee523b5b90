#include "table_engine.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The ranking keys of a row packed into one number, most significant first:
// Points, GoalDiff, GoalsFor, Games (each offset to be non-negative).
inline quint64 rankKey(const TableRow &r)
{
    auto u = [](qint16 v) { return static_cast<quint64>(static_cast<quint16>(v ^ 0x8000)); };
    return (u(r.Points) << 48) | (u(r.GoalDiff) << 32) | (u(r.GoalsFor) << 16) | u(r.Games);
}

// For every match slot of the league's days: which team slots the home and the
// away name equal (more than one only for the empty name of free slots).
struct NameMasks {
    std::array<quint32, kMatchDays * kMatchSlots> home{}, away{};
};

NameMasks matchMasks(const LeagueTable &table, const MatchGrid &grid, int league, int days)
{
    // Team slots grouped by name length, so a name is compared only with the
    // names of its own length.
    std::array<quint32, 64> bySize{};
    quint32 longNames = 0;
    for (int s = 0; s < kTeamSlots; ++s) {
        const qsizetype n = table.row(league, s)->Team.size();
        (n < 64 ? bySize[n] : longNames) |= 1u << s;
    }
    auto mask = [&](const Text &name) {
        quint32 candidates = name.size() < 64 ? bySize[name.size()] : longNames;
        quint32 result = 0;
        while (candidates) {
            const int s = std::countr_zero(candidates);
            candidates &= candidates - 1;
            if (StrEqual(name, table.row(league, s)->Team, 0))
                result |= 1u << s;
        }
        return result;
    };
    NameMasks masks;
    for (int d = 0; d < days; ++d)
        for (int m = 0; m < kMatchSlots; ++m) {
            const MatchRecord &rec = *grid.at(m, league, d);
            if (!rec.Played)
                continue;
            masks.home[d * kMatchSlots + m] = mask(rec.HomeTeam);
            masks.away[d * kMatchSlots + m] = mask(rec.AwayTeam);
        }
    return masks;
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
    // Each team takes, per day, the first played match in slot order in which
    // its name is the home name, or else the away name. Name equality is
    // worked out once per match instead of once per team and match.
    const NameMasks masks = matchMasks(table, grid, league, days);
    for (int s = 0; s < kTeamSlots; ++s) {
        TableRow &r = *table.row(league, s);
        r.Won = r.Lost = r.Drawn = r.GoalDiff = r.GoalsFor = r.GoalsAgainst = 0;
        r.Points = r.Rank = r.Games = 0;
        const quint32 bit = 1u << s;
        for (int d = 0; d < days; ++d) {
            for (int m = 0; m < kMatchSlots; ++m) {
                const int k = d * kMatchSlots + m;
                if (masks.home[k] & bit) {
                    const MatchRecord &rec = *grid.at(m, league, d);
                    countMatch(r, rec.HomeGoals, rec.AwayGoals);
                    break;
                }
                if (masks.away[k] & bit) {
                    const MatchRecord &rec = *grid.at(m, league, d);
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
    // - A pass is a fixed function of the ranks, so once a pass ends with the
    //   ranks it started with, every further pass would too.
    std::array<quint64, kTeamSlots> key;
    std::array<qint16, kTeamSlots> rank;
    for (int i = 0; i < kTeamSlots; ++i) {
        key[i] = rankKey(*table.row(league, i));
        rank[i] = static_cast<qint16>(i + 1);
    }
    for (int pass = 0; pass < 20; ++pass) {
        const auto before = rank;
        for (int i = 0; i < kTeamSlots; ++i) {
            for (int n = 0; n < kTeamSlots; ++n) {
                if ((key[i] > key[n] && rank[i] > rank[n]) ||
                    (key[i] < key[n] && rank[i] < rank[n]))
                    std::swap(rank[i], rank[n]);
            }
        }
        if (rank == before)
            break;
    }
    for (int i = 0; i < kTeamSlots; ++i)
        table.row(league, i)->Rank = rank[i];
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

} // namespace ktf
