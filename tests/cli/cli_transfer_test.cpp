// ktf-cli export and import, and the usage text, run as child processes the
// way backup scripts use them; the data server is ktf-server on loopback.
#include "cli_runner.h"
#include "core/data_transfer.h"
#include "core/league_model.h"
#include "core/scramble.h"
#include "core/season_records.h"
#include "core/settings.h"
#include "tests/support/closed_address.h"
#include "tests/support/server_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

using namespace ktf;
using ktf::test::CliRun;
using ktf::test::kDayOne;
using ktf::test::RunCli;

namespace {

const QStringList kCommandNames = {QStringLiteral("table"),  QStringLiteral("download"),
                                   QStringLiteral("html"),   QStringLiteral("print"),
                                   QStringLiteral("export"), QStringLiteral("import")};

// One user of the tool: a home for the settings and the data server to ask.
struct Home {
    CliRun run(const QStringList &args) const
    {
        return RunCli(args, dir.path(),
                      {{QStringLiteral("KTF_SERVER"), QString::fromLatin1(server)},
                       {QStringLiteral("KTF_TODAY"), QStringLiteral("2011-08-14")}});
    }
    CliRun runBytes(const QList<QByteArray> &args) const
    {
        return ktf::test::RunCliBytes(args, dir.path(),
                                      {{QStringLiteral("KTF_SERVER"), QString::fromLatin1(server)},
                                       {QStringLiteral("KTF_TODAY"), QStringLiteral("2011-08-14")}});
    }
    SettingsStore store() const { return SettingsStore(dir.filePath(QStringLiteral("KTF1112.ini"))); }
    QByteArray table(int league) const
    {
        return run({QStringLiteral("table"), QStringLiteral("--league"), QString::number(league)}).out;
    }

    QTemporaryDir dir;
    QByteArray server;
};

} // namespace

TEST(CliTransfer, ExportThenImportIntoAnEmptyStoreGivesTheSameTablesAndSettings)
{
    test::ServerProcess server;
    QMap<int, QByteArray> leagues;
    for (int league = 0; league < kLeagueCount; ++league)
        leagues[league] = kDayOne;
    ASSERT_TRUE(server.start(leagues));

    // The first user has leagues 0..4 and proxy settings.
    Home from;
    from.server = server.address;
    for (int league = 0; league < kLeagueCount - 1; ++league)
        ASSERT_EQ(from.run({QStringLiteral("download"), QStringLiteral("--league"), QString::number(league)}).code, 0);
    {
        SettingsStore s = from.store();
        s.WriteSetting(SecProxy, "Address", "proxy.example");
        s.WriteSetting(SecProxy, "Port", "3128");
        s.WriteSetting(SecProxy, "User", "max");
        s.WriteScrambled(SecProxy, "Pass", QByteArray("geh\0eim", 7));
    }
    const QString file = from.dir.filePath(QStringLiteral("sicherung.ktf"));
    const CliRun exported = from.run({QStringLiteral("export"), file});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.err, QByteArray("Die Daten wurden erfolgreich exportiert.\n"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ExportText(from.store()));

    // The second user imports it; league 5, empty in the file, is downloaded.
    Home to;
    to.server = server.address;
    const CliRun imported = to.run({QStringLiteral("import"), file});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.err.endsWith("Daten wurden erfolgreich importiert.\n")) << imported.err.toStdString();
    const QList<QByteArray> exportedFields = ExportFields(from.store());
    const QList<QByteArray> importedFields = ExportFields(to.store());
    for (int field = 0; field < kTransferFields; ++field) {
        if (field != kLeagueCount - 1) {
            EXPECT_EQ(importedFields[field], exportedFields[field]) << "field " << field;
        }
    }
    EXPECT_EQ(ScrambleText(to.store().ReadSetting(SecProxy, "Pass", "")), QByteArray("geh\0eim", 7));
    for (int league = 0; league < kLeagueCount - 1; ++league) {
        EXPECT_FALSE(from.table(league).isEmpty());
        EXPECT_EQ(to.table(league), from.table(league)) << "league " << league;
    }
    EXPECT_FALSE(to.table(kLeagueCount - 1).isEmpty());
}

TEST(CliTransfer, ExitStatusAndMessages)
{
    Home home;
    home.server = test::ClosedAddress();
    const QString missing = home.dir.filePath(QStringLiteral("fehlt/neu.ktf"));
    const QString bad = home.dir.filePath(QStringLiteral("kaputt.ktf"));
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(11, '|')); // no separator at all
    }
    const QString imp = QStringLiteral("import"), exp = QStringLiteral("export");
    const struct {
        QStringList args;
        int code;
        const char *err; // start of stderr
    } cases[] = {
        {{exp}, 2, "ktf-cli: "},
        {{imp}, 2, "ktf-cli: "},
        {{exp, bad, bad}, 2, "ktf-cli: "},
        {{imp, QStringLiteral("--bogus"), bad}, 2, "ktf-cli: "},
        {{QStringLiteral("frob"), QStringLiteral("--help")}, 2, "ktf-cli: "},
        {{imp, bad}, 1, "Importdatei konnte nicht geladen werden."},
        {{imp, home.dir.filePath(QStringLiteral("nichts.ktf"))}, 1, "Importdatei konnte nicht geladen werden."},
        {{exp, missing}, 1, "Der Zielpfad konnte nicht gefunden werden."},
    };
    for (const auto &c : cases) {
        const CliRun r = home.run(c.args);
        const std::string label = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.code, c.code) << label;
        EXPECT_TRUE(r.err.startsWith(c.err)) << label << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << label;
    }
    // Without asking, nothing is created, and a refused import does not even
    // start the services that would store the defaults.
    EXPECT_FALSE(QDir(home.dir.filePath(QStringLiteral("fehlt"))).exists());
    EXPECT_FALSE(QFile::exists(home.dir.filePath(QStringLiteral("KTF1112.ini"))));
}

TEST(CliTransfer, HelpNamesEveryCommand)
{
    Home home;
    const QList<QStringList> cases = {
        {QStringLiteral("--help")},
        {QStringLiteral("-h")},
        {QStringLiteral("export"), QStringLiteral("--help")},
        {QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0"), QStringLiteral("--help")},
    };
    for (const QStringList &args : cases) {
        const CliRun r = home.run(args);
        const std::string label = args.join(u' ').toStdString();
        EXPECT_EQ(r.code, 0) << label;
        EXPECT_TRUE(r.err.isEmpty()) << label;
        for (const QString &name : kCommandNames)
            EXPECT_TRUE(r.out.contains("ktf-cli " + name.toUtf8() + ' ')) << label << " " << name.toStdString();
    }
}

namespace {

int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// Files the tool must leave alone or refuse: a "test.tmp" of the user's (and
// a link of that name) in the export folder, a name with "\", a FIFO to
// import, a transfer file whose line ends a mail program changed, and a
// settings file that cannot be read.
TEST(CliTransfer, UsersFilesAndDamagedInputAreSafe)
{
    Home home;
    home.server = test::ClosedAddress();
    const auto path = [&](const char *name) { return home.dir.filePath(QString::fromLatin1(name)); };
    const QString exp = QStringLiteral("export"), imp = QStringLiteral("import");

    ASSERT_TRUE(QDir(home.dir.path()).mkdir(QStringLiteral("a")));
    ASSERT_TRUE(QDir(home.dir.path()).mkdir(QStringLiteral("b")));
    {
        QFile mine(path("a/test.tmp"));
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly) && mine.write("meins") == 5);
    }
    ASSERT_TRUE(QFile::link(path("a/test.tmp"), path("b/test.tmp")));
    for (const char *name : {"a/x.ktf", "b/x.ktf", "my\\data.ktf"}) {
        const CliRun r = home.run({exp, path(name)});
        EXPECT_EQ(r.code, 0) << name << ": " << r.err.toStdString();
        EXPECT_EQ(readAll(path(name)), ExportText(home.store())) << name;
        EXPECT_EQ(modeOf(path(name)), 0600) << name; // it holds the scrambled password
    }
    EXPECT_EQ(readAll(path("a/test.tmp")), QByteArray("meins"));
    EXPECT_FALSE(QFile::exists(path("my")));

    // A store with data, then files that must not change it.
    {
        SettingsStore s = home.store();
        auto grid = std::make_unique<MatchGrid>();
        *grid->at(0, 0, 0) = {"Borussia Dortmund", "FC Bayern", 3, 1, true, "13.08.11 15:30"};
        ASSERT_TRUE(s.WriteSetting(SecData, "110", ScrambleText(StoredRecordText(*grid, 0))));
        ASSERT_TRUE(s.WriteSetting(SecProxy, "Address", "proxy.alt"));
    }
    const QByteArray good = ExportText(home.store());
    ASSERT_TRUE(good.contains('\n'));
    {
        QFile crlf(path("crlf.ktf"));
        ASSERT_TRUE(crlf.open(QIODevice::WriteOnly));
        crlf.write(QByteArray(good).replace("\n", "\r\n").replace("proxy.alt", "proxy.neu"));
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.ktf")).constData(), 0600), 0);
    const QByteArray before = readAll(path("KTF1112.ini"));
    EXPECT_EQ(modeOf(path("KTF1112.ini")), 0600);
    for (const char *name : {"crlf.ktf", "fifo.ktf"}) {
        const CliRun r = home.run({imp, path(name)});
        EXPECT_EQ(r.code, 1) << name;
        EXPECT_TRUE(r.err.startsWith(QByteArray(name) == "fifo.ktf"
                                         ? "Die Datei \"" + path(name).toUtf8() +
                                               "\" ist keine gewöhnliche Datei und kann nicht gelesen werden.\n"
                                         : QByteArray("Importdatei konnte nicht geladen werden.")))
            << r.err.toStdString();
        EXPECT_EQ(readAll(path("KTF1112.ini")), before) << name;
    }
    const CliRun crlf = home.run({imp, path("crlf.ktf")});
    EXPECT_TRUE(crlf.err.contains("\"1. Bundesliga\"")) << crlf.err.toStdString();

    // A settings file that cannot be read is not exported as an empty store.
    Home broken;
    ASSERT_TRUE(QDir(broken.dir.path()).mkdir(QStringLiteral("KTF1112.ini")));
    const CliRun r = broken.run({exp, broken.dir.filePath(QStringLiteral("x.ktf"))});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(QFile::exists(broken.dir.filePath(QStringLiteral("x.ktf"))));
}

// A file name is the bytes the user gave, UTF-8 or not: a byte that is no
// UTF-8 (0xFF, a cut sequence, an encoded surrogate) names exactly that file,
// for the export and for the import of it.
TEST(CliTransfer, FileNamesAreUsedByteForByte)
{
    Home home;
    home.server = test::ClosedAddress();
    {
        SettingsStore s = home.store();
        ASSERT_TRUE(s.WriteSetting(SecProxy, "Address", "proxy.alt"));
    }
    const QByteArray folder = QFile::encodeName(home.dir.path()) + '/';
    for (const QByteArray &name : {QByteArray("a\xFF" "b.ktf"), QByteArray("\xC3(.ktf"),
                                  QByteArray("\xED\xB2\x80.ktf"), QByteArray("\xC3\xA4\xE2\x82\xAC.ktf")}) {
        const QByteArray path = folder + name;
        const QByteArray expected = ExportText(home.store());
        const CliRun exported = home.runBytes({"export", path});
        EXPECT_EQ(exported.code, 0) << name.toHex().toStdString() << ": " << exported.err.toStdString();
        const int fd = ::open(path.constData(), O_RDONLY);
        ASSERT_GE(fd, 0) << name.toHex().toStdString();
        QFile written;
        ASSERT_TRUE(written.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        EXPECT_EQ(written.readAll(), expected) << name.toHex().toStdString();

        const CliRun imported = home.runBytes({"import", path});
        EXPECT_EQ(imported.code, 0) << name.toHex().toStdString() << ": " << imported.err.toStdString();
        EXPECT_EQ(::unlink(path.constData()), 0); // QTemporaryDir skips names that are no UTF-8
    }
    // Nothing else was left behind, such as a temporary file.
    std::vector<std::string> left;
    if (DIR *d = ::opendir(folder.constData())) {
        while (const dirent *e = ::readdir(d))
            if (e->d_name[0] != '.' || (e->d_name[1] != 0 && std::strcmp(e->d_name, "..") != 0))
                left.emplace_back(e->d_name);
        ::closedir(d);
    }
    EXPECT_EQ(left, std::vector<std::string>{"KTF1112.ini"});
    EXPECT_EQ(home.runBytes({"import", folder + "a\xFE" "b.ktf"}).code, 1);
}

namespace {

mode_t typeOf(const QByteArray &path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

} // namespace

// A FIFO where the settings file belongs hung every command, even the help:
// the help reads no settings, every other command stops with one line, and
// the FIFO stays as it is.
TEST(CliTransfer, ASettingsFileThatIsNoFileStopsEveryCommandButTheHelp)
{
    Home home;
    home.server = test::ClosedAddress();
    const QString ini = home.dir.filePath(QStringLiteral("KTF1112.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);

    const CliRun help = home.run({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith("Aufruf: ktf-cli")) << help.out.toStdString();
    for (const QStringList &args :
         {QStringList{QStringLiteral("table"), QStringLiteral("--league"), QStringLiteral("0")},
          QStringList{QStringLiteral("export"), home.dir.filePath(QStringLiteral("x.ktf"))}}) {
        const CliRun r = home.run(args);
        EXPECT_EQ(r.code, 1) << args.join(u' ').toStdString();
        EXPECT_EQ(r.err, "ktf-cli: Die Datei \"" + ini.toUtf8() +
                             "\" ist keine gewöhnliche Datei und kann nicht gelesen werden.\n");
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_EQ(typeOf(QFile::encodeName(ini)), mode_t(S_IFIFO));
    EXPECT_FALSE(QFile::exists(home.dir.filePath(QStringLiteral("x.ktf"))));
}

// An export onto a FIFO (named with a byte that is no UTF-8, shown as an
// escape) or a link that leads nowhere is refused, and both stay as they were.
TEST(CliTransfer, ExportOntoWhatIsNoFileIsRefused)
{
    Home home;
    home.server = test::ClosedAddress();
    const QByteArray folder = QFile::encodeName(home.dir.path()) + '/';
    const QByteArray fifo = folder + "fifo\xFF.ktf", dangling = folder + "dangling.ktf";
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    ASSERT_EQ(::symlink((folder + "nowhere.ktf").constData(), dangling.constData()), 0);
    const struct {
        QByteArray path;
        QByteArray shown;
        mode_t type;
    } cases[] = {{fifo, folder + "fifo\\xFF.ktf", S_IFIFO}, {dangling, dangling, S_IFLNK}};
    for (const auto &c : cases) {
        const CliRun r = home.runBytes({"export", c.path});
        EXPECT_EQ(r.code, 1) << c.shown.toStdString();
        EXPECT_EQ(r.err, "Die Datei \"" + c.shown +
                             "\" ist keine gewöhnliche Datei und wird nicht überschrieben.\n");
        EXPECT_EQ(typeOf(c.path), c.type);
    }
    EXPECT_FALSE(QFile::exists(home.dir.filePath(QStringLiteral("nowhere.ktf"))));
    EXPECT_EQ(::unlink(fifo.constData()), 0); // QTemporaryDir skips names that are no UTF-8
}
