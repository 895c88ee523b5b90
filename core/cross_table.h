#pragma once
// The cross table of a league: every result up to a match day, by home club
// (rows) and away club (columns), both in slot order.
#include "league_model.h"

#include <array>

namespace ktf {

struct CrossResult {
    bool played = false;
    qint16 homeGoals = 0;
    qint16 awayGoals = 0;

    bool operator==(const CrossResult &) const = default;
};

class CrossTable {
public:
    // Nothing played for a pair outside the slots or of a club with itself.
    const CrossResult &at(int homeSlot, int awaySlot) const
    {
        static const CrossResult none;
        return IsTeamSlot(homeSlot) && IsTeamSlot(awaySlot)
                   ? m_cells[homeSlot * kTeamSlots + awaySlot]
                   : none;
    }
    void set(int homeSlot, int awaySlot, const CrossResult &result)
    {
        if (IsTeamSlot(homeSlot) && IsTeamSlot(awaySlot) && homeSlot != awaySlot)
            m_cells[homeSlot * kTeamSlots + awaySlot] = result;
    }

private:
    std::array<CrossResult, kTeamSlots * kTeamSlots> m_cells{};
};

// The played matches of match days 1 .. day between two clubs with a name of
// the built-in list. Should a pairing be listed twice, the earlier match
// counts, as the table engine would count it for both clubs.
CrossTable ComputeCrossTable(const MatchGrid &grid, int league, int day);

// "h:a" of a played result, "" otherwise: how the command line and the export
// write a cell.
Text CrossCellText(const CrossResult &result);

} // namespace ktf
