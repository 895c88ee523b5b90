#pragma once
// ktf-server as a child process on a loopback port of the system's choosing,
// serving season files written for the test. Tests that use it define
// KTF_SERVER (the server's path).
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

namespace ktf::test {

class ServerProcess {
public:
    // `leagues` maps a league index to the text of its file league<N>.txt.
    bool start(const QMap<int, QByteArray> &leagues)
    {
        for (auto it = leagues.begin(); it != leagues.end(); ++it) {
            QFile f(data.filePath(QStringLiteral("league%1.txt").arg(it.key())));
            if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
                return false;
        }
        return serve(data.path());
    }
    // Serves the season files of `dir` instead.
    bool serve(const QString &dir)
    {
        process.start(QStringLiteral(KTF_SERVER),
                      {QStringLiteral("--data"), dir, QStringLiteral("--bind"),
                       QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0")});
        // It names its port on stdout once it accepts connections.
        QByteArray out;
        while (!out.contains('\n')) {
            if (!process.waitForReadyRead(30000))
                return false;
            out += process.readAllStandardOutput();
        }
        const QByteArray line = out.left(out.indexOf('\n')).trimmed();
        address = line.mid(line.lastIndexOf(' ') + 1);
        return line.startsWith("listening on ");
    }
    ~ServerProcess()
    {
        process.terminate();
        process.waitForFinished(30000);
    }

    QTemporaryDir data;
    QProcess process;
    QByteArray address; // host:port
};

} // namespace ktf::test
