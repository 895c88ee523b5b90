/*
 * Looks weekday names up in a fixed table indexed by QDate's day of week.
 */
#include "german_dates.h"

namespace ktf {

QByteArray GermanWeekdayName(const QDate &date)
{
    static const char *const kNames[] = {"Montag",     "Dienstag", "Mittwoch", "Donnerstag",
                                         "Freitag",    "Samstag",  "Sonntag"};
    // QDate counts Monday as 1, hence the minus one; an invalid date never indexes.
    return date.isValid() ? QByteArray(kNames[date.dayOfWeek() - 1]) : QByteArray();
}

QByteArray GermanWeekdayAbbreviation(const QDate &date) { return GermanWeekdayName(date).left(2); }

} // namespace ktf
