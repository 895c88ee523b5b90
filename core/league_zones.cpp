/*
 * Keeps each league's zone list in one switch; ZoneNameOfPlace scans that list in order and
 * returns the first zone containing the place.
 */
#include "league_zones.h"

namespace ktf {

QList<LeagueZone> LeagueZones(int league)
{
    switch (league) {
    case 0:
        return {{1, 1, "Meister"},
                {2, 3, "Champions League"},
                {4, 4, "Champions-League-Qualifikation"},
                {5, 6, "Europa League"},
                {16, 16, "Relegation"},
                {17, 18, "Abstieg"}};
    case 1:
        return {{1, 2, "Aufstieg"},
                {3, 3, "Aufstiegsrelegation"},
                {16, 16, "Abstiegsrelegation"},
                {17, 18, "Abstieg"}};
    case 2:
        return {{1, 2, "Aufstieg"}, {3, 3, "Aufstiegsrelegation"}, {18, 20, "Abstieg"}};
    case 3:
    case 4:
    case 5:
        // The three leagues of these indices share one zone, place 1 alone.
        return {{1, 1, "Aufstieg"}};
    default:
        return {};
    }
}

Text ZoneNameOfPlace(int league, int place)
{
    for (const LeagueZone &z : LeagueZones(league)) {
        // No two zones of a league overlap, so the first match is the only one; places between
        // zones give an empty text.
        if (z.first <= place && place <= z.last)
            return z.name;
    }
    return {};
}

} // namespace ktf
