/*
 * Builds a command's services the way start-up does: program settings and data versions are loaded
 * and client identifiers ensured before anything that fetches is made.
 */
#include "cli_services.h"

#include "core/client_id.h"
#include "net/client_platform.h"

namespace ktf {
namespace {

ProgramSettings startUpSettings(SettingsStore &settings, SeasonState &state)
{
    ProgramSettings program;
    LoadProgramSettings(settings, program, state.DataVersion);
    EnsureClientIds(settings, program, QtClientPlatform());
    return program;
}

} // namespace

// Members start in declaration order, so program exists before fetcher reads it and ui before
// store.
CliServices::CliServices(const Clock &clock, SettingsStore &settings, SeasonState &state)
    : program(startUpSettings(settings, state)),
      servers(settings),
      fetcher(program, servers, clock),
      network(fetcher),
      store(state, settings, network, ui, clock)
{
}

} // namespace ktf
