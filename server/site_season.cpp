#include "site_season.h"

#include "season_library.h"

#include "core/deductions.h"
#include "core/season_records.h"
#include "core/table_engine.h"
#include "core/ui_ports.h"

namespace ktf {

SiteSeason::SiteSeason(SeasonLibrary &library) : m_library(library)
{
    InitPositionColours(m_season.Colours);
    for (int l = 0; l < kLeagueCount; ++l)
        ResetTeams(m_season.MainTable, l);
}

void SiteSeason::Refresh()
{
    SilentStatus status;
    SilentUi ui;
    for (int l = 0; l < kLeagueCount; ++l) {
        const SeasonLibrary::League league = m_library.league(l);
        if (league.stamp == m_stamps[l]) // 0 for a league without data
            continue;
        // An empty text clears the league: a league whose file went away
        // shows no data.
        ParseSeasonRecords(m_season.Grid, m_season.MainTable, league.present ? league.records : Text(),
                           l, status, ui);
        ApplyDeductions(m_season.MainTable, l, league.present ? league.deductions : Text());
        m_stamps[l] = league.present ? league.stamp : 0;
        m_days[l] = league.present ? ListedMatchDays(m_season.Grid, l) : 0;
    }
}

} // namespace ktf
