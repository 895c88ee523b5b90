#pragma once
// The other tables of a season beside the main one: home and away tables, the
// two halves of the season and the form table over the last match days. Each
// is counted by the table engine's rule and ranked by RankTable, without
// deductions (they belong to the full table only).
#include "league_model.h"

namespace ktf {

enum class TableViewKind { Home, Away, FirstHalf, SecondHalf, Form };

inline constexpr int kFormDaysMin = 3;
inline constexpr int kFormDaysMax = 10;
inline constexpr int kFormDaysDefault = 5;

struct TableViewChoice {
    TableViewKind kind = TableViewKind::Home;
    int formDays = kFormDaysDefault; // the form table's K, kFormDaysMin .. kFormDaysMax

    bool operator==(const TableViewChoice &) const = default;
};

// The match days 1-based, first .. last (empty when first > last), that a view
// counts up to the shown day: the first half is days 1 .. MatchDayCount / 2,
// the second half the days after it, the form table the last K days up to
// the shown one (none before day 1).
struct DayRange {
    int first = 1;
    int last = 0;
};
DayRange ViewDays(TableViewChoice choice, int league, int day);

// A fresh table with the view of `league` after match day `day` (0 .. 38):
// Team and LogoId as the built-in lists have them, the counts of the view,
// Rank by RankTable. Free slots rank last, as in the main table.
LeagueTable ComputeViewTable(const MatchGrid &grid, int league, int day, TableViewChoice choice);

// "Heimtabelle", "Auswärtstabelle", "Hinrunde", "Rückrunde" or
// "Formtabelle (letzte K Spieltage)", Windows-1252.
Text ViewTitle(TableViewChoice choice);

} // namespace ktf
