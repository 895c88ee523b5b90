/*
 * Builds the request token: a fixed prefix, the clock's Unix time, the stored client identifiers
 * with a degree sign between, then every byte's high bit flipped.
 */
#include "client_token.h"

#include "core/clock.h"
#include "core/program_settings.h"
#include "core/scramble.h"

namespace ktf {

QByteArray ClientToken(const ProgramSettings &settings, const Clock &clock)
{
    QByteArray token = "KTF1112-";
    token += QByteArray::number(UnixTime(clock.now()));
    token += QByteArray::number(settings.ClientId1);
    token += settings.ClientId;
    token += '\xB0'; // degree sign
    token += settings.ClientId0;
    return FlipHighBit(token);
}

} // namespace ktf
