#pragma once
// Runs ktf-cli as a child process with a home of its own for the settings.
#include <QByteArray>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTimer>

namespace ktf::test {

// Day 1 of a league of 18: nine fixtures, two with results, as a server file.
inline const QByteArray kDayOne = "1|1308111530|15|0|3|1;||2|7|1|1;||1|3||;||4|5||;||6|8||;||9|10||;"
                                  "||11|12||;||13|14||;||16|17||";

struct CliRun {
    int code = -1; // -1: did not finish or crashed
    QByteArray out;
    QByteArray err;
};

// `configHome` becomes XDG_CONFIG_HOME; `env` adds or replaces variables.
inline CliRun RunCli(const QStringList &args, const QString &configHome,
                     const QList<std::pair<QString, QString>> &env = {})
{
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    for (const auto &[name, value] : env)
        e.insert(name, value);
    p.setProcessEnvironment(e);
    // Wait in an event loop, so that a server living in the test's thread answers meanwhile.
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    p.start(QStringLiteral(KTF_CLI), args);
    CliRun r;
    if (!p.waitForStarted())
        return r;
    loop.exec();
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace ktf::test
