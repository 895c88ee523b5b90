#pragma once
// What the exact bounds of a club say in words, with the table's zones: runs
// of equal colour within places 1..TeamCount of the league's position
// colours. "Sicher Meister" (worst place 1), "Kann nicht mehr Meister werden"
// (best place below 1), and per zone a..b other than the whole table
// "Platz a–b sicher" or "Platz a–b nicht mehr erreichbar". A zone of place 1
// alone is left to the two champion statements.
#include "forecast_bounds.h"

#include <QList>

namespace ktf {

struct PlaceZone {
    int first = 1;
    int last = 1;
};
QList<PlaceZone> PlaceZones(const PositionColours &colours, int league);

// Windows-1252 texts, in the order above.
QList<Text> BoundStatements(const PlaceBounds &bounds, const QList<PlaceZone> &zones, int teamCount);

} // namespace ktf
