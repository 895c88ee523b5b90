/*
 * Works out, from points alone, the rows a club can still reach on a later match day. It also
 * lowers the high digit of each colour component in a "&HBBGGRR" text.
 */
#include "team_statistics.h"

namespace ktf {

PlacementRange PossiblePlacementRange(const LeagueTable &table, int league, int slot,
                                      int currentDay, int column)
{
    const int teams = TeamCount(league);
    if (!IsLeague(league) || slot < 0 || slot >= teams)
        return {};
    // The most points any club can add: currentDay 30 and column 32 give 3 * 2 + 3 = 9.
    const int gain = 3 * (column - currentDay) + 3;
    const int own = table.row(league, slot)->Points;
    int reachable = 0;
    int safeAhead = 0;
    for (int p = 0; p < teams; ++p) {
        if (p == slot)
            continue;
        const int points = table.row(league, p)->Points;
        // Clubs at most `gain` above the selected one can be caught. With 18 teams and 5 such
        // clubs, the best row is 17 - 5 = 12.
        if (points <= own + gain)
            ++reachable;
        // Clubs that stay behind even after gaining everything. Each of them lowers the worst row
        // by one.
        if (points + gain < own)
            ++safeAhead;
    }
    return {static_cast<qint16>(teams - 1 - reachable), static_cast<qint16>(teams - 1 - safeAhead)};
}

Text DarkenColourString(const Text &colour)
{
    Text result = colour;
    for (int at : {2, 4, 6}) { // 0-based: the high digits of blue, green and red
        if (at >= result.size())
            break;
        const char c = result[at];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            continue;
        // 'C' (12) becomes '9', and '2' becomes '0'.
        const int darker = digit > 3 ? digit - 3 : 0;
        result[at] = "0123456789ABCDEF"[darker];
    }
    return result;
}

} // namespace ktf
