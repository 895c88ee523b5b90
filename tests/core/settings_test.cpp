/*
 * Tests SettingsStore, which keeps INI sections of byte values in one file, and ParseSettingsFile,
 * which reads that file. Values are compared byte for byte, often in a separate helper process, so
 * only what reached the disk counts. Writes replace the whole file under a lock file and read it
 * again under that lock. A killed writer, two stores on one file, a full or read-only disk, and
 * left-over locks or temporary files must each leave either the old values or the new ones. A
 * Snapshot read on any thread can seed a store, which still rereads the file once it has changed.
 */
#include "core/settings.h"
#include "core/settings_file.h"
#include "core/scramble.h"
#include "settings_pattern.h"
#include "tests/support/scratch_mount.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <thread>

using namespace ktf;

namespace {

// The helper's path comes from the KTF_SETTINGS_CHILD build definition.
QString childPath() { return QStringLiteral(KTF_SETTINGS_CHILD); }

// Reads one value in a new process, so the result shows what is in the file rather than what a
// store in this process holds. The child prints hex so that any byte passes through stdout; a
// timeout gives "<timeout>", which matches no expected value.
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
    // Section numbers 0 to 4 name the sections in this order; any other number gives an empty
    // name.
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
    // Keys belong to one section: "112" written to Data is missing from Start, so that read gives
    // its default.
    store.WriteSetting(SecData, "112", "x");
    store.WriteSetting(SecData, "11u2", "17");
    EXPECT_EQ(store.ReadSetting(SecData, "112", ""), QByteArray("x"));
    EXPECT_EQ(store.ReadSetting(SecData, "11u2", "0"), QByteArray("17"));
    EXPECT_EQ(store.ReadSetting(SecStart, "112", "none"), QByteArray("none"));
    // A stored empty value is returned as empty and is not replaced by the default.
    store.WriteSetting(SecStart, "liga", "");
    EXPECT_EQ(store.ReadSetting(SecStart, "liga", "d"), QByteArray());
}

TEST(SettingsStore, EveryByteAndLengthSurvivesARestart)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    // One MiB of random bytes from a fixed seed, so every run writes the same value.
    QByteArray big(1 << 20, '\0');
    QRandomGenerator rng(1);
    for (char &c : big)
        c = char(rng.bounded(256));
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QByteArray scrambledZero = ScrambleText(QByteArray(300, 'x'));
    {
        // This store is destroyed at the closing brace, before the child reads, so every value
        // must already be in the file.
        SettingsStore store(ini);
        store.WriteSetting(SecData, "110", big);
        store.WriteSetting(SecProxy, "Pass", all);
        store.WriteSetting(SecStart, "id", scrambledZero);
        // A value of a single zero byte must not come back empty or missing.
        store.WriteSetting(SecStart, "id0", QByteArray(1, '\0'));
    }
    EXPECT_EQ(dumpInChild(ini, SecData, "110"), big);
    EXPECT_EQ(dumpInChild(ini, SecProxy, "Pass"), all);
    EXPECT_EQ(dumpInChild(ini, SecStart, "id"), scrambledZero);
    EXPECT_EQ(dumpInChild(ini, SecStart, "id0"), QByteArray(1, '\0'));
}

TEST(SettingsStore, KilledWriterLeavesEveryValueOldOrNew)
{
    // A fixed seed gives the same kill points on every run.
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
        // wanted runs from 1 to 35, since rng.bounded(35) gives 0 to 34; with ten keys per
        // generation that reaches into the fourth generation.
        int acknowledged = 0, lastGen = 0, lastKey = -1;
        // Each line the child prints reports one finished write as "gen key"; waiting stops at the
        // wanted count or after a minute without output.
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
        // Fewer acknowledgements than wanted means the child stopped or went silent before the
        // kill. Reaching the count also means lastGen and lastKey hold the last write the child
        // reported.
        ASSERT_GE(acknowledged, wanted);

        SettingsStore store(ini);
        std::vector<int> gens;
        for (int k = 0; k < test::kChurnKeys; ++k) {
            const QByteArray v = store.ReadSetting(SecData, test::churnKey(k), "");
            // A key not yet written counts as generation 0. A value that is not exactly churnValue
            // of the generation in its first eight digits gives -1 and stops the round.
            gens.push_back(v.isEmpty() ? 0 : test::churnGeneration(v, k));
            ASSERT_GE(gens.back(), 0) << "key " << k << " holds a torn value";
        }
        // Keys are written in order, generation after generation.
        for (int k = 1; k < test::kChurnKeys; ++k) {
            // Keys are written 0 to 9 within each generation, so a later key is never ahead of an
            // earlier one and at most one generation behind key 0. Killed after generation 3 key
            // 4, the keys read 3,3,3,3,3,2,2,2,2,2.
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
    // Two stores on one file: b writes between a's two writes, and a's second write must keep b's
    // value.
    SettingsStore a(ini), b(ini);
    a.WriteSetting(SecStart, "liga", "2");
    b.WriteSetting(SecStart, "autodl", "0");
    a.WriteSetting(SecStart, "autoup", "1");
    SettingsStore fresh(ini);
    EXPECT_EQ(fresh.ReadSetting(SecStart, "liga", ""), QByteArray("2"));
    EXPECT_EQ(fresh.ReadSetting(SecStart, "autodl", ""), QByteArray("0"));
    // b also sees a's later value on its next read.
    EXPECT_EQ(b.ReadSetting(SecStart, "autoup", ""), QByteArray("1"));
}

TEST(SettingsFile, CodedValuesReadAsQtReadsThem)
{
    // Every length and byte as the writer codes it, and hand-made forms the
    // strict reading leaves to Qt's tolerant one.
    QRandomGenerator rng(7);
    // Seventy lengths of random bytes, coded as the writer codes them, cover each base64 padding
    // case many times over.
    QList<QByteArray> coded;
    for (int length = 0; length < 70; ++length) {
        QByteArray bytes(length, '\0');
        for (char &c : bytes)
            c = char(rng.bounded(256));
        coded.append(bytes.toBase64());
    }
    // Hand-made forms: missing or misplaced padding, blanks and tabs inside, padding alone, two
    // coded values in a row, a stray leading character, and characters outside the standard
    // alphabet.
    coded += {"eHl6", "eHk", "eHk=", "eA==", "eA", "eA=", "e A==", "eHl6\teA==", "eH=6", "====",
              "eHl6====", "eA==eA==", "*eHl6", "eHl6-_8", "AP8="};
    for (const QByteArray &c : coded) {
        const SettingsValues read = ParseSettingsFile("[Data]\nk=@Base64(" + c + ")\n");
        // The expected value is whatever Qt's default decoding gives for the text inside
        // @Base64(...), also for forms that are not strict base64.
        EXPECT_EQ(read.at("Data").at("k"), QByteArray::fromBase64(c)) << c.constData();
    }
}

TEST(SettingsStore, StartsFromASnapshotAndRereadsAFileChangedSince)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    ASSERT_TRUE(SettingsStore(ini).WriteSetting(SecStart, "liga", "3"));

    // A snapshot read on another thread, as the start reads it.
    SettingsStore::Snapshot snapshot;
    // The thread is joined before the snapshot is used, so the store is built only from a finished
    // read.
    std::thread([&] { snapshot = SettingsStore::ReadSnapshot(ini); }).join();
    ASSERT_TRUE(snapshot.read);
    SettingsStore store(ini, snapshot);
    EXPECT_EQ(store.ReadSetting(SecStart, "liga", ""), QByteArray("3"));

    // Another writer after the snapshot: the next read sees its value.
    ASSERT_TRUE(SettingsStore(ini).WriteSetting(SecStart, "liga", "5"));
    // The file changed after the snapshot, so this read takes the new value instead of the
    // snapshot's.
    EXPECT_EQ(store.ReadSetting(SecStart, "liga", ""), QByteArray("5"));

    // No file yet, and a file that cannot be read (a folder in its place).
    const QString none = dir.filePath(QStringLiteral("none.ini"));
    // A missing file counts as read, and the store built from it gives defaults.
    EXPECT_TRUE(SettingsStore::ReadSnapshot(none).read);
    EXPECT_EQ(SettingsStore(none, SettingsStore::ReadSnapshot(none)).ReadSetting(SecStart, "liga", "x"),
              QByteArray("x"));
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // A folder in the file's place makes the read fail.
    EXPECT_FALSE(SettingsStore::ReadSnapshot(folder).read);
}

TEST(SettingsStore, FileIsReadableIniAndHandEditsAreRead)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // CRLF line ends and a comment line, as a hand editor might leave them.
        f.write("; edited by hand\r\n[Proxy]\r\nAddress=proxy.local\r\nPort=3128\r\n\r\n[Server]\r\nTimeout=3\r\n");
    }
    SettingsStore store(ini);
    EXPECT_EQ(store.ReadSetting(SecProxy, "Address", ""), QByteArray("proxy.local"));
    EXPECT_EQ(store.ReadSetting(SecServer, "Timeout", "5"), QByteArray("3"));
    store.WriteSetting(SecProxy, "Pass", ScrambleText("geheim"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // After the write the file uses bare line feeds, keeps keys sorted within a section (Address,
    // Pass, Port) and codes the scrambled password as @Base64(...).
    EXPECT_TRUE(text.contains("[Proxy]\nAddress=proxy.local\nPass=@Base64("));
    EXPECT_TRUE(text.contains("Port=3128\n"));
}

TEST(SettingsStore, HandEditedFileWithByteOrderMarkAndBlanksIsRead)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A byte order mark, blanks around keys, values and a section name, a tab, mixed line
        // ends, and a line without a key.
        f.write("\xEF\xBB\xBF[Data]\r\n11u0 = 7\r\n  112=\t@Base64(eHl6)  \r\n[ Start ]\n"
                "liga= 3\nautodl =0\n= nokey\n");
    }
    SettingsStore store(ini);
    EXPECT_EQ(store.ReadSetting(SecData, "11u0", ""), QByteArray("7"));
    EXPECT_EQ(store.ReadSetting(SecData, "112", ""), QByteArray("xyz"));
    EXPECT_EQ(store.ReadSetting(SecStart, "liga", ""), QByteArray("3"));
    EXPECT_EQ(store.ReadSetting(SecStart, "autodl", "1"), QByteArray("0"));
    // Written back as always: no mark, no blanks, every value kept.
    ASSERT_TRUE(store.WriteSetting(SecStart, "autoup", "1"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Sections and keys come out sorted bytewise ("112" before "11u0", since '2' sorts before
    // 'u'), and each section ends with a blank line. The coded value comes back as plain "xyz",
    // and the keyless line is gone.
    EXPECT_EQ(f.readAll(), QByteArray("[Data]\n112=xyz\n11u0=7\n\n"
                                      "[Start]\nautodl=0\nautoup=1\nliga=3\n\n"));
}

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives a marker text, so any comparison with real contents
    // fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Gives 0 when stat fails. Here an equal inode is taken to mean the file was left in place, and a
// changed one that it was replaced.
quint64 inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

} // namespace

TEST(SettingsStore, SeveralValuesAreWrittenTogetherOrNotAtAll)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    SettingsStore store(ini);
    // One call writes four entries in three sections, one of them scrambled through
    // ScrambledEntry; a fresh store sees all of them.
    ASSERT_TRUE(store.WriteSettings({{SecStart, "autodl", "0"},
                                     {SecProxy, "Address", "proxy.lan"},
                                     ScrambledEntry(SecProxy, "Pass", "geheim"),
                                     {SecData, "11u3", "12"}}));
    SettingsStore fresh(ini);
    EXPECT_EQ(fresh.ReadSetting(SecStart, "autodl", ""), QByteArray("0"));
    EXPECT_EQ(fresh.ReadSetting(SecProxy, "Address", ""), QByteArray("proxy.lan"));
    EXPECT_EQ(fresh.ReadScrambled(SecProxy, "Pass"), QByteArray("geheim"));
    EXPECT_EQ(fresh.ReadSetting(SecData, "11u3", ""), QByteArray("12"));

    // One entry with an unknown section refuses the whole write.
    const QByteArray before = fileBytes(ini);
    // Section 7 has no name, so the whole batch fails: the file stays the same byte for byte, and
    // the valid autodl entry is not applied in memory either.
    EXPECT_FALSE(store.WriteSettings({{SecStart, "autodl", "1"}, {7, "x", "y"}}));
    EXPECT_EQ(fileBytes(ini), before);
    EXPECT_EQ(store.ReadSetting(SecStart, "autodl", ""), QByteArray("0"));
}

TEST(SettingsStore, AWriteOfTheStoredValueLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    SettingsStore store(ini);
    // "empty" is stored with an empty value, so later writes of an empty value equal what is
    // stored.
    ASSERT_TRUE(store.WriteSettings({{SecStart, "liga", "2"}, {SecStart, "empty", ""}}));
    const quint64 inode = inodeOf(ini);
    ASSERT_NE(inode, 0u);
    EXPECT_TRUE(store.WriteSetting(SecStart, "liga", "2"));
    // Order within the batch does not matter; a batch made only of stored values leaves the file
    // alone as well.
    EXPECT_TRUE(store.WriteSettings({{SecStart, "empty", ""}, {SecStart, "liga", "2"}}));
    EXPECT_EQ(inodeOf(ini), inode) << "an unchanged value replaced the file";
    // A value written by another store counts as stored, too.
    SettingsStore other(ini);
    ASSERT_TRUE(other.WriteSetting(SecStart, "liga", "4"));
    const quint64 afterOther = inodeOf(ini);
    // This store last wrote 2, yet writing 4 leaves the file alone, so the comparison is made
    // against the file as other left it.
    EXPECT_TRUE(store.WriteSetting(SecStart, "liga", "4"));
    EXPECT_EQ(inodeOf(ini), afterOther);
    // A key that is missing is not the same as an empty value.
    EXPECT_TRUE(store.WriteSetting(SecStart, "new", ""));
    // The new key with an empty value changed the file, and a fresh read returns empty rather than
    // the default.
    EXPECT_NE(inodeOf(ini), afterOther);
    EXPECT_EQ(SettingsStore(ini).ReadSetting(SecStart, "new", "d"), QByteArray());
}

TEST(SettingsStore, FullDiskKeepsTheOldFileAndReportsTheFailure)
{
    // A small scratch file system of 256 KiB; the test is skipped where one cannot be set up.
    test::ScratchMount disk(256 * 1024);
    if (!disk.ok())
        GTEST_SKIP() << disk.why().toStdString();
    const QString ini = disk.filePath(QStringLiteral("KTF1112.ini"));
    SettingsStore store(ini);
    const QByteArray copy(30000, 'c');
    ASSERT_TRUE(store.WriteSettings({{SecData, "110", copy},
                                     {SecProxy, "Address", "proxy.lan"},
                                     {SecData, "11u0", "5"}}));
    const QByteArray before = fileBytes(ini);
    // Once the scratch disk is filled, a new copy of the file no longer fits.
    ASSERT_TRUE(disk.fill(8 * 1024));

    // Each write needs a whole new file beside the old one.
    EXPECT_FALSE(store.WriteSetting(SecData, "111", QByteArray(20000, 'd')));
    EXPECT_FALSE(store.WriteSettings({{SecData, "11u0", "6"}, {SecData, "112", copy}}));
    EXPECT_EQ(fileBytes(ini), before);
    // The count of files stays at two, so neither failed write left its temporary copy behind.
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "a temporary file was left: "
        << QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
    const SettingsStore fresh(ini);
    // The store whose writes failed and a fresh one agree: the failed writes changed neither
    // memory nor file, and 11u0 keeps 5 from the first batch.
    for (const SettingsStore *s : {static_cast<const SettingsStore *>(&store), &fresh}) {
        EXPECT_EQ(s->ReadSetting(SecData, "11u0", ""), QByteArray("5"));
        EXPECT_EQ(s->ReadSetting(SecData, "111", "none"), QByteArray("none"));
        EXPECT_EQ(s->ReadSetting(SecData, "110", ""), copy);
    }
    // With room again the same write goes through.
    disk.unfill();
    EXPECT_TRUE(store.WriteSetting(SecData, "111", QByteArray(20000, 'd')));
    // 11u0 is still 5 because the refused batch was not kept back to be applied later.
    EXPECT_EQ(SettingsStore(ini).ReadSetting(SecData, "11u0", ""), QByteArray("5"));
}

TEST(SettingsStore, ReadOnlyFolderFailsEveryChangeAndKeepsTheFile)
{
    test::ScratchMount disk(64 * 1024);
    if (!disk.ok())
        GTEST_SKIP() << disk.why().toStdString();
    const QString ini = disk.filePath(QStringLiteral("KTF1112.ini"));
    SettingsStore store(ini);
    ASSERT_TRUE(store.WriteSetting(SecStart, "liga", "1"));
    const QByteArray before = fileBytes(ini);
    // Once the folder is read-only, no new file can be made next to the old one.
    ASSERT_TRUE(disk.setReadOnly(true));
    EXPECT_FALSE(store.WriteSetting(SecStart, "liga", "3"));
    EXPECT_FALSE(store.WriteScrambled(SecStart, "id", "x"));
    // A value equal to the stored one needs no file, so the write succeeds even here.
    EXPECT_TRUE(store.WriteSetting(SecStart, "liga", "1")) << "nothing to write, nothing fails";
    EXPECT_EQ(store.ReadSetting(SecStart, "liga", ""), QByteArray("1"));
    // A store whose folder does not exist fails, since the folder cannot be made.
    EXPECT_FALSE(SettingsStore(disk.filePath(QStringLiteral("sub/new.ini")))
                     .WriteSetting(SecStart, "liga", "1"));
    ASSERT_TRUE(disk.setReadOnly(false));
    EXPECT_EQ(fileBytes(ini), before);
}

TEST(SettingsStore, LeftOverLockIsTakenOverAtOnce)
{
    // The lock of a writer that was killed while holding it, an empty one (a
    // writer killed between creating and filling it), one without owner, and
    // an empty one beside an empty removal lock (a writer killed while it
    // began to take over a left-over lock).
    enum Kind { KilledOwner, Empty, Junk, EmptyWithRemoval };
    for (const Kind kind : {KilledOwner, Empty, Junk, EmptyWithRemoval}) {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("KTF1112.ini"));
        const QString lockPath = ini + QStringLiteral(".lock");
        if (kind == KilledOwner) {
            QProcess holder;
            // The helper takes the QLockFile at the ini path plus ".lock" and is killed while
            // holding it, so the lock names a process that no longer runs.
            holder.start(childPath(), {QStringLiteral("hold"), ini});
            ASSERT_TRUE(holder.waitForReadyRead(60000));
            ASSERT_EQ(holder.readLine().trimmed(), QByteArray("locked"));
            holder.kill();
            holder.waitForFinished();
        } else {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            // "\n\n" gives a lock with no readable owner.
            lock.write(kind == Junk ? "\n\n" : "");
            if (kind == EmptyWithRemoval) {
                // The ".rmlock" file beside the lock is left empty.
                QFile removal(lockPath + QStringLiteral(".rmlock"));
                ASSERT_TRUE(removal.open(QIODevice::WriteOnly));
            }
        }
        ASSERT_TRUE(QFile::exists(lockPath));
        SettingsStore store(ini);
        QElapsedTimer t;
        t.start();
        // The write must take over whichever lock was left, without waiting for it to age out.
        EXPECT_TRUE(store.WriteSetting(SecStart, "liga", "2")) << kind;
        // Well below the age at which a lock counts as stale by itself (30 s).
        EXPECT_LT(t.elapsed(), 5000) << kind;
        EXPECT_EQ(SettingsStore(ini).ReadSetting(SecStart, "liga", ""), QByteArray("2")) << kind;
        // The write gives its lock back by removing the lock file.
        EXPECT_FALSE(QFile::exists(lockPath)) << kind;
    }
}

// A file replaced by another process can show the same inode, size and
// (coarse) time as the one read before. Writes read the file again under the
// lock anyway, so that no value read earlier goes back over a newer one; the
// start's write-back adds only what is missing.
TEST(SettingsStore, WritersNeverPutBackValuesReadBeforeAnotherWrite)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    // alt-a is written and snapshotted, then replaced by neu-b.
    ASSERT_TRUE(SettingsStore(ini).WriteSettings({{SecProxy, "Address", "alt-a"}}));
    SettingsStore::Snapshot stale = SettingsStore::ReadSnapshot(ini);
    ASSERT_TRUE(SettingsStore(ini).WriteSettings({{SecProxy, "Address", "neu-b"}}));
    // Giving the snapshot the new file's stamp makes the store treat its old alt-a as current.
    stale.stamp = SettingsStore::ReadSnapshot(ini).stamp; // the change goes unnoticed

    SettingsStore download(ini, stale);
    ASSERT_EQ(download.ReadSetting(SecProxy, "Address", ""), QByteArray("alt-a"));
    // A write of another key reads the file again under the lock, and so keeps neu-b.
    ASSERT_TRUE(download.WriteSetting(SecData, "110", "copy"));
    EXPECT_EQ(SettingsStore(ini).ReadSetting(SecProxy, "Address", ""), QByteArray("neu-b"));

    SettingsStore start(ini, stale);
    // WriteMissingSettings adds only what the file lacks: Timeout is added, while Address keeps
    // neu-b.
    ASSERT_TRUE(start.WriteMissingSettings({{SecProxy, "Address", "alt-a"}, {SecServer, "Timeout", "5"}}));
    SettingsStore fresh(ini);
    EXPECT_EQ(fresh.ReadSetting(SecProxy, "Address", ""), QByteArray("neu-b"));
    EXPECT_EQ(fresh.ReadSetting(SecServer, "Timeout", ""), QByteArray("5"));
    EXPECT_EQ(fresh.ReadSetting(SecData, "110", ""), QByteArray("copy"));
}

// The file holds the scrambled proxy password: it is its owner's alone, and
// so is a folder made for it. An older file readable by others is closed up
// at the next write.
TEST(SettingsStore, FileAndNewFolderAreTheOwnersAlone)
{
    // Gives the permission bits of a path, or -1 when stat fails.
    const auto mode = [](const QString &path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("neu/tiefer/KTF1112.ini"));
    // Under umask 022, plain creation would give 0644 and 0755, so 0600 and 0700 come from the
    // store; the old umask is restored at the end.
    const mode_t before = ::umask(022);
    ASSERT_TRUE(SettingsStore(ini).WriteScrambled(SecProxy, "Pass", "geheim"));
    EXPECT_EQ(mode(ini), 0600);
    EXPECT_EQ(mode(dir.filePath(QStringLiteral("neu"))), 0700);
    EXPECT_EQ(mode(dir.filePath(QStringLiteral("neu/tiefer"))), 0700);

    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0644), 0);
    // The next write sets a file widened to 0644 back to 0600.
    ASSERT_TRUE(SettingsStore(ini).WriteSetting(SecStart, "liga", "1"));
    EXPECT_EQ(mode(ini), 0600);
    ::umask(before);
}

// Temporary files of a killed writer are removed by the next write, which
// holds the lock; those of other files, and files merely named alike, stay.
TEST(SettingsStore, AWriteRemovesTheTemporaryFilesOfKilledWritersOfItsFile)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    // Only s.ini.ktf-X.tmp with a non-empty X counts as this file's temporary file; the other
    // names differ in X, in the base name, in the ending or by an extra suffix.
    const char *names[] = {"s.ini.ktf-k3x9.tmp", "s.ini.ktf-.tmp", "t.ini.ktf-k3x9.tmp",
                           "s.ini.ktf-k3x9.txt", "s.ini.ktf-k3x9.tmp.keep"};
    for (const char *name : names) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SettingsStore store(ini);
    ASSERT_TRUE(store.WriteSetting(SecStart, "liga", "3"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("s.ini"), QStringLiteral("s.ini.ktf-.tmp"),
                                 QStringLiteral("s.ini.ktf-k3x9.tmp.keep"), QStringLiteral("s.ini.ktf-k3x9.txt"),
                                 QStringLiteral("t.ini.ktf-k3x9.tmp")}));
}

// Something that is no regular file where the settings file belongs (a FIFO
// would block a reader until some writer came) is never opened or replaced:
// the store starts empty and keeps what is written in memory. A FIFO put in
// the place of a file that was read is left alone by the next write.
TEST(SettingsStore, WhatIsNoRegularFileIsNeverOpenedOrReplaced)
{
    QTemporaryDir dir;
    const auto isFifo = [](const QString &path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    };
    const QString fifo = dir.filePath(QStringLiteral("fifo.ini"));
    // A reader opening this FIFO would block until a writer came.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString dangling = dir.filePath(QStringLiteral("dangling.ini"));
    // A symbolic link to a file that does not exist.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("nowhere.ini")), dangling));
    const QString folder = dir.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    for (const QString &ini : {fifo, dangling, folder}) {
        SCOPED_TRACE(ini.toStdString());
        SettingsStore::Snapshot snapshot;
        std::thread([&] { snapshot = SettingsStore::ReadSnapshot(ini); }).join();
        // Each of the three gives a snapshot marked notAFile and not read.
        EXPECT_TRUE(snapshot.notAFile);
        EXPECT_FALSE(snapshot.read);
        // A store built from the path and one built from the snapshot are checked alike.
        for (SettingsStore store : {SettingsStore(ini), SettingsStore(ini, snapshot)}) {
            EXPECT_TRUE(store.NotAFile());
            EXPECT_FALSE(store.Readable());
            EXPECT_EQ(store.ReadSetting(SecStart, "autodl", "1"), QByteArray("1"));
            // Writes succeed but stay in memory. WriteMissingSettings keeps the in-memory autodl=0
            // and adds liga.
            EXPECT_TRUE(store.WriteSetting(SecStart, "autodl", "0"));
            EXPECT_TRUE(store.WriteMissingSettings({{SecStart, "autodl", "1"}, {SecStart, "liga", "2"}}));
            EXPECT_EQ(store.ReadSetting(SecStart, "autodl", "1"), QByteArray("0"));
            EXPECT_EQ(store.ReadSetting(SecStart, "liga", ""), QByteArray("2"));
        }
    }
    EXPECT_TRUE(isFifo(fifo));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nowhere.ini"))));
    // Only the three entries made above remain: nothing was created, not even the link's target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 3);

    const QString ini = dir.filePath(QStringLiteral("s.ini"));
    SettingsStore store(ini);
    ASSERT_TRUE(store.WriteSetting(SecStart, "liga", "3"));
    // The file that was read is swapped for a FIFO before the next write.
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    // The write fails and leaves the FIFO in place.
    EXPECT_FALSE(store.WriteSetting(SecStart, "liga", "4"));
    EXPECT_TRUE(isFifo(ini));
}
