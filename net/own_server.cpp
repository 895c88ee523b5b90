#include "own_server.h"

#include "core/server_port.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <csignal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ktf {
namespace {

// How often a waiting start looks whether it has been abandoned.
constexpr int kAbandonCheckMs = 50;
// A server that has not begun to listen by then will not.
constexpr int kStartLimitMs = 30000;

// Whether nobody listens on the loopback port: a bind as the server makes
// it (with SO_REUSEADDR, so that connections of an earlier server that
// linger in TIME_WAIT do not count).
bool portIsFree(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool free = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return free;
}

bool isExecutable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

std::optional<OwnServer::Files> OwnServer::FindBeside(const QString &programDir)
{
    for (const QString &folder : {programDir, programDir + QStringLiteral("/../server")}) {
        const QString program = QDir::cleanPath(folder + QStringLiteral("/ktf-server"));
        if (!isExecutable(program))
            continue;
        const QString season = QDir::cleanPath(folder + QStringLiteral("/" KTF_SEASON_FROM_BIN));
        if (QFileInfo::exists(season + QStringLiteral("/league0.txt")))
            return Files{program, season};
    }
    return std::nullopt;
}

quint16 OwnServer::PreferredPort()
{
    bool ok = false;
    const uint port = qEnvironmentVariable("KTF_OWN_SERVER_PORT").toUInt(&ok);
    // 0: any free port.
    return ok && port <= 65535 ? quint16(port) : kDefaultServerPort;
}

OwnServer::OwnServer(Files files, quint16 preferredPort)
    : m_files(std::move(files)), m_preferredPort(preferredPort)
{
}

OwnServer::~OwnServer()
{
    if (!m_process)
        return;
    // Its lifeline: the server stops when its input closes.
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

bool OwnServer::running() const { return m_process && m_process->state() == QProcess::Running; }

QByteArray OwnServer::Address() const { return running() ? m_address : QByteArray(); }

qint64 OwnServer::ProcessId() const { return running() ? m_process->processId() : 0; }

QByteArray OwnServer::Start(const bool &abandoned)
{
    if (running())
        return m_address;
    if (m_failed || abandoned)
        return {};
    // Two programs may find the port free at once; the one whose server
    // then cannot listen on it takes a free port.
    Launch result = portIsFree(m_preferredPort) ? launch(m_preferredPort, abandoned) : Launch::Failed;
    if (result == Launch::Failed)
        result = launch(0, abandoned);
    if (result == Launch::Failed)
        m_failed = true;
    return result == Launch::Listening ? m_address : QByteArray();
}

OwnServer::Launch OwnServer::launch(quint16 port, const bool &abandoned)
{
    m_process.reset();
    m_address.clear();
    auto process = std::make_unique<QProcess>();
    process->setProgram(m_files.program);
    process->setArguments({QStringLiteral("--data"), m_files.season, QStringLiteral("--bind"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(port),
                           QStringLiteral("--end-with-stdin")});
    // Its log is nobody's business here; what this program prints stays its own.
    process->setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    const pid_t parent = ::getpid();
    process->setChildProcessModifier([parent] {
        // Between fork and exec: only calls that are safe there.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1); // the parent died before the signal was set
    });

    QEventLoop loop;
    QByteArray out;
    QObject::connect(process.get(), &QProcess::readyReadStandardOutput, &loop, [&] {
        out += process->readAllStandardOutput();
        if (out.contains('\n'))
            loop.quit();
    });
    QObject::connect(process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process.get(), &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
        if (abandoned)
            loop.quit();
    });
    watch.start(kAbandonCheckMs);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(kStartLimitMs);

    process->start(QIODevice::ReadWrite);
    if (process->state() != QProcess::NotRunning && !abandoned)
        loop.exec();
    watch.stop();
    limit.stop();

    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    if (abandoned || !out.contains('\n') || !line.startsWith("listening on ") ||
        process->state() != QProcess::Running) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(5000);
        }
        return abandoned ? Launch::Abandoned : Launch::Failed;
    }
    m_address = line.mid(int(sizeof "listening on ") - 1);
    m_process = std::move(process);
    return Launch::Listening;
}

} // namespace ktf
