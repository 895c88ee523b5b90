#include "table_counting.h"

#include <algorithm>
#include <bit>

namespace ktf {

NameMasks MatchMasks(const LeagueTable &table, const MatchGrid &grid, int league, int days)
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

void CountDays(LeagueTable &table, const MatchGrid &grid, int league, const NameMasks &masks,
               int first, int end, unsigned sides)
{
    if (!IsLeague(league))
        return;
    // Going through the matches in slot order and letting each match count
    // for the teams it names that have no match yet that day gives every team
    // exactly the match the rule gives it.
    for (int d = std::max(first, 0); d < std::min(end, kMatchDays); ++d) {
        quint32 taken = 0;
        for (int m = 0; m < kMatchSlots; ++m) {
            const int k = d * kMatchSlots + m;
            const quint32 home = masks.home[k] & ~taken;
            const quint32 away = masks.away[k] & ~(taken | home);
            if (!(home | away))
                continue;
            taken |= home | away;
            const MatchRecord &rec = *grid.at(m, league, d);
            if (sides & kHomeMatches)
                for (quint32 bits = home; bits; bits &= bits - 1)
                    CountMatch(*table.row(league, std::countr_zero(bits)), rec.HomeGoals,
                               rec.AwayGoals);
            if (sides & kAwayMatches)
                for (quint32 bits = away; bits; bits &= bits - 1)
                    CountMatch(*table.row(league, std::countr_zero(bits)), rec.AwayGoals,
                               rec.HomeGoals);
        }
    }
}

} // namespace ktf
