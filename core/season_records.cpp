#include "season_records.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <array>
#include <limits>

namespace ktf {
namespace {

constexpr int kStoredRecords = kMatchDays * kMatchSlots;
constexpr qint16 kMaxGoals = 99;

// Progress values are 16-bit; a text with more records than that only pins the bar.
qint16 progressValue(qsizetype value)
{
    return static_cast<qint16>(std::clamp<qsizetype>(value, 0, std::numeric_limits<qint16>::max()));
}

// "ddmmyyhhmm" as "dd.mm.yy hh:mm"; missing characters give empty pieces.
QByteArray kickOffText(const QByteArray &date)
{
    QByteArray t;
    t.reserve(14);
    t += date.mid(0, 2);
    t += '.';
    t += date.mid(2, 2);
    t += '.';
    t += date.mid(4, 2);
    t += ' ';
    t += date.mid(6, 2);
    t += ':';
    t += date.mid(8, 2);
    return t;
}

// Team slot field: a whole number naming an occupied slot of the league.
bool readTeam(const LeagueTable &table, int league, const QByteArray &field, Text &team)
{
    qint16 slot = 0;
    if (!ParseInt16(field, slot))
        return false;
    const TableRow *row = table.row(league, slot);
    if (!row || row->Team.isEmpty())
        return false;
    team = row->Team;
    return true;
}

// Goal field: empty means no result yet (-1); anything else must be a
// number of goals a match can have, 0..99. Larger numbers would make a
// season's goal sums overflow their 16 bits.
bool readGoals(const QByteArray &field, qint16 &goals)
{
    if (field.isEmpty()) {
        goals = -1;
        return true;
    }
    return ParseInt16(field, goals) && goals >= 0 && goals <= kMaxGoals;
}

} // namespace

bool ParseInt16(QByteArrayView text, qint16 &value)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size())
        return false;
    int v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
        if (v > 32768)
            return false;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<qint16>::max())
        return false;
    value = static_cast<qint16>(v);
    return true;
}

int ParseSeasonRecords(MatchGrid &grid, LeagueTable &table, const QByteArray &text, int league,
                       StatusPort &status, UiPort &ui)
{
    if (!IsLeague(league))
        return 0;
    const int perDay = MatchesPerDay(league);
    MatchRecord cleared;
    cleared.HomeGoals = -1;
    cleared.AwayGoals = -1;
    for (int d = 0; d < kMatchDays; ++d)
        for (int s = 0; s < perDay; ++s)
            *grid.at(s, league, d) = cleared;
    ResetTeams(table, league);

    if (text.isEmpty())
        return 0;
    const QList<QByteArray> records = text.split(';');
    status.SetMaxProgress(progressValue(records.size() - 1));
    status.SetCurProgress(0);

    int day = 0;
    int previousDay = 0;
    int slot = 0;
    int placed = 0;
    QByteArray date;
    for (qsizetype k = 0; k < records.size(); ++k) {
        status.SetCurProgress(progressValue(k));
        ui.ProcessPendingEvents();

        const QList<QByteArray> f = records[k].split('|');
        if (f.size() == 6) {
            if (!f[0].isEmpty()) {
                qint16 number = 0;
                // An unreadable day is a day of its own that no record may land on.
                day = ParseInt16(f[0], number) ? number - 1 : -1;
                if (day != previousDay)
                    slot = 0;
                previousDay = day;
            }
            if (!f[1].isEmpty())
                date = f[1];

            MatchRecord rec;
            MatchRecord *target = slot < perDay ? grid.at(slot, league, day) : nullptr;
            if (target && readTeam(table, league, f[2], rec.HomeTeam) &&
                readTeam(table, league, f[3], rec.AwayTeam) && readGoals(f[4], rec.HomeGoals) &&
                readGoals(f[5], rec.AwayGoals)) {
                rec.KickOff = kickOffText(date);
                rec.Played = !f[4].isEmpty() && !f[5].isEmpty();
                *target = rec;
                ++placed;
            }
        }
        ++slot; // a skipped record keeps its match slot
    }
    status.SetCurProgress(0);
    return placed;
}

QByteArray StoredRecordText(const MatchGrid &grid, int league)
{
    QByteArray text;
    if (!IsLeague(league))
        return text;
    text.reserve(kStoredRecords * 64);
    for (int d = 0; d < kMatchDays; ++d) {
        for (int s = 0; s < kMatchSlots; ++s) {
            const MatchRecord &r = *grid.at(s, league, d);
            if (d || s)
                text += '|';
            text += BoolText(r.Played);
            text += ';';
            text += r.KickOff;
            text += ';';
            text += QByteArray::number(r.AwayGoals);
            text += ';';
            text += QByteArray::number(r.HomeGoals);
            text += ';';
            text += r.AwayTeam;
            text += ';';
            text += r.HomeTeam;
        }
    }
    return text;
}

bool ReadStoredRecordText(MatchGrid &grid, int league, const QByteArray &text)
{
    if (!IsLeague(league))
        return false;
    // Read in place: the text is cut into records and fields by position
    // and only the texts that are kept are copied.
    const QByteArrayView all(text);
    // Each club's name stands in 38 records: it is kept once and shared.
    QHash<QByteArrayView, Text> names;
    const auto shared = [&names](QByteArrayView name) {
        auto it = names.constFind(name);
        if (it == names.cend())
            it = names.insert(name, name.toByteArray());
        return *it;
    };
    qsizetype start = 0;
    for (int r = 0; r < kStoredRecords; ++r) {
        if (start > all.size())
            return false; // fewer records than the season has
        qsizetype end = all.indexOf('|', start);
        if (end < 0)
            end = all.size();
        const QByteArrayView record = all.sliced(start, end - start);
        start = end + 1;

        std::array<QByteArrayView, 6> f;
        qsizetype from = 0;
        for (QByteArrayView &field : f) {
            if (from > record.size())
                return false; // fewer than six fields
            qsizetype to = record.indexOf(';', from);
            if (to < 0)
                to = record.size();
            field = record.sliced(from, to - from);
            from = to + 1;
        }
        MatchRecord rec;
        if (!ParseInt16(f[2], rec.AwayGoals) || !ParseInt16(f[3], rec.HomeGoals))
            return false;
        rec.Played = TextBool(f[0]);
        rec.KickOff = f[1].toByteArray();
        rec.AwayTeam = shared(f[4]);
        rec.HomeTeam = shared(f[5]);
        *grid.at(r % kMatchSlots, league, r / kMatchSlots) = std::move(rec);
    }
    return true;
}

void CopyLeague(MatchGrid &to, const MatchGrid &from, int league)
{
    for (int d = 0; d < kMatchDays; ++d)
        for (int s = 0; s < kMatchSlots; ++s)
            if (MatchRecord *r = to.at(s, league, d))
                *r = from.get(s, league, d);
}

} // namespace ktf
