#pragma once
// Where the data server is, asked at every request, so that a server the
// user names in the options applies to the next request.
#include <QByteArray>

namespace ktf {

class ServerLocation {
public:
    virtual ~ServerLocation() = default;
    // The address (host:port) a request goes to. May start the program's own
    // server first, handling pending events meanwhile, and gives up (empty)
    // when `abandoned` turns true or no server can be had.
    virtual QByteArray RequestAddress(const bool &abandoned) = 0;
    // The address requests go to, without starting anything: for telling
    // whether the server is on this machine.
    virtual QByteArray KnownAddress() const = 0;
};

} // namespace ktf
