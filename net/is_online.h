#pragma once
#include <QByteArray>

namespace ktf {

// Online when a network interface other than loopback is up with an address,
// or when the data server (host or host:port) is on this machine.
bool IsOnline(const QByteArray &serverAddress);
// Whether the data server (host or host:port, an IPv6 host in brackets) is
// this machine: "localhost" or a loopback address.
bool IsLocalServer(const QByteArray &serverAddress);

} // namespace ktf
