/*
 * Marks each slot that appears in the day's fixtures and lists the built-in names whose slot
 * stayed unmarked.
 */
#include "idle_clubs.h"

namespace ktf {

QList<Text> IdleClubs(const MatchGrid &grid, int league, int dayIndex)
{
    // A day whose first fixture has no kick-off text counts as having no fixtures.
    if (!IsLeague(league) || dayIndex < 0 || dayIndex >= kMatchDays ||
        grid.get(0, league, dayIndex).KickOff.isEmpty())
        return {};
    std::array<bool, kTeamSlots> plays{};
    for (int m = 0; m < MatchesPerDay(league); ++m) {
        const MatchRecord &r = grid.get(m, league, dayIndex);
        // Names are matched exactly against the built-in list, so an unknown name marks nothing.
        for (const Text &team : {r.HomeTeam, r.AwayTeam})
            if (const int slot = TeamSlotOf(league, team); slot >= 0)
                plays[slot] = true;
    }
    QList<Text> idle;
    const QList<Text> names = DefaultTeamList(league);
    for (int s = 0; s < names.size() && s < kTeamSlots; ++s)
        if (!names[s].isEmpty() && !plays[s])
            idle.append(names[s]);
    return idle;
}

} // namespace ktf
