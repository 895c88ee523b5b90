#pragma once
// Small helpers shared by the fuzz targets: the input's first byte picks a
// league, and a broken property stops the run with a message (libFuzzer then
// keeps the input as a crash).
#include "core/clock.h"
#include "core/league_model.h"
#include "core/season_store.h"
#include "core/settings.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ktf::fuzz {

inline QByteArray Bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// First byte: the league (its value modulo 6, so '0'..'5' name leagues 0..5);
// the rest: the text.
struct LeagueInput {
    int league = 0;
    QByteArray text;
};
inline bool SplitLeague(const std::uint8_t *data, std::size_t size, LeagueInput &out)
{
    if (size == 0)
        return false;
    out.league = data[0] % kLeagueCount;
    out.text = Bytes(data + 1, size - 1);
    return true;
}

// A folder for the store's files for the whole run; in memory where the
// system offers it, since the store syncs every write to disk.
inline const QTemporaryDir &ScratchDir()
{
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/ktf-fuzz-XXXXXX")
                                       : QDir::tempPath() + QStringLiteral("/ktf-fuzz-XXXXXX"));
    return dir;
}

// A season store for parsing only: no server, no window, no settings file.
struct ParseOnlyStore {
    SeasonState state;
    FixedClock clock{QDate(2012, 3, 1)};
    UnreachableSource source;
    SilentUi ui;
    SilentStatus status;
    SettingsStore settings{QStringLiteral("/nonexistent/ktf-fuzz.ini")};
    SeasonStore store{state, settings, source, ui, clock};
};

[[noreturn]] inline void Fail(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::abort();
}

} // namespace ktf::fuzz

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond))                                                                               \
            ::ktf::fuzz::Fail(#cond, __FILE__, __LINE__);                                          \
    } while (0)
