#pragma once
// The tables the pages of the web site are made of: a league table (the main
// table with positions, trend arrows, zones and deductions, a view, or the
// home page's compact form) and the fixtures and results of a match day. Each
// takes computed core data, so any name that reaches it is escaped here.
#include "core/league_model.h"

#include <QByteArray>

namespace ktf {

struct StandingsOptions {
    int day = 1;                             // the day the club links ask for
    const LeagueTable *before = nullptr;     // the table a day earlier: trend arrows
    const PositionColours *colours = nullptr; // zones coloured and named
    bool compact = false;                    // place, club, games, difference, points only
};

// The rows of `table` in rank order, each club name linked to its page. With
// colours, a legend of the league's zones follows; a club with a deduction is
// marked and named below the table, its reason linked when it is a web address.
QByteArray StandingsHtml(const LeagueTable &table, int league, const StandingsOptions &options);

// The fixtures and results of match day `day` (1-based), grouped by kick-off;
// club names link to their pages, crests from the built-in lists.
QByteArray MatchDayHtml(const MatchGrid &grid, int league, int day);

// "/ktf/?l=..&d=..&c=.." (escaped for an attribute): the page of a club.
QByteArray ClubHref(int league, int day, int slot);
// The crest of the club of `slot` (an image with its size); "" for a free
// slot. Without `named` it has no alternative text: the name stands beside it.
QByteArray CrestHtml(int league, int slot, bool named = false);
// "RRGGBB" of a position's colour.
QByteArray PositionColourHex(const PositionColours &colours, int league, int place);

} // namespace ktf
