#pragma once
// Every club's table position after every match day of every league: what the
// statistics chart draws its position curve from.
#include "league_model.h"
#include "ui_ports.h"

#include <array>
#include <functional>

namespace ktf {

// Positions (rank 1 = top) by match day 1..38, team slot 0..20 and league 0..5.
// Slot 20 exists and stays 0. Always 38 days: a league with fewer match days
// repeats its final table on the days after its last one.
class PositionHistory {
public:
    static constexpr int kSlots = kTeamSlots + 1;

    // 0 for any index outside the array.
    qint16 at(int day, int slot, int league) const
    {
        return contains(day, slot, league) ? m_ranks[index(day, slot, league)] : qint16(0);
    }
    void set(int day, int slot, int league, qint16 rank)
    {
        if (contains(day, slot, league))
            m_ranks[index(day, slot, league)] = rank;
    }

    bool operator==(const PositionHistory &) const = default;

private:
    static constexpr bool contains(int day, int slot, int league)
    {
        return day >= 1 && day <= kMatchDays && slot >= 0 && slot < kSlots && IsLeague(league);
    }
    static constexpr std::size_t index(int day, int slot, int league)
    {
        return (static_cast<std::size_t>(league) * kMatchDays + (day - 1)) * kSlots + slot;
    }
    std::array<qint16, kMatchDays * kSlots * kLeagueCount> m_ranks{};
};

// Refills the history (slots 0..19 of every league and day) with the ranks of
// the table computed up to each match day, as ComputeTableWithDeductions makes
// it with the clubs' deductions taken from `main` (the main table).
// Pending window events are processed once before each slot is written, so
// that the window stays responsive meanwhile.
// The league's table ranked after each match day 1 .. days in turn, with the
// clubs' deductions taken from `main`, handed to `each` (the table passed
// holds that day's rows only for the duration of the call).
void RankLeagueDayByDay(const MatchGrid &grid, const LeagueTable &main, int league, int days,
                        const std::function<void(int day, const LeagueTable &ranked)> &each);

void ComputePositionHistory(PositionHistory &history, const MatchGrid &grid, const LeagueTable &main,
                            UiPort &ui);

} // namespace ktf
