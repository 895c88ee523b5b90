#include "cross_table.h"

#include "table_counting.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace ktf {

CrossTable ComputeCrossTable(const MatchGrid &grid, int league, int day)
{
    CrossTable cross;
    if (!IsLeague(league))
        return cross;
    LeagueTable names;
    ResetTeams(names, league);
    const int days = std::clamp(day, 0, kMatchDays);
    const NameMasks masks = MatchMasks(names, grid, league, days);
    // A free slot's empty name matches several slots at once: only a match
    // naming exactly one club on each side is a result between two clubs.
    std::array<bool, kTeamSlots * kTeamSlots> seen{};
    for (int k = 0; k < days * kMatchSlots; ++k) {
        const quint32 home = masks.home[k], away = masks.away[k];
        if (std::popcount(home) != 1 || std::popcount(away) != 1 || home == away)
            continue;
        const int h = std::countr_zero(home), a = std::countr_zero(away);
        if (std::exchange(seen[h * kTeamSlots + a], true))
            continue;
        const MatchRecord &rec = *grid.at(k % kMatchSlots, league, k / kMatchSlots);
        cross.set(h, a, {true, rec.HomeGoals, rec.AwayGoals});
    }
    return cross;
}

Text CrossCellText(const CrossResult &result)
{
    return result.played ? QByteArray::number(result.homeGoals) + ':' +
                               QByteArray::number(result.awayGoals)
                         : Text();
}

} // namespace ktf
