#pragma once
// The stored copies of all six leagues decoded in one go, from a settings
// file's values: the start does this on another thread while the window is
// built, and the season store takes a league from here when its stored copy
// is still the one that was decoded.
#include "league_model.h"
#include "settings_file.h"

#include <QByteArray>

#include <array>
#include <memory>

namespace ktf {

struct DecodedCopies {
    // The stored (scrambled) copy each league was decoded from; empty where
    // the league has no copy or its copy does not read completely.
    std::array<QByteArray, kLeagueCount> stored;
    std::unique_ptr<MatchGrid> grid = std::make_unique<MatchGrid>();
};

DecodedCopies DecodeStoredCopies(const SettingsValues &values);

} // namespace ktf
