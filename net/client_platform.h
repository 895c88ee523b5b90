#pragma once
// The client identifiers as this platform can read them: the hardware address
// of the first network interface that is up and not loopback, the host name,
// and a system code that stays the same on every Linux machine.
#include "core/client_id.h"

namespace ktf {

class QtClientPlatform final : public ClientPlatform {
public:
    QByteArray AdapterAddress() const override;
    QByteArray ComputerName() const override;
    std::optional<SystemVersion> ReadSystemVersion() const override;
};

} // namespace ktf
