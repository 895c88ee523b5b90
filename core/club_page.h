#pragma once
// The page of one club: its match days in order with kick-off, home or away,
// opponent, result from its side and its position after each day; the form
// line of its last results; the head-to-head with another club.
#include "league_model.h"

#include <vector>

namespace ktf {

enum class Outcome { None, Won, Drawn, Lost };

struct ClubMatchDay {
    int day = 0;            // 1-based
    bool hasMatch = false;  // false: the club is idle that day (19-club league)
    Text kickOff;           // "dd.mm.yy hh:mm"
    bool home = false;
    Text opponent;
    int opponentSlot = -1;  // -1 when the name is no club of the league
    Outcome outcome = Outcome::None; // None: not played up to the shown day
    qint16 goalsFor = 0;
    qint16 goalsAgainst = 0;
    qint16 position = 0;    // after this day, as the main table shows it; 0 after the shown day
};

struct ClubPage {
    int league = 0;
    int slot = 0;
    Text team;
    std::vector<ClubMatchDay> days; // 1 .. MatchDayCount
};

// The page of club `slot` after match day `day` (results and positions of days
// 1 .. day; fixtures of the whole season). Positions are ranked with the
// clubs' deductions taken from `main` (the main table). An empty page (no
// days) for a slot without a club.
ClubPage ComputeClubPage(const MatchGrid &grid, const LeagueTable &main, int league, int slot,
                         int day);

// "S", "U", "N" or "".
Text OutcomeLetter(Outcome outcome);
// The outcomes of the last `count` played matches, oldest first.
std::vector<Outcome> FormLine(const ClubPage &page, int count = 5);
// The season's matches of the club against `opponentSlot`, in day order.
std::vector<ClubMatchDay> HeadToHead(const ClubPage &page, int opponentSlot);

} // namespace ktf
