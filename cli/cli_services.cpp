#include "cli_services.h"

#include "core/client_id.h"
#include "net/client_platform.h"
#include "net/server_address.h"

namespace ktf {
namespace {

ProgramSettings startUpSettings(CliContext &c)
{
    ProgramSettings program;
    LoadProgramSettings(c.settings, program, c.state.DataVersion);
    EnsureClientIds(c.settings, program, QtClientPlatform());
    return program;
}

} // namespace

CliServices::CliServices(CliContext &c)
    : program(startUpSettings(c)),
      fetcher(program, ConfiguredServerAddress(c.settings), c.clock),
      network(fetcher, c.settings, c.state.DataVersion),
      store(c.state, c.settings, network, ui, c.clock)
{
}

} // namespace ktf
