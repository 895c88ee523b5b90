#pragma once
// The named zones of each league's final table: titles, promotion,
// qualification, relegation. One table for everything that names a place
// (the forecast's statements, the table's tool tips and legend, the web site).
// Places outside every zone have no name.
#include "league_model.h"

#include <QList>

namespace ktf {

struct LeagueZone {
    int first = 1;
    int last = 1;
    Text name; // Windows-1252
};

// The zones of a league in the order of their places; empty outside 0..5.
QList<LeagueZone> LeagueZones(int league);

// The name of the zone that holds the place, or "" when none does.
Text ZoneNameOfPlace(int league, int place);

} // namespace ktf
