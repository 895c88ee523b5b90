/*
 * Builds one club's season page from the match grid. ComputeClubPage looks the club up in the
 * built-in team list, picks for every match day the match that names it, and fills in kick-off,
 * side, opponent and, up to the shown day, the result. It then takes the positions from
 * RankLeagueDayByDay. FormLine and HeadToHead only read a finished page: the first collects the
 * latest outcomes, the second the days against one opponent slot.
 */
#include "club_page.h"

#include "position_history.h"

#include <algorithm>

namespace ktf {
namespace {

int slotOfName(const QList<Text> &names, const Text &name)
{
    // Returns the first slot below kTeamSlots whose non-empty name matches, or -1 when none does;
    // an opponent spelled differently from the list therefore keeps opponentSlot -1.
    for (int s = 0; s < names.size() && s < kTeamSlots; ++s)
        if (!names[s].isEmpty() && StrEqual(names[s], name, 0))
            return s;
    return -1;
}

Outcome outcomeOf(qint16 own, qint16 other)
{
    return own > other ? Outcome::Won : own == other ? Outcome::Drawn : Outcome::Lost;
}

} // namespace

ClubPage ComputeClubPage(const MatchGrid &grid, const LeagueTable &main, int league, int slot,
                         int day)
{
    ClubPage page;
    page.league = league;
    page.slot = slot;
    const QList<Text> names = DefaultTeamList(league);
    // For a bad league or slot, or a free slot, the page keeps league and slot but has no team and
    // no days.
    if (!IsLeague(league) || !IsTeamSlot(slot) || names.value(slot).isEmpty())
        return page;
    page.team = names[slot];
    // A day beyond the season becomes its last day, and a negative one becomes 0, so no result is
    // counted.
    day = std::clamp(day, 0, int(MatchDayCount(league)));

    for (int d = 0; d < MatchDayCount(league); ++d) {
        ClubMatchDay entry;
        entry.day = d + 1;
        // The table engine's rule: the first played match naming the club;
        // without one, the first fixture naming it.
        const MatchRecord *chosen = nullptr;
        for (int m = 0; m < MatchesPerDay(league); ++m) {
            const MatchRecord &rec = grid.get(m, league, d);
            if (!StrEqual(rec.HomeTeam, page.team, 0) && !StrEqual(rec.AwayTeam, page.team, 0))
                continue;
            // The first match naming the club is taken; a played one on a counted day replaces an
            // unplayed choice. Example: matches 2 (unplayed) and 5 (played) both name the club on
            // a day before `day`, so match 5 is chosen and the search stops there.
            if (!chosen || (rec.Played && !chosen->Played && d < day))
                chosen = &rec;
            if (rec.Played && d < day)
                break;
        }
        if (chosen) {
            entry.hasMatch = true;
            entry.kickOff = chosen->KickOff;
            entry.home = StrEqual(chosen->HomeTeam, page.team, 0);
            entry.opponent = entry.home ? chosen->AwayTeam : chosen->HomeTeam;
            entry.opponentSlot = slotOfName(names, entry.opponent);
            // An unplayed match, or any match after the shown day, keeps Outcome::None and zero
            // goals.
            if (chosen->Played && d < day) {
                entry.goalsFor = entry.home ? chosen->HomeGoals : chosen->AwayGoals;
                entry.goalsAgainst = entry.home ? chosen->AwayGoals : chosen->HomeGoals;
                entry.outcome = outcomeOf(entry.goalsFor, entry.goalsAgainst);
            }
        }
        page.days.push_back(entry);
    }
    // The callback gets 1-based days, hence d - 1; days it is not called for keep position 0.
    RankLeagueDayByDay(grid, main, league, day, [&](int d, const LeagueTable &ranked) {
        page.days[d - 1].position = ranked.row(league, slot)->Rank;
    });
    return page;
}

Text OutcomeLetter(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Won:
        return "S";
    case Outcome::Drawn:
        return "U";
    case Outcome::Lost:
        return "N";
    case Outcome::None:
        break;
    }
    return Text();
}

std::vector<Outcome> FormLine(const ClubPage &page, int count)
{
    std::vector<Outcome> form;
    // Walks back from the last day and inserts at the front, so the list ends up oldest first.
    // Idle and unplayed days are skipped, so five outcomes may reach back further than five days.
    for (auto it = page.days.rbegin(); it != page.days.rend() && int(form.size()) < count; ++it)
        if (it->outcome != Outcome::None)
            form.insert(form.begin(), it->outcome);
    return form;
}

std::vector<ClubMatchDay> HeadToHead(const ClubPage &page, int opponentSlot)
{
    std::vector<ClubMatchDay> matches;
    for (const ClubMatchDay &d : page.days)
        if (d.hasMatch && opponentSlot >= 0 && d.opponentSlot == opponentSlot)
            matches.push_back(d);
    return matches;
}

} // namespace ktf
