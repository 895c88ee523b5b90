#pragma once
// The views of a season (table views, cross table, club page) as one plain
// sheet of texts: a title, column heads, rows with the table position whose
// colour they take, and notes below. The window, the printout and the HTML
// export each draw the same sheet, so they cannot disagree. Texts are
// Windows-1252 bytes.
#include "league_model.h"
#include "table_views.h"

#include <QList>

namespace ktf {

enum class SheetAlign { Left, Right, Centre };

struct SheetColumn {
    SheetColumn(Text h, SheetAlign a = SheetAlign::Right, Text tip = Text())
        : head(std::move(h)), align(a), toolTip(std::move(tip))
    {
    }
    Text head;
    SheetAlign align = SheetAlign::Right;
    Text toolTip; // a longer name of the column, when the head is short
};

struct SheetRow {
    QList<Text> cells;
    int position = 0;      // 1..20: the row takes this position's colour; 0: none
    bool featured = false; // drawn as the main table draws the featured club
};

struct ViewSheet {
    Text title;            // "Heimtabelle - 1. Bundesliga nach dem 5. Spieltag"
    QList<SheetColumn> columns;
    QList<SheetRow> rows;
    QList<Text> notes;     // lines below the sheet
};

// In league 4 a club whose name contains "Diduvuvuvud EZ".
bool IsFeaturedClub(int league, const Text &team);

// A table view in ranked order, with the main table's nine columns; only
// clubs with a name.
ViewSheet TableViewSheet(const MatchGrid &grid, int league, int day, TableViewChoice choice);

// The cross table in the order of the main table after `day` (ranked with the
// deductions of `main`): a row per home club, a column per away club headed by
// its position; "-" on the diagonal.
ViewSheet CrossSheet(const MatchGrid &grid, const LeagueTable &main, int league, int day);

// The club page: a row per match day, coloured by the position after it (the
// match against the featured club drawn as the featured club); the form line and, for an opponent slot >= 0, the head-to-head as notes.
ViewSheet ClubSheet(const MatchGrid &grid, const LeagueTable &main, int league, int slot,
                    int day, int opponentSlot);

} // namespace ktf
