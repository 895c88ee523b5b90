/*
 * Keeps the user's own results beside the official ones: each record names a fixture by day and
 * the two team slots and holds the own value and the official value it replaced. Records are
 * stored as "day|home|away|own home|own away|official home|official away" joined by ';', parsed
 * back against the built-in team list and matched to grid cells by FindFixture. ApplyTypedResults
 * writes typed values into the grid and records them, MergeOwnResults reapplies records after new
 * official data, and RestoreOfficialResults writes the official values back.
 */
#include "own_results.h"

#include "season_records.h"

#include <algorithm>
#include <tuple>

namespace ktf {
namespace {

// "" for unplayed, else the number.
QByteArray goalField(const MatchValue &v, bool home)
{
    // An unplayed value gives an empty field, so it is stored as two empty fields.
    return v.Played ? QByteArray::number(home ? v.HomeGoals : v.AwayGoals) : QByteArray();
}

// Unplayed (both empty), or played with goals 0..99 on both sides.
bool readValue(const QByteArray &home, const QByteArray &away, MatchValue &value)
{
    if (home.isEmpty() && away.isEmpty()) {
        value = MatchValue();
        return true;
    }
    // Any pair other than two empty fields is read as played and must hold two numbers in 0..99.
    value.Played = true;
    const auto goals = [](qint16 g) { return g >= 0 && g <= 99; };
    return ParseInt16(home, value.HomeGoals) && ParseInt16(away, value.AwayGoals) &&
           goals(value.HomeGoals) && goals(value.AwayGoals);
}

bool isClub(const QList<Text> &teams, int slot)
{
    return IsTeamSlot(slot) && slot < teams.size() && !teams[slot].isEmpty();
}

void sortRecords(OwnResults &records)
{
    // stable_sort keeps the input order of records with equal day and slots.
    std::stable_sort(records.begin(), records.end(), [](const OwnResult &a, const OwnResult &b) {
        return std::tie(a.Day, a.HomeSlot, a.AwaySlot) < std::tie(b.Day, b.HomeSlot, b.AwaySlot);
    });
}

// The record of the fixture, or nullptr.
OwnResult *recordOf(OwnResults &records, int homeSlot, int awaySlot)
{
    // Matches by slots only, not by day, so a pairing is found whatever day it has moved to.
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
    // An unplayed value stores -1 goals in the grid; ValueOf ignores the goals of an unplayed
    // record, so these still compare as unplayed.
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

OwnResults ParseOwnResults(const QByteArray &text, int league, int *skipped)
{
    OwnResults records;
    if (skipped)
        *skipped = 0;
    if (text.isEmpty())
        return records;
    const QList<Text> teams = DefaultTeamList(league);
    for (const QByteArray &part : text.split(';')) {
        const QList<QByteArray> f = part.split('|');
        OwnResult r;
        // A malformed part is counted as skipped and left out while the rest still load: the day
        // must lie in 1..MatchDayCount, and both slots must be named clubs and differ.
        if (f.size() != 7 || !ParseInt16(f[0], r.Day) || r.Day < 1 ||
            r.Day > MatchDayCount(league) || !ParseInt16(f[1], r.HomeSlot) ||
            !isClub(teams, r.HomeSlot) || !ParseInt16(f[2], r.AwaySlot) ||
            !isClub(teams, r.AwaySlot) || r.HomeSlot == r.AwaySlot ||
            !readValue(f[3], f[4], r.Own) || !readValue(f[5], f[6], r.Official)) {
            if (skipped)
                ++*skipped;
            continue;
        }
        // A later part for the same pairing replaces the earlier one in place, so the last one in
        // the text wins.
        if (OwnResult *earlier = recordOf(records, r.HomeSlot, r.AwaySlot))
            *earlier = r;
        else
            records.append(r);
    }
    return records;
}

FixturePlace FindFixture(const MatchGrid &grid, int league, int homeSlot, int awaySlot,
                         int preferredDayIndex)
{
    const QList<Text> teams = DefaultTeamList(league);
    if (!isClub(teams, homeSlot) || !isClub(teams, awaySlot))
        return {};
    const auto isPairing = [&](int d, int s) {
        const MatchRecord &r = grid.get(s, league, d);
        return StrEqual(r.HomeTeam, teams[homeSlot]) && StrEqual(r.AwayTeam, teams[awaySlot]);
    };
    // The preferred day is searched first, then every day from the first, so a record for day 5 is
    // still found on day 7 when day 5 no longer holds the pairing.
    if (preferredDayIndex >= 0 && preferredDayIndex < kMatchDays) {
        for (int s = 0; s < MatchesPerDay(league); ++s)
            if (isPairing(preferredDayIndex, s))
                return {preferredDayIndex, s};
    }
    for (int d = 0; d < kMatchDays; ++d)
        for (int s = 0; s < MatchesPerDay(league); ++s)
            if (isPairing(d, s))
                return {d, s};
    return {};
}

FixturePlace FixtureOf(const MatchGrid &grid, int league, const OwnResult &record)
{
    // Records keep day numbers from 1; grid indices start at 0.
    return FindFixture(grid, league, record.HomeSlot, record.AwaySlot, record.Day - 1);
}

const OwnResult *ShownOwnResult(const OwnResults &records, const MatchGrid &grid, int league,
                                int dayIndex, int slot)
{
    const MatchRecord &r = grid.get(slot, league, dayIndex);
    const int home = TeamSlotOf(league, r.HomeTeam), away = TeamSlotOf(league, r.AwayTeam);
    // Only the first record with this pairing is considered; it is shown only when the cell still
    // holds its own value and is the cell FixtureOf picks for it.
    for (const OwnResult &own : records)
        if (own.HomeSlot == home && own.AwaySlot == away)
            return own.Own == ValueOf(r) &&
                           FixtureOf(grid, league, own) == FixturePlace{dayIndex, slot}
                       ? &own
                       : nullptr;
    return nullptr;
}

int ShownOwnResultCount(const OwnResults &records, const MatchGrid &grid, int league)
{
    return int(std::count_if(records.begin(), records.end(), [&](const OwnResult &own) {
        const FixturePlace at = FixtureOf(grid, league, own);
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

QList<TypedResult> TypedResults(const MatchGrid &grid, int league, int dayIndex,
                                const DayRecords &typed)
{
    QList<TypedResult> changed;
    // Only slots below the league's matches per day are compared, and a slot with an unknown team
    // name is ignored.
    for (int s = 0; s < MatchesPerDay(league); ++s) {
        const MatchRecord &shown = grid.get(s, league, dayIndex);
        const int home = TeamSlotOf(league, shown.HomeTeam);
        const int away = TeamSlotOf(league, shown.AwayTeam);
        if (home >= 0 && away >= 0 && !(ValueOf(shown) == ValueOf(typed[s])))
            changed.append({dayIndex, qint16(home), qint16(away), ValueOf(typed[s])});
    }
    return changed;
}

void ApplyTypedResults(OwnResults &records, MatchGrid &grid, int league,
                       const QList<TypedResult> &typed)
{
    for (const TypedResult &t : typed) {
        const FixturePlace at = FindFixture(grid, league, t.HomeSlot, t.AwaySlot, t.dayIndex);
        // A pairing no longer in the grid is skipped and gets no record.
        if (!at.found())
            continue;
        MatchRecord &r = *grid.at(at.slot, league, at.dayIndex);
        // The previous value is read before the cell is overwritten; a new record keeps it as the
        // official value.
        const MatchValue was = ValueOf(r);
        SetValue(r, t.Value);
        const qint16 day = qint16(at.dayIndex + 1);
        if (OwnResult *own = recordOf(records, t.HomeSlot, t.AwaySlot)) {
            own->Own = t.Value;
            own->Day = day;
            // Typing the official value again removes the record, as own and official then agree;
            // own points into records, which gives its index.
            if (t.Value == own->Official)
                records.removeAt(own - records.data());
        } else if (!(t.Value == was)) {
            records.append({day, t.HomeSlot, t.AwaySlot, t.Value, was});
        }
    }
    sortRecords(records);
}

OwnMergeResult MergeOwnResults(const OwnResults &records, MatchGrid &grid, int league,
                               NewData from)
{
    OwnMergeResult result;
    struct Told {
        FixturePlace at;
        DroppedOwnResult dropped;
    };
    QList<Told> told;
    for (OwnResult own : records) {
        const FixturePlace at = FixtureOf(grid, league, own);
        if (!at.found()) {
            result.kept.append(own); // listed, not applied
            continue;
        }
        MatchRecord &r = *grid.at(at.slot, league, at.dayIndex);
        const MatchValue official = ValueOf(r);
        // The own value is reapplied when the official value is unchanged or, on an import, when
        // the new data already holds the own value; e.g. own 2:1 over official 1:1 stays while the
        // new data still says 1:1.
        if (official == own.Official || (from == NewData::Import && official == own.Own)) {
            SetValue(r, own.Own);
            own.Day = qint16(at.dayIndex + 1);
            result.kept.append(own);
        } else if (!(official == own.Own)) {
            told.append({at, {r.KickOff, r.HomeTeam, r.AwayTeam, own.Own, official}});
        }
    }
    // Dropped records are reported in grid order, by day index and then slot.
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
    // Walks backwards so that removeAt does not shift records still to be visited.
    for (qsizetype i = records.size() - 1; i >= 0; --i) {
        const OwnResult own = records[i];
        if (!all && (own.HomeSlot != homeSlot || own.AwaySlot != awaySlot))
            continue;
        const FixturePlace at = FixtureOf(grid, league, own);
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
