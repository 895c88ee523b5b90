#pragma once
// What a club's forecast says in words, as the window and the web site show
// it (German, Windows-1252, a decimal comma): its mean points, the places
// it can still reach and, per zone of the league's table that this range
// touches, whether the zone is certain or still possible. The command line
// keeps its own figures for scripts.
#include "forecast_bounds.h"

#include <QList>

#include <optional>

namespace ktf {

// "Platz 3" when best and worst are the same, else "Platz 3 bis 7 möglich".
Text PlaceRangeText(const PlaceBounds &bounds);

// Per zone of `league` (core/league_zones.h) in the order of places, for
// every zone that [best, worst] meets: "<Zone>: sicher" when the range lies
// inside the zone, "<Zone>: noch möglich" when it meets it in part. Zones
// outside the range are not named.
QList<Text> ZoneStatements(int league, const PlaceBounds &bounds);

// "76,80 Punkte" with "im Mittel " before it unless the points are settled
// (no open match left).
Text PointsText(double points, bool settled);

// What is known of a club so far; a part not known yet is left out.
struct ClubOutlook {
    Text name;
    std::optional<double> meanPoints;
    bool pointsSettled = false;
    std::optional<PlaceBounds> bounds;
};
// "<Name>: im Mittel 76,80 Punkte. Platz 1 bis 3 möglich. Meister: noch
// möglich. Champions League: noch möglich."
Text ClubForecastText(int league, const ClubOutlook &club);

} // namespace ktf
