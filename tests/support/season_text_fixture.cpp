#include "season_text_fixture.h"

#include <QFile>

#include <array>

namespace ktf::test {

bool LoadSeasonText(MatchGrid &grid, int league, const QString &path)
{
    QFile file(path);
    if (!IsLeague(league) || !file.open(QIODevice::ReadOnly))
        return false;
    const QList<Text> names = DefaultTeamList(league);
    std::array<int, kMatchDays> used{};
    int records = 0;
    for (const QByteArray &record : file.readAll().trimmed().split(';')) {
        const QList<QByteArray> f = record.split('|');
        if (f.size() != 6 || f[1].size() != 10)
            continue;
        const int day = f[0].toInt();
        if (day < 1 || day > kMatchDays)
            continue;
        MatchRecord *r = grid.at(used[day - 1]++, league, day - 1);
        if (!r)
            continue;
        const QByteArray &k = f[1];
        r->KickOff = k.mid(0, 2) + '.' + k.mid(2, 2) + '.' + k.mid(4, 2) + ' ' + k.mid(6, 2) + ':' +
                     k.mid(8, 2);
        r->HomeTeam = names.value(f[2].toInt());
        r->AwayTeam = names.value(f[3].toInt());
        r->HomeGoals = static_cast<qint16>(f[4].toInt());
        r->AwayGoals = static_cast<qint16>(f[5].toInt());
        r->Played = r->HomeGoals >= 0 && r->AwayGoals >= 0;
        ++records;
    }
    return records > 0;
}

} // namespace ktf::test
