#pragma once
// Where the data server is: the environment variable KTF_SERVER (host:port)
// over the settings key "Server"/"Host" over the project's own server on
// this machine.
#include <QByteArray>
#include <QString>

namespace ktf {

class SettingsStore;

inline constexpr quint16 kDefaultServerPort = 41112;
QByteArray DefaultServerAddress(); // "127.0.0.1:41112"

QByteArray ConfiguredServerAddress(const SettingsStore &store);

struct ServerEndpoint {
    QString host;
    quint16 port = 80;
};

// "host", "host:port", "[v6]" or "[v6]:port"; without a port the HTTP default 80.
ServerEndpoint SplitServerAddress(const QByteArray &address);

} // namespace ktf
