#pragma once
// The league catalogue of the season, the built-in team lists and the two
// structures everything else works on: the match grid and the league table.
// Texts are Windows-1252 bytes (see cp1252.h).
#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>
#include <cstring>

namespace ktf {

using Text = QByteArray;

// Fixed capacities: the maxima over all leagues. Smaller leagues leave the
// upper slots empty; nothing is ever resized.
inline constexpr int kLeagueCount = 6;
inline constexpr int kTeamSlots = 20;
inline constexpr int kMatchSlots = 10;
inline constexpr int kMatchDays = 38;

inline constexpr bool IsLeague(int league) { return league >= 0 && league < kLeagueCount; }
inline constexpr bool IsTeamSlot(int slot) { return slot >= 0 && slot < kTeamSlots; }

Text LeagueName(int league, bool longForm);
// "Keine Daten für <Liga> vorhanden": what every view says of a league whose
// stored copy holds no fixture (short league name, Windows-1252).
Text NoDataText(int league);
qint16 TeamCount(int league);
qint16 MatchesPerDay(int league);
qint16 MatchDayCount(int league);
// Last-index forms: count minus one (loops run inclusively up to them).
qint16 LastTeamIndex(int league);
qint16 LastMatchSlotIndex(int league);
qint16 LastMatchDayIndex(int league);

// The comma-separated built-in lists of a league (20 entries each); "" outside 0..5.
Text DefaultTeams(int league);
Text DefaultLogoIds(int league);
// The lists split into their 20 entries.
QList<Text> DefaultTeamList(int league);
// The team slot of a club of the league by its exact name, or -1.
int TeamSlotOf(int league, const Text &team);

struct MatchRecord {
    Text HomeTeam;
    Text AwayTeam;
    qint16 HomeGoals = 0;
    qint16 AwayGoals = 0;
    bool Played = false;
    Text KickOff; // "dd.mm.yy hh:mm"

    bool operator==(const MatchRecord &) const = default;
};

// Every fixture of every league and match day, indexed by (match slot, league,
// day index). Access outside the capacities is refused: at() gives nullptr and
// get() an empty record, so no caller can reach memory beyond the grid.
class MatchGrid {
public:
    static constexpr bool Contains(int slot, int league, int dayIndex)
    {
        return slot >= 0 && slot < kMatchSlots && IsLeague(league) && dayIndex >= 0 &&
               dayIndex < kMatchDays;
    }
    MatchRecord *at(int slot, int league, int dayIndex)
    {
        return Contains(slot, league, dayIndex) ? &m_records[index(slot, league, dayIndex)]
                                                : nullptr;
    }
    const MatchRecord *at(int slot, int league, int dayIndex) const
    {
        return Contains(slot, league, dayIndex) ? &m_records[index(slot, league, dayIndex)]
                                                : nullptr;
    }
    const MatchRecord &get(int slot, int league, int dayIndex) const;

    bool operator==(const MatchGrid &) const = default;

private:
    static constexpr std::size_t index(int slot, int league, int dayIndex)
    {
        return (static_cast<std::size_t>(league) * kMatchDays + dayIndex) * kMatchSlots + slot;
    }
    std::array<MatchRecord, kLeagueCount * kMatchDays * kMatchSlots> m_records{};
};

struct TableRow {
    Text Team;
    qint16 LogoId = 0;
    qint16 Won = 0;
    qint16 Lost = 0;
    qint16 Drawn = 0;
    qint16 GoalDiff = 0;
    qint16 GoalsFor = 0;
    qint16 GoalsAgainst = 0;
    qint16 Points = 0;
    qint16 Rank = 0;
    qint16 Games = 0;
    qint16 Deduction = 0;
    Text DeductionLink;

    bool operator==(const TableRow &) const = default;
};

// One row per (league, team slot). Rows stay in slot order; Rank holds the position.
class LeagueTable {
public:
    TableRow *row(int league, int slot)
    {
        return IsLeague(league) && IsTeamSlot(slot) ? &m_rows[league * kTeamSlots + slot]
                                                    : nullptr;
    }
    const TableRow *row(int league, int slot) const
    {
        return IsLeague(league) && IsTeamSlot(slot) ? &m_rows[league * kTeamSlots + slot]
                                                    : nullptr;
    }
    // The slot holding position `rank` (1..20) in that league, or -1.
    int slotAtRank(int league, int rank) const;

    bool operator==(const LeagueTable &) const = default;

private:
    std::array<TableRow, kLeagueCount * kTeamSlots> m_rows{};
};

// Sets Team and LogoId of all 20 slots of the league from the built-in lists;
// every other field stays as it was. Does nothing outside 0..5.
void ResetTeams(LeagueTable &table, int league);

// Background colour texts ("&HBBGGRR") per table position 1..20 and league.
class PositionColours {
public:
    Text colour(int position, int league) const;
    void set(int position, int league, const Text &colour);

private:
    std::array<Text, kTeamSlots * kLeagueCount> m_colours{};
};
void InitPositionColours(PositionColours &colours);
// "&HBBGGRR" read in blue-green-red order, returned as 0xRRGGBB; 0 when unreadable.
std::uint32_t ColourLiteralToRgb(const Text &literal);
// The same, telling an unreadable text apart: false leaves `rgb` unchanged.
bool ReadColourLiteral(const Text &literal, std::uint32_t &rgb);

bool StrEqualIgnoringCase(const Text &a, const Text &b);

// Exact, case-sensitive comparison in mode 0; any other mode ignores case.
// Inline: the table engine compares names in its innermost loop.
inline bool StrEqual(const Text &a, const Text &b, int mode = 0)
{
    if (a.size() != b.size())
        return false;
    if (mode != 0)
        return StrEqualIgnoringCase(a, b);
    return a.constData() == b.constData() ||
           std::memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}
Text BoolText(bool value);
bool TextBool(QByteArrayView text);

// Everything program-wide that the season's data consists of, owned by the
// application and handed to whoever needs it.
struct SeasonState {
    MatchGrid Grid;
    LeagueTable MainTable;
    qint16 CurrentLeague = 4;
    std::array<qint32, kLeagueCount> DataVersion{};
    PositionColours Colours;
};

} // namespace ktf
