#include "own_results.h"

#include "season_records.h"

#include <algorithm>
#include <tuple>

namespace ktf {
namespace {

// "" for unplayed, else the number.
QByteArray goalField(const MatchValue &v, bool home)
{
    return v.Played ? QByteArray::number(home ? v.HomeGoals : v.AwayGoals) : QByteArray();
}

bool readValue(const QByteArray &home, const QByteArray &away, MatchValue &value)
{
    if (home.isEmpty() && away.isEmpty()) {
        value = MatchValue();
        return true;
    }
    value.Played = true;
    return ParseInt16(home, value.HomeGoals) && ParseInt16(away, value.AwayGoals);
}

void sortRecords(OwnResults &records)
{
    std::stable_sort(records.begin(), records.end(), [](const OwnResult &a, const OwnResult &b) {
        return std::tie(a.Day, a.HomeSlot, a.AwaySlot) < std::tie(b.Day, b.HomeSlot, b.AwaySlot);
    });
}

// The record of the fixture, or nullptr.
OwnResult *recordOf(OwnResults &records, int homeSlot, int awaySlot)
{
    const auto it = std::find_if(records.begin(), records.end(), [&](const OwnResult &r) {
        return r.HomeSlot == homeSlot && r.AwaySlot == awaySlot;
    });
    return it == records.end() ? nullptr : &*it;
}

} // namespace

MatchValue ValueOf(const MatchRecord &record)
{
    return record.Played ? MatchValue{true, record.HomeGoals, record.AwayGoals} : MatchValue();
}

void SetValue(MatchRecord &record, const MatchValue &value)
{
    record.Played = value.Played;
    record.HomeGoals = value.Played ? value.HomeGoals : qint16(-1);
    record.AwayGoals = value.Played ? value.AwayGoals : qint16(-1);
}

QByteArray ValueText(const MatchValue &value)
{
    return value.Played ? goalField(value, true) + ':' + goalField(value, false) : QByteArray();
}

QByteArray OwnResultsText(const OwnResults &records)
{
    QList<QByteArray> parts;
    for (const OwnResult &r : records)
        parts.append(QByteArray::number(r.Day) + '|' + QByteArray::number(r.HomeSlot) + '|' +
                     QByteArray::number(r.AwaySlot) + '|' + goalField(r.Own, true) + '|' +
                     goalField(r.Own, false) + '|' + goalField(r.Official, true) + '|' +
                     goalField(r.Official, false));
    return parts.join(';');
}

OwnResults ParseOwnResults(const QByteArray &text)
{
    OwnResults records;
    if (text.isEmpty())
        return records;
    for (const QByteArray &part : text.split(';')) {
        const QList<QByteArray> f = part.split('|');
        OwnResult r;
        if (f.size() != 7 || !ParseInt16(f[0], r.Day) || r.Day < 1 || r.Day > kMatchDays ||
            !ParseInt16(f[1], r.HomeSlot) || !IsTeamSlot(r.HomeSlot) ||
            !ParseInt16(f[2], r.AwaySlot) || !IsTeamSlot(r.AwaySlot) ||
            !readValue(f[3], f[4], r.Own) || !readValue(f[5], f[6], r.Official))
            continue;
        if (OwnResult *earlier = recordOf(records, r.HomeSlot, r.AwaySlot))
            *earlier = r;
        else
            records.append(r);
    }
    return records;
}

FixturePlace FindFixture(const MatchGrid &grid, int league, int homeSlot, int awaySlot)
{
    const QList<Text> teams = DefaultTeamList(league);
    if (!IsTeamSlot(homeSlot) || !IsTeamSlot(awaySlot) || teams.size() != kTeamSlots ||
        teams[homeSlot].isEmpty() || teams[awaySlot].isEmpty())
        return {};
    for (int d = 0; d < kMatchDays; ++d)
        for (int s = 0; s < MatchesPerDay(league); ++s) {
            const MatchRecord &r = grid.get(s, league, d);
            if (StrEqual(r.HomeTeam, teams[homeSlot]) && StrEqual(r.AwayTeam, teams[awaySlot]))
                return {d, s};
        }
    return {};
}

const OwnResult *ShownOwnResult(const OwnResults &records, const MatchGrid &grid, int league,
                                int dayIndex, int slot)
{
    const MatchRecord &r = grid.get(slot, league, dayIndex);
    const int home = TeamSlotOf(league, r.HomeTeam), away = TeamSlotOf(league, r.AwayTeam);
    for (const OwnResult &own : records)
        if (own.HomeSlot == home && own.AwaySlot == away)
            return own.Own == ValueOf(r) ? &own : nullptr;
    return nullptr;
}

int ShownOwnResultCount(const OwnResults &records, const MatchGrid &grid, int league)
{
    return int(std::count_if(records.begin(), records.end(), [&](const OwnResult &own) {
        const FixturePlace at = FindFixture(grid, league, own.HomeSlot, own.AwaySlot);
        return at.found() && own.Own == ValueOf(grid.get(at.slot, league, at.dayIndex));
    }));
}

DayRecords DayRecordsOf(const MatchGrid &grid, int league, int dayIndex)
{
    DayRecords day;
    for (int s = 0; s < kMatchSlots; ++s)
        day[s] = grid.get(s, league, dayIndex);
    return day;
}

void NoteAppliedResults(OwnResults &records, const MatchGrid &grid, int league, int dayIndex,
                        const DayRecords &before)
{
    for (int s = 0; s < MatchesPerDay(league); ++s) {
        const MatchRecord &now = grid.get(s, league, dayIndex);
        const MatchValue was = ValueOf(before[s]), is = ValueOf(now);
        const int home = TeamSlotOf(league, now.HomeTeam), away = TeamSlotOf(league, now.AwayTeam);
        if (was == is || home < 0 || away < 0)
            continue;
        if (OwnResult *own = recordOf(records, home, away)) {
            own->Own = is;
            own->Day = qint16(dayIndex + 1);
            if (is == own->Official)
                records.removeAt(own - records.data());
        } else {
            records.append({qint16(dayIndex + 1), qint16(home), qint16(away), is, was});
        }
    }
    sortRecords(records);
}

OwnMergeResult MergeOwnResults(const OwnResults &records, MatchGrid &grid, int league)
{
    OwnMergeResult result;
    struct Told {
        FixturePlace at;
        DroppedOwnResult dropped;
    };
    QList<Told> told;
    for (OwnResult own : records) {
        const FixturePlace at = FindFixture(grid, league, own.HomeSlot, own.AwaySlot);
        if (!at.found()) {
            result.kept.append(own); // listed, not applied
            continue;
        }
        MatchRecord &r = *grid.at(at.slot, league, at.dayIndex);
        const MatchValue official = ValueOf(r);
        if (official == own.Official) {
            SetValue(r, own.Own);
            own.Day = qint16(at.dayIndex + 1);
            result.kept.append(own);
        } else if (!(official == own.Own)) {
            told.append({at, {r.KickOff, r.HomeTeam, r.AwayTeam, own.Own, official}});
        }
    }
    std::stable_sort(told.begin(), told.end(), [](const Told &a, const Told &b) {
        return std::tie(a.at.dayIndex, a.at.slot) < std::tie(b.at.dayIndex, b.at.slot);
    });
    for (const Told &t : told)
        result.dropped.append(t.dropped);
    sortRecords(result.kept);
    return result;
}

QByteArray DroppedOwnResultsMessage(const QList<DroppedOwnResult> &dropped)
{
    if (dropped.isEmpty())
        return {};
    const auto shown = [](const MatchValue &v) { return v.Played ? ValueText(v) : QByteArray("-:-"); };
    QByteArray text = "Eigene Ergebnisse ersetzt: " + QByteArray::number(dropped.size()) +
                      (dropped.size() == 1 ? " Spiel hat" : " Spiele haben") +
                      " inzwischen ein amtliches Ergebnis.";
    for (const DroppedOwnResult &d : dropped)
        text += "\r\n" + d.KickOff.left(8) + ' ' + d.HomeTeam + " - " + d.AwayTeam + ": eigenes " +
                shown(d.Own) + ", amtlich " + shown(d.Official);
    return text;
}

int RestoreOfficialResults(OwnResults &records, MatchGrid &grid, int league, int homeSlot,
                           int awaySlot)
{
    const bool all = homeSlot < 0 && awaySlot < 0;
    int removed = 0;
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        const OwnResult own = records[i];
        if (!all && (own.HomeSlot != homeSlot || own.AwaySlot != awaySlot))
            continue;
        const FixturePlace at = FindFixture(grid, league, own.HomeSlot, own.AwaySlot);
        // Only a fixture that shows its own value gets the official one back;
        // one changed behind the records' back keeps what it shows.
        if (at.found() && ValueOf(grid.get(at.slot, league, at.dayIndex)) == own.Own)
            SetValue(*grid.at(at.slot, league, at.dayIndex), own.Official);
        records.removeAt(i);
        ++removed;
    }
    return removed;
}

} // namespace ktf
