#pragma once
// The season as the web site shows it: each league's record text and
// deductions from the library, read into one match grid and main table, and
// read again only when the league's version stamp changes.
#include "core/league_model.h"

#include <array>

namespace ktf {

class SeasonLibrary;

class SiteSeason {
public:
    explicit SiteSeason(SeasonLibrary &library);

    // Looks at the library's files (re-read when changed) and brings every
    // league up to them.
    void Refresh();

    const SeasonState &state() const { return m_season; }
    // The league's version stamp; 0 without data.
    quint32 stamp(int league) const { return m_stamps[league]; }
    // How many match days the league lists (0: no data to show).
    int listedDays(int league) const { return m_days[league]; }

private:
    SeasonLibrary &m_library;
    SeasonState m_season;
    std::array<quint32, kLeagueCount> m_stamps{};
    std::array<int, kLeagueCount> m_days{};
};

} // namespace ktf
