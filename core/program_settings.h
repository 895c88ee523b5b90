#pragma once
// Program-wide connection and start-up settings and the client identifiers,
// filled at start by LoadProgramSettings and changed by the options window and
// the data import. Every request and the start-up read them.
#include <QByteArray>

namespace ktf {

struct ProgramSettings {
    bool ProxyEnabled = false;
    QByteArray ProxyAddress;
    qint16 ProxyPort = 0;
    QByteArray ProxyUser;
    QByteArray ProxyPassword; // plain text in memory, scrambled in the store
    qint32 ServerTimeoutMs = 30000;
    bool AutoDownload = true;
    bool AutoUpdate = true;
    // Client identifiers: adapter address, computer name, system code (-1: none yet).
    QByteArray ClientId;
    QByteArray ClientId0;
    qint16 ClientId1 = -1;
};

} // namespace ktf
