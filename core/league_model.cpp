/*
 * Holds the season's league catalogue in constant tables and serves counts, names and logo ids
 * from them, passing the UTF-8 literals through cp. Lookups outside leagues 0..5 give zero counts
 * or empty texts, and the split team lists and parsed logo ids are built once on first use. It
 * also implements the grid's bounded reads, the rank lookup, the position colours and the reading
 * of "&H" colour literals.
 */
#include "league_model.h"

#include "cp1252.h"

#include <QString>

namespace ktf {
namespace {

// One league's fixed data; teamNames and logoIds are comma-separated lists read by position, so
// the n-th name, the n-th logo id and team slot n belong together.
struct LeagueInfo {
    const char8_t *shortName;
    const char8_t *longName;
    qint16 teams;
    qint16 matchesPerDay;
    qint16 days;
    const char8_t *teamNames;
    const char *logoIds;
};

// clang-format off
const LeagueInfo kLeagues[kLeagueCount] = {
    {u8"1. Bundesliga", u8"1. Fußball Bundesliga", 18, 9, 34,
     u8"Borussia Dortmund,Bayer Leverkusen,Bayern München,Hannover 96,1. FSV Mainz 05,1. FC Nürnberg,1. FC Kaiserslautern,Hamburger SV,SC Freiburg,1. FC Köln,1899 Hoffenheim,VfB Stuttgart,Werder Bremen,FC Schalke 04,VfL Wolfsburg,Bor. Mönchengladbach,Hertha BSC,FC Augsburg,,",
     "210,236,222,218,337,212,214,211,245,213,442,215,202,206,246,221,209,342,0,0"},
    {u8"2. Bundesliga", u8"2. Fußball Bundesliga", 18, 9, 34,
     u8"Eintracht Frankfurt,FC St. Pauli,VfL Bochum,SpVgg Greuther Fürth,Erzgebirge Aue,Energie Cottbus,Fortuna Düsseldorf,MSV Duisburg,TSV 1860 München,Alemannia Aachen,1. FC Union Berlin,SC Paderborn 07,FSV Frankfurt,FC Ingolstadt 04,Karlsruher SC,Eintracht Braunschweig,Hansa Rostock,Dynamo Dresden,,",
     "205,234,229,331,424,249,223,216,204,225,330,422,354,4856,208,217,243,242,0,0"},
    {u8"3. Liga", u8"3. Fußball Liga", 20, 10, 38,
     u8"VfL Osnabrück,Rot-Weiß Oberhausen,Arminia Bielefeld,SV Wehen Wiesbaden,Rot-Weiß Erfurt,1. FC Saarbrücken,Kickers Offenbach,Jahn Regensburg,1. FC Heidenheim 1846,VfB Stuttgart II,SV Sandhausen,SV Babelsberg 03,SpVgg Unterhaching,FC Carl Zeiss Jena,VfR Aalen,Wacker Burghausen,Werder Bremen II,Chemnitzer FC,Preußen Münster,SV Darmstadt 98",
     "341,336,228,437,371,203,226,355,4497,443,491,334,248,372,440,436,426,340,207,235"},
    {u8"Regionalliga Nord", u8"Fußball Regionalliga Nord", 18, 9, 34,
     u8"VfL Wolfsburg II,VfB Lübeck,RB Leipzig,Hallescher FC,Holstein Kiel,Hertha BSC II,Hamburger SV II,Hannover 96 II,Energie Cottbus II,ZFC Meuselwitz,1. FC Magdeburg,SV Wilhelmshaven,VFC Plauen,TSV Havelse,Berliner AK 07,Germania Halberstadt,SV Meppen,FC St. Pauli II,,",
     "693,402,13247,373,385,464,449,3145,699,4965,427,432,468,403,4960,4859,378,454,0,0"},
    {u8"Regionalliga West", u8"Fußball Regionalliga West", 19, 9, 38,
     u8"TuS Koblenz,Eintracht Trier,Sportfreunde Lotte,1. FC Kaiserslautern II,Bor. Mönchengladbach II,Borussia Dortmund II,1. FC Köln II,Diduvuvuvud EZ,SC Verl,SC Wiedenbrück,FC Schalke 04 II,SV 07 Elversberg,1. FSV Mainz 05 II,VfL Bochum II,Bayer Leverkusen II,Fortuna Düsseldorf II,Rot-Weiss Essen,SC Idar-Oberstein,Fortuna Köln,",
     "2905,359,4440,441,725,433,2413,230,428,4082,697,435,692,495,423,2932,224,494,231,0"},
    {u8"Regionalliga Süd", u8"Fußball Regionalliga Süd", 18, 9, 34,
     u8"Bayern München II,Stuttgarter Kickers,Hessen Kassel,SpVgg Greuther Fürth II,1899 Hoffenheim II,Eintracht Frankfurt II,SC Freiburg II,TSV 1860 München II,SC Pfullendorf,Karlsruher SC II,1. FC Nürnberg II,Wormatia Worms,FC Memmingen,SG Sonnenhof Großasp.,FSV Frankfurt II,FC Ingolstadt 04 II,Waldhof Mannheim,Bayern Alzenau,,",
     "434,240,370,3483,4951,492,691,446,445,481,2860,347,4953,6015,4763,5522,338,6066,0,0"},
};

// Position ranges (first, last, colour) per league.
struct ColourRange { int league; int first; int last; const char *colour; };
// InitPositionColours gives positions first..last of the entry's league the entry's colour text; a
// later entry covering the same position would overwrite it.
const ColourRange kColourRanges[] = {
    {0, 1, 1, "&HAFEFFF"}, {0, 2, 3, "&HC4F9FF"}, {0, 4, 4, "&HE2FCFF"}, {0, 5, 6, "&HDDF0DD"},
    {0, 7, 15, "&HE0E0E0"}, {0, 16, 16, "&HEEEEFF"}, {0, 17, 18, "&HDDDDFF"}, {0, 19, 20, "&HC8D0D4"},
    {1, 1, 2, "&HDDF0DD"}, {1, 3, 3, "&HEEFFEE"}, {1, 4, 15, "&HE0E0E0"}, {1, 16, 16, "&HEEEEFF"},
    {1, 17, 18, "&HDDDDFF"}, {1, 19, 20, "&HC8D0D4"},
    {2, 1, 2, "&HDDF0DD"}, {2, 3, 3, "&HEEFFEE"}, {2, 4, 17, "&HE0E0E0"}, {2, 18, 20, "&HEEEEFF"},
    {3, 1, 1, "&HEEFFEE"}, {3, 2, 18, "&HE0E0E0"}, {3, 19, 20, "&HC8D0D4"},
    {4, 1, 1, "&HEEFFEE"}, {4, 2, 19, "&HE0E0E0"}, {4, 20, 20, "&HC8D0D4"},
    {5, 1, 1, "&HEEFFEE"}, {5, 2, 18, "&HE0E0E0"}, {5, 19, 20, "&HC8D0D4"},
};
// clang-format on

const LeagueInfo *info(int league)
{
    // The one range check behind the count and list functions below, which turn nullptr into 0 or
    // an empty text.
    return IsLeague(league) ? &kLeagues[league] : nullptr;
}

} // namespace

Text LeagueName(int league, bool longForm)
{
    // Unlike the others, LeagueName falls back to league 0 for anything outside 1..5, negatives
    // included, so it never returns an empty text.
    const LeagueInfo &l = kLeagues[league >= 1 && league <= 5 ? league : 0];
    return cp(longForm ? l.longName : l.shortName);
}

Text NoDataText(int league)
{
    return "Keine Daten f\xFCr " + LeagueName(league, false) + " vorhanden";
}

qint16 TeamCount(int league) { return info(league) ? info(league)->teams : qint16(0); }
qint16 MatchesPerDay(int league) { return info(league) ? info(league)->matchesPerDay : qint16(0); }
qint16 MatchDayCount(int league) { return info(league) ? info(league)->days : qint16(0); }
// For a league outside 0..5 the count is 0, so these give -1 and an inclusive loop up to them runs
// no times.
qint16 LastTeamIndex(int league) { return qint16(TeamCount(league) - 1); }
qint16 LastMatchSlotIndex(int league) { return qint16(MatchesPerDay(league) - 1); }
qint16 LastMatchDayIndex(int league) { return qint16(MatchDayCount(league) - 1); }

Text DefaultTeams(int league)
{
    return info(league) ? cp(info(league)->teamNames) : Text();
}

Text DefaultLogoIds(int league)
{
    return info(league) ? Text(info(league)->logoIds) : Text();
}

QList<Text> DefaultTeamList(int league)
{
    // Team names are split once per league; the lists never change.
    static const auto lists = [] {
        std::array<QList<Text>, kLeagueCount> all;
        for (int l = 0; l < kLeagueCount; ++l)
            all[l] = DefaultTeams(l).split(',');
        return all;
    }();
    return IsLeague(league) ? lists[league] : QList<Text>();
}

int TeamSlotOf(int league, const Text &team)
{
    if (team.isEmpty())
        return -1;
    // indexOf compares exact bytes, so any case or spelling difference gives -1; an empty name is
    // refused first because the lists hold empty entries for unused slots.
    const qsizetype i = DefaultTeamList(league).indexOf(team);
    return i < 0 ? -1 : int(i);
}

const MatchRecord &MatchGrid::get(int slot, int league, int dayIndex) const
{
    // A shared const default record lets callers read out-of-range cells by reference without a
    // null check.
    static const MatchRecord empty;
    const MatchRecord *r = at(slot, league, dayIndex);
    return r ? *r : empty;
}

int LeagueTable::slotAtRank(int league, int rank) const
{
    // If two rows hold the same rank the lowest slot wins; rank 0 matches the first row whose Rank
    // is still 0.
    for (int s = 0; s < kTeamSlots; ++s) {
        const TableRow *r = row(league, s);
        if (r && r->Rank == rank)
            return s;
    }
    return -1;
}

void ResetTeams(LeagueTable &table, int league)
{
    if (!IsLeague(league))
        return;
    // Logo ids are parsed once for all leagues; an id that toInt cannot read becomes 0.
    static const auto logos = [] {
        std::array<std::array<qint16, kTeamSlots>, kLeagueCount> all{};
        for (int l = 0; l < kLeagueCount; ++l) {
            const QList<Text> ids = DefaultLogoIds(l).split(',');
            for (int k = 0; k < kTeamSlots && k < ids.size(); ++k)
                all[l][k] = static_cast<qint16>(ids[k].toInt());
        }
        return all;
    }();
    const QList<Text> names = DefaultTeamList(league);
    // row() cannot return nullptr here: the league was checked and k stays below kTeamSlots.
    for (int k = 0; k < kTeamSlots && k < names.size(); ++k) {
        TableRow *r = table.row(league, k);
        r->Team = names[k];
        r->LogoId = logos[league][k];
    }
}

Text PositionColours::colour(int position, int league) const
{
    if (position < 1 || position > kTeamSlots || !IsLeague(league))
        return Text();
    // Stored position-major: position p of league l sits at (p-1)*6+l, e.g. position 3 of league 2
    // at index 14.
    return m_colours[(position - 1) * kLeagueCount + league];
}

void PositionColours::set(int position, int league, const Text &colour)
{
    if (position < 1 || position > kTeamSlots || !IsLeague(league))
        return;
    m_colours[(position - 1) * kLeagueCount + league] = colour;
}

void InitPositionColours(PositionColours &colours)
{
    // Only listed positions are set; every other position keeps the text it had.
    for (const ColourRange &r : kColourRanges) {
        for (int p = r.first; p <= r.last; ++p)
            colours.set(p, r.league, Text(r.colour));
    }
}

std::uint32_t ColourLiteralToRgb(const Text &literal)
{
    std::uint32_t rgb = 0;
    ReadColourLiteral(literal, rgb);
    return rgb;
}

bool ReadColourLiteral(const Text &literal, std::uint32_t &rgb)
{
    if (!literal.startsWith("&H"))
        return false;
    bool ok = false;
    // The hex digits after "&H" are in blue-green-red order; the next line swaps the outer bytes,
    // e.g. 0x0000FF becomes 0xFF0000.
    const uint bgr = literal.mid(2).toUInt(&ok, 16);
    if (!ok)
        return false;
    rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    return true;
}

bool StrEqualIgnoringCase(const Text &a, const Text &b)
{
    // Both texts are decoded from Windows-1252 first, so the case-insensitive compare also covers
    // non-ASCII letters.
    return fromCp1252(a).compare(fromCp1252(b), Qt::CaseInsensitive) == 0;
}

Text BoolText(bool value) { return value ? Text("Wahr") : Text("Falsch"); }

// Only the exact text "Wahr" reads as true; any other text, other capitalisation included, reads
// as false.
bool TextBool(QByteArrayView text) { return text == "Wahr"; }

} // namespace ktf
