/*
 * Reads a season text file into the grid, trimmed, through the program's own parser. Silent status
 * and UI ports keep the parse quiet, and the league table it fills is discarded.
 */
#include "season_text_fixture.h"

#include "recording_ports.h"

#include "core/season_records.h"

#include <QFile>

namespace ktf::test {

bool LoadSeasonText(MatchGrid &grid, int league, const QString &path)
{
    QFile file(path);
    if (!IsLeague(league) || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll().trimmed();
    if (text.isEmpty())
        return false;
    LeagueTable names;
    SilentStatus status;
    SilentUi ui;
    ParseSeasonRecords(grid, names, text, league, status, ui);
    return true;
}

} // namespace ktf::test
