#pragma once
// The program's own data server: the ktf-server that lies beside the running
// program, serving the season that ships with it. Started at the first
// request that needs it, bound to loopback, and never outliving the program
// that started it: its standard input is a pipe from this process, which the
// system closes however this process ends, and the server ends when it
// closes (with the parent's death signal as a second line).
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QProcess;

namespace ktf {

class OwnServer {
public:
    // The server program and the season folder it serves.
    struct Files {
        QString program;
        QString season;
    };

    // The ktf-server beside the programs of `programDir` with the season of
    // its prefix: in the same folder once installed or unpacked, in the
    // build tree in ../server. Nullopt when either is missing.
    static std::optional<Files> FindBeside(const QString &programDir);

    // The port the server takes when it is free: KTF_OWN_SERVER_PORT when it
    // names a port (0: any free one), else the data server's default port.
    static quint16 PreferredPort();

    OwnServer(Files files, quint16 preferredPort);
    // Ends the server.
    ~OwnServer();
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    // Starts the server unless it runs and waits, handling pending events,
    // until it accepts connections: on the preferred port when that is free,
    // else on one the system picks. Its address ("127.0.0.1:PORT"), or empty
    // when it could not be started (not tried again) or when `abandoned`
    // turned true meanwhile.
    QByteArray Start(const bool &abandoned);
    // The address of the running server; empty when none runs.
    QByteArray Address() const;
    // The server's process id; 0 when none runs.
    qint64 ProcessId() const;

private:
    enum class Launch { Listening, Failed, Abandoned };
    Launch launch(quint16 port, const bool &abandoned);
    bool running() const;

    Files m_files;
    quint16 m_preferredPort;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_address;
    bool m_failed = false;
};

} // namespace ktf
