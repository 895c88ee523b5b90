#pragma once
// German weekday names, fixed whatever the system's locale: the program's
// texts are German on every machine.
#include <QByteArray>
#include <QDate>

namespace ktf {

// "Montag" .. "Sonntag"; empty for an invalid date.
QByteArray GermanWeekdayName(const QDate &date);
// The first two letters of the name: "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So".
QByteArray GermanWeekdayAbbreviation(const QDate &date);

} // namespace ktf
