// The program itself, started as a user starts it, with six stored leagues
// and no network: asked through the environment, it ends by itself once its
// first table is painted, and the start leaves the settings file untouched.
#include "core/program_settings.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "tests/support/grid_fixture.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace ktf;

TEST(FirstTableWatch, TheProgramEndsAfterItsFirstTableAndWritesNothing)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("KTF1112.ini"));
    {
        SettingsStore settings(ini);
        auto state = std::make_unique<SeasonState>();
        ProgramSettings program;
        LoadProgramSettings(settings, program, state->DataVersion);
        settings.WriteSetting(SecStart, "autodl", "0");
        settings.WriteSetting(SecStart, "autoup", "0");
        for (const char *id : {"id", "id0", "id1"})
            settings.WriteScrambled(SecStart, id, "1");
        UnreachableSource none;
        SilentUi quiet;
        const FixedClock clock(QDate(2012, 3, 1));
        SeasonStore store(*state, settings, none, quiet, clock);
        for (int l = 0; l < kLeagueCount; ++l) {
            test::FillRoundRobin(state->Grid, l, 10);
            ASSERT_TRUE(store.SaveSeasonData(l));
        }
    }
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KTF_SERVER"), QStringLiteral("127.0.0.1:9"));
    env.insert(QStringLiteral("KTF_QUIT_AFTER_FIRST_TABLE"), QStringLiteral("1"));
    // Several starts: the start's helper threads race the application
    // object, and Qt must still take the program's own thread for its main one.
    for (int run = 0; run < 3; ++run) {
        QProcess ktf;
        ktf.setProcessEnvironment(env);
        ktf.start(QStringLiteral(KTF_EXE), {});
        ASSERT_TRUE(ktf.waitForFinished(120000)) << "the program did not end by itself";
        const QByteArray errors = ktf.readAllStandardError();
        EXPECT_EQ(ktf.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(ktf.exitCode(), 0) << errors.constData();
        EXPECT_FALSE(errors.contains("not created in the main() thread")) << errors.constData();
        EXPECT_EQ(ktf.readAllStandardOutput(), QByteArray("first table painted\n"));
    }

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
