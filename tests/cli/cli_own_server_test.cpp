// ktf-cli without a data server named: it starts the server beside it on the
// season that ships with the program, ends it when it ends, and leaves a
// named server to be used instead.
#include "cli_runner.h"

#include "tests/support/server_process.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/prctl.h>
#include <sys/wait.h>

using ktf::test::CliRun;
using ktf::test::RunCli;

namespace {

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class CliOwnServer : public ::testing::Test {
protected:
    // Orphans of the programs run here become this process's children, so a
    // server left behind shows up in waitpid().
    static void SetUpTestSuite() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

    QList<std::pair<QString, QString>> env(const QString &server = QString()) const
    {
        return {{QStringLiteral("KTF_SERVER"), server},
                {QStringLiteral("KTF_OWN_SERVER_PORT"), QString::number(port)},
                {QStringLiteral("KTF_TODAY"), QStringLiteral("2012-06-01")}};
    }
    CliRun downloadAndTable(const QString &home, const QString &server = QString()) const
    {
        const CliRun download = RunCli({QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("0")},
                                       home, env(server));
        if (download.code != 0)
            return download;
        return RunCli({QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0")}, home, env(server));
    }
    // True when no process of this test's children is left (running or not reaped).
    static bool nothingLeftBehind()
    {
        int status = 0;
        return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
    }

    QTemporaryDir home;
    quint16 port = freePort();
};

} // namespace

TEST_F(CliOwnServer, DownloadsTheRealSeasonAndLeavesNoServer)
{
    const CliRun r = downloadAndTable(home.path());
    ASSERT_EQ(r.code, 0) << r.err.constData();
    EXPECT_TRUE(r.out.startsWith("1\t0\tBorussia Dortmund\t34\t25\t6\t3\t80\t25\t55\t81\n")) << r.out.constData();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData(); // the server's output is not the tool's
    EXPECT_TRUE(nothingLeftBehind());
}

// Two at once, with the same preferred port: the second takes another.
TEST_F(CliOwnServer, TwoAtOnceBothWork)
{
    QTemporaryDir other;
    QProcess downloads[2];
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), i == 0 ? home.path() : other.path());
        for (const auto &[name, value] : env())
            e.insert(name, value);
        downloads[i].setProcessEnvironment(e);
        downloads[i].start(QStringLiteral(KTF_CLI), {QStringLiteral("download"), QStringLiteral("--league"), QStringLiteral("0")});
    }
    for (QProcess &p : downloads) {
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    }
    for (const QTemporaryDir *dir : {&home, &other}) {
        const CliRun r = RunCli({QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0")}, dir->path(), env());
        EXPECT_TRUE(r.out.startsWith("1\t0\tBorussia Dortmund\t")) << r.out.constData();
    }
    EXPECT_TRUE(nothingLeftBehind());
}

TEST_F(CliOwnServer, ANamedServerIsUsedInstead)
{
    ktf::test::ServerProcess named;
    ASSERT_TRUE(named.start({{0, ktf::test::kTwoDays}}));
    const CliRun r = downloadAndTable(home.path(), QString::fromLatin1(named.address));
    ASSERT_EQ(r.code, 0) << r.err.constData();
    EXPECT_TRUE(r.out.startsWith("1\t2\tBayern M\xC3\xBCnchen\t2\t")) << r.out.constData();
}
