#include "forecast_statements.h"

namespace ktf {

QList<PlaceZone> PlaceZones(const PositionColours &colours, int league)
{
    QList<PlaceZone> zones;
    for (int p = 1; p <= TeamCount(league); ++p) {
        if (!zones.isEmpty() && colours.colour(p, league) == colours.colour(p - 1, league))
            zones.last().last = p;
        else
            zones.append({p, p});
    }
    return zones;
}

QList<Text> BoundStatements(const PlaceBounds &b, const QList<PlaceZone> &zones, int teamCount)
{
    QList<Text> out;
    if (b.best <= 0)
        return out;
    if (b.worst == 1)
        out.append("Sicher Meister");
    if (b.best > 1)
        out.append("Kann nicht mehr Meister werden");
    for (const PlaceZone &z : zones) {
        if ((z.first == 1 && z.last == teamCount) || (z.first == 1 && z.last == 1))
            continue;
        const Text name = "Platz " + QByteArray::number(z.first) + '\x96' + QByteArray::number(z.last);
        if (z.first <= b.best && b.worst <= z.last)
            out.append(name + " sicher");
        else if (b.best > z.last || b.worst < z.first)
            out.append(name + " nicht mehr erreichbar");
    }
    return out;
}

} // namespace ktf
