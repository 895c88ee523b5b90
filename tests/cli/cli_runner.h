#pragma once
// Runs ktf-cli as a child process with a home of its own for the settings.
#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace ktf::test {

// Day 1 of a league of 18: nine fixtures, two with results, as a server file.
inline const QByteArray kDayOne = "1|1308111530|15|0|3|1;||2|7|1|1;||1|3||;||4|5||;||6|8||;||9|10||;"
                                  "||11|12||;||13|14||;||16|17||";

struct CliRun {
    int code = -1; // -1: did not finish or crashed
    QByteArray out;
    QByteArray err;
};

// Days 1 (13.08.11) and 2 (20.08.11) of the 1. Bundesliga as a season file,
// two results on each, both days complete, so that the current match day can
// follow the date: Mönchengladbach (15) beats Dortmund (0) 3:1, Bayern (2) -
// Hamburg (7) 1:1; then Dortmund - Bayern 0:3, Hamburg - Mönchengladbach 0:0.
inline const QByteArray kTwoDays = "1|1308111530|15|0|3|1;||2|7|1|1;||1|3||;||4|5||;||6|8||;||9|10||;"
                                   "||11|12||;||13|14||;||16|17||;"
                                   "2|2008111530|0|2|0|3;||7|15|0|0;||1|4||;||3|5||;||6|9||;||8|10||;"
                                   "||11|13||;||12|14||;||16|17||";

// Runs `program` with `args`: `configHome` becomes XDG_CONFIG_HOME; `env`
// adds or replaces variables (KTF_SERVER is "none" unless given); `stdoutFile`, when given, receives the
// standard output instead of `out`.
inline CliRun RunProgram(const QString &program, const QStringList &args,
                         const QString &configHome,
                         const QList<std::pair<QString, QString>> &env = {},
                         const QString &stdoutFile = QString())
{
    QProcess p;
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // No own data server unless a test asks for one (KTF_SERVER empty).
    e.insert(QStringLiteral("KTF_SERVER"), QStringLiteral("none"));
    for (const auto &[name, value] : env)
        e.insert(name, value);
    p.setProcessEnvironment(e);
    // Wait in an event loop, so that a server living in the test's thread answers meanwhile.
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    p.start(program, args);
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

// ktf-cli with `args` (see RunProgram).
inline CliRun RunCli(const QStringList &args, const QString &configHome,
                     const QList<std::pair<QString, QString>> &env = {},
                     const QString &stdoutFile = QString())
{
    return RunProgram(QStringLiteral(KTF_CLI), args, configHome, env, stdoutFile);
}

// ktf-cli with arguments of any bytes but NUL and a final line feed.
// QProcess passes its arguments as UTF-8, so the shell makes them: printf
// writes each byte from its octal number.
inline CliRun RunCliBytes(const QList<QByteArray> &args, const QString &configHome,
                          const QList<std::pair<QString, QString>> &env = {})
{
    QString script = QStringLiteral("exec \"$0\"");
    for (const QByteArray &arg : args) {
        script += QStringLiteral(" \"$(printf '");
        for (const char c : arg)
            script += QStringLiteral("\\%1").arg(uint(static_cast<unsigned char>(c)), 3, 8, QLatin1Char('0'));
        script += QStringLiteral("')\"");
    }
    return RunProgram(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), script, QStringLiteral(KTF_CLI)}, configHome, env);
}

// A home of its own per test, files written into it, and runs on a fixed date.
class CliFixture : public ::testing::Test {
protected:
    CliRun run(const QStringList &args, const char *today = "2011-08-14")
    {
        return RunCli(args, home.path(), {{QStringLiteral("KTF_TODAY"), QString::fromLatin1(today)}});
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = home.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir home;
};

} // namespace ktf::test
