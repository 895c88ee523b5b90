#include "clock.h"



namespace ktf {

QDateTime SystemClock::now() const
{
    QDateTime at = QDateTime::currentDateTime();
    const QByteArray fixed = qgetenv("KTF_TODAY");
    if (!fixed.isEmpty()) {
        const QDate day = QDate::fromString(QString::fromLatin1(fixed), Qt::ISODate);
        if (day.isValid())
            at.setDate(day);
    }
    return at;
}

qint64 UnixTime(const QDateTime &localDateTime)
{
    // The wall-clock reading counts, not the zone: read it as if it were UTC.
    const QDateTime wall(localDateTime.date(), localDateTime.time(), Qt::UTC);
    return wall.toSecsSinceEpoch() - 7200;
}

} // namespace ktf
