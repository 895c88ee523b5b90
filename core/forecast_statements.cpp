/*
 * Turns a club's known figures into the German sentences the header describes, joining the pieces
 * with spaces and full stops; a piece is added only when its figure is known.
 */
#include "forecast_statements.h"

#include "league_zones.h"

namespace ktf {

Text PlaceRangeText(const PlaceBounds &b)
{
    if (b.best == b.worst)
        return "Platz " + QByteArray::number(b.best);
    return "Platz " + QByteArray::number(b.best) + " bis " + QByteArray::number(b.worst) +
           " m\xF6glich";
}

QList<Text> ZoneStatements(int league, const PlaceBounds &b)
{
    QList<Text> out;
    // A best place of 0 or less is taken as no bounds yet and gives no statements.
    if (b.best <= 0)
        return out;
    for (const LeagueZone &z : LeagueZones(league)) {
        // A zone wholly above or below the range is skipped; e.g. the range 3..7 meets the zone
        // 2..3 in part and the zone 17..18 not at all.
        if (z.last < b.best || z.first > b.worst)
            continue;
        const bool inside = z.first <= b.best && b.worst <= z.last;
        out.append(z.name + (inside ? ": sicher" : ": noch m\xF6glich"));
    }
    return out;
}

Text PointsText(double points, bool settled)
{
    QByteArray number = QByteArray::number(points, 'f', settled ? 0 : 2);
    number.replace('.', ',');
    return (settled ? "" : "im Mittel ") + number + " Punkte";
}

Text ClubForecastText(int league, const ClubOutlook &club)
{
    Text text = club.name + ':';
    if (club.meanPoints)
        text += ' ' + PointsText(*club.meanPoints, club.pointsSettled) + '.';
    if (club.bounds && club.bounds->best > 0) {
        text += ' ' + PlaceRangeText(*club.bounds) + '.';
        for (const Text &s : ZoneStatements(league, *club.bounds))
            text += ' ' + s + '.';
    }
    return text;
}

} // namespace ktf
