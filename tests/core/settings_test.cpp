#include "core/settings.h"
#include "core/scramble.h"
#include "settings_pattern.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ktf;

namespace {

QString childPath() { return QStringLiteral(KTF_SETTINGS_CHILD); }

QByteArray dumpInChild(const QString &ini, int section, const QByteArray &key)
{
    QProcess p;
    p.start(childPath(), {QStringLiteral("dump"), ini, QString::number(section),
                          QString::fromLatin1(key)});
    if (!p.waitForFinished(60000))
        return "<timeout>";
    return QByteArray::fromHex(p.readAllStandardOutput().trimmed());
}

} // namespace

TEST(SettingsStore, SectionNames)
{
    const char *names[] = {"HTML", "Start", "Data", "Proxy", "Server"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SettingsSection(i), QByteArray(names[i]));
    EXPECT_EQ(SettingsSection(5), QByteArray());
    EXPECT_EQ(SettingsSection(-1), QByteArray());
}

TEST(SettingsStore, MissingKeysGiveTheCallersDefault)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("s.ini")));
    EXPECT_EQ(store.ReadSetting(SecStart, "autodl", "1"), QByteArray("1"));
    EXPECT_EQ(store.ReadSetting(SecStart, "autodl", "0"), QByteArray("0"));
    EXPECT_EQ(store.ReadSetting(SecHtml, "fav3", "0"), QByteArray("0"));
    store.WriteSetting(SecData, "112", "x");
    store.WriteSetting(SecData, "11u2", "17");
    EXPECT_EQ(store.ReadSetting(SecData, "112", ""), QByteArray("x"));
    EXPECT_EQ(store.ReadSetting(SecData, "11u2", "0"), QByteArray("17"));
    EXPECT_EQ(store.ReadSetting(SecStart, "112", "none"), QByteArray("none"));
    store.WriteSetting(SecStart, "liga", "");
    EXPECT_EQ(store.ReadSetting(SecStart, "liga", "d"), QByteArray());
}

TEST(SettingsStore, EveryByteAndLengthSurvivesARestart)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    QByteArray big(1 << 20, '\0');
    QRandomGenerator rng(1);
    for (char &c : big)
        c = char(rng.bounded(256));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QByteArray scrambledZero = ScrambleText(QByteArray(300, 'x'));
    {
        SettingsStore store(ini);
        store.WriteSetting(SecData, "110", big);
        store.WriteSetting(SecProxy, "Pass", all);
        store.WriteSetting(SecStart, "id", scrambledZero);
        store.WriteSetting(SecStart, "id0", QByteArray(1, '\0'));
    }
    EXPECT_EQ(dumpInChild(ini, SecData, "110"), big);
    EXPECT_EQ(dumpInChild(ini, SecProxy, "Pass"), all);
    EXPECT_EQ(dumpInChild(ini, SecStart, "id"), scrambledZero);
    EXPECT_EQ(dumpInChild(ini, SecStart, "id0"), QByteArray(1, '\0'));
}

TEST(SettingsStore, KilledWriterLeavesEveryValueOldOrNew)
{
    QRandomGenerator rng(99);
    for (int round = 0; round < 12; ++round) {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("s.ini"));
        QProcess child;
        child.start(childPath(), {QStringLiteral("churn"), ini});
        ASSERT_TRUE(child.waitForStarted());
        // Wait for a varying number of acknowledged writes, then kill at once,
        // most likely in the middle of the next one.
        const int wanted = 1 + int(rng.bounded(35));
        int acknowledged = 0, lastGen = 0, lastKey = -1;
        while (acknowledged < wanted && child.waitForReadyRead(60000)) {
            while (child.canReadLine()) {
                const QList<QByteArray> f = child.readLine().trimmed().split(' ');
                lastGen = f.value(0).toInt();
                lastKey = f.value(1).toInt();
                ++acknowledged;
            }
        }
        child.kill();
        child.waitForFinished();
        ASSERT_GE(acknowledged, wanted);

        SettingsStore store(ini);
        std::vector<int> gens;
        for (int k = 0; k < test::kChurnKeys; ++k) {
            const QByteArray v = store.ReadSetting(SecData, test::churnKey(k), "");
            gens.push_back(v.isEmpty() ? 0 : test::churnGeneration(v, k));
            ASSERT_GE(gens.back(), 0) << "key " << k << " holds a torn value";
        }
        // Keys are written in order, generation after generation.
        for (int k = 1; k < test::kChurnKeys; ++k) {
            EXPECT_LE(gens[k], gens[k - 1]);
            EXPECT_GE(gens[k], gens[0] - 1);
        }
        // What was acknowledged is on disk.
        EXPECT_GE(gens[lastKey], lastGen) << "round " << round;
    }
}

TEST(SettingsStore, TwoWritersOnOneFileKeepEachOthersValues)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    SettingsStore a(ini), b(ini);
    a.WriteSetting(SecStart, "liga", "2");
    b.WriteSetting(SecStart, "autodl", "0");
    a.WriteSetting(SecStart, "autoup", "1");
    SettingsStore fresh(ini);
    EXPECT_EQ(fresh.ReadSetting(SecStart, "liga", ""), QByteArray("2"));
    EXPECT_EQ(fresh.ReadSetting(SecStart, "autodl", ""), QByteArray("0"));
    EXPECT_EQ(b.ReadSetting(SecStart, "autoup", ""), QByteArray("1"));
}

TEST(SettingsStore, FileIsReadableIniAndHandEditsAreRead)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; edited by hand\r\n[Proxy]\r\nAddress=proxy.local\r\nPort=3128\r\n\r\n[Server]\r\nTimeout=3\r\n");
    }
    SettingsStore store(ini);
    EXPECT_EQ(store.ReadSetting(SecProxy, "Address", ""), QByteArray("proxy.local"));
    EXPECT_EQ(store.ReadSetting(SecServer, "Timeout", "5"), QByteArray("3"));
    store.WriteSetting(SecProxy, "Pass", ScrambleText("geheim"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[Proxy]\nAddress=proxy.local\nPass=@Base64("));
    EXPECT_TRUE(text.contains("Port=3128\n"));
}
