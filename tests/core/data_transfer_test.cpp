/*
 * Checks the transfer file: export joins 13 carried settings with TransferSeparator, and import
 * splits a file, checks every field and takes all of them over or none. Program wires one settings
 * file, season state, scripted server, recording UI and fixed clock into a SeasonStore and a
 * DataImport, so each test sees what was stored, requested, redrawn and shown. Refused imports
 * must leave the settings file byte for byte as it was. Other tests cover which target and source
 * kinds are accepted, the file mode, a season field that no longer reads, deductions after import,
 * an import killed midway and a loader running at the same time.
 */
#include "core/data_transfer.h"
#include "core/save_failure.h"
#include "core/cp1252.h"
#include "core/file_helpers.h"
#include "core/file_names.h"
#include "core/scramble.h"
#include "core/season_records.h"
#include "core/season_store.h"
#include "core/settings.h"
#include "tests/support/kill_child.h"
#include "tests/support/grid_fixture.h"
#include "tests/support/recording_ports.h"
#include "tests/support/scratch_mount.h"
#include "tests/support/scripted_source.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace ktf;
using ktf::test::RecordingQuestions;
using ktf::test::RecordingStatus;
using ktf::test::RecordingUi;
using ktf::test::ScriptedSource;

namespace {

// Expected user messages, compared with the texts the recording UI received; several tests check
// that a longer message starts with the refusal text.
const QByteArray kImportRefused = "Importdatei konnte nicht geladen werden. Die Datei hat ein "
                                  "falsches Format oder ist fehlerhaft.";
const QByteArray kImported = "Daten wurden erfolgreich importiert.";
const QByteArray kExported = "Die Daten wurden erfolgreich exportiert.";

// One setting named by its section and key, as ReadSetting and WriteSetting take them.
struct KeyRef {
    int section;
    QByteArray key;
};
// The 13 carried settings in field order.
const QList<KeyRef> kCarried = {
    {SecData, "110"},     {SecData, "111"},    {SecData, "112"},     {SecData, "113"},
    {SecData, "114"},     {SecData, "115"},    {SecStart, "autodl"}, {SecStart, "autoup"},
    {SecProxy, "en"},     {SecProxy, "Address"}, {SecProxy, "Port"}, {SecProxy, "User"},
    {SecProxy, "Pass"},
};

// Failure gives a placeholder instead of an empty array, so a missing file never equals expected
// empty content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The kind of what stands at the path itself (a link is not followed).
mode_t typeOf(const QString &path)
{
    // Uses lstat with EncodeFileName so that names holding bytes that are not UTF-8 are looked up
    // as the code under test would look them up; 0 means nothing stands there.
    struct stat st {};
    return ::lstat(EncodeFileName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Returns the permission bits including the special ones, or -1 when stat fails. Unlike typeOf,
// this follows a link.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The scrambled stored copy of a league with `played` match days of results.
QByteArray storedCopy(int league, int played)
{
    // Builds a round-robin grid with `played` match days filled and scrambles its stored text,
    // giving a copy the import must accept.
    MatchGrid grid;
    test::FillRoundRobin(grid, league, played);
    return ScrambleText(StoredRecordText(grid, league));
}

// Every byte 0..255, as a password.
QByteArray allBytes()
{
    // Each of the 256 byte values once, in order, so the password round trip covers NUL, high
    // bytes and control characters.
    QByteArray b;
    for (int c = 0; c < 256; ++c)
        b.append(char(c));
    return b;
}

// One program: a settings file, the season data, a season store that asks a
// scripted server, and the transfer on top of them.
struct Program {
    // Members are constructed in declaration order: state, source, ui and clock come before store,
    // and program before import, so reordering the fields would hand references to unconstructed
    // objects.
    explicit Program(const QString &ini)
        : settings(ini), store(*state, settings, source, ui, clock),
          import(settings, store, program, ui)
    {
    }
    QByteArray value(const KeyRef &k) const { return settings.ReadSetting(k.section, k.key, "<none>"); }

    SettingsStore settings;
    // Held by pointer and dereferenced for the store, which keeps a reference to it; tests reach
    // the tables through state.
    std::unique_ptr<SeasonState> state = std::make_unique<SeasonState>();
    ScriptedSource source;
    RecordingUi ui;
    RecordingStatus status;
    FixedClock clock{QDate(2012, 3, 1)};
    SeasonStore store;
    ProgramSettings program;
    DataImport import;
};

class DataTransferTest : public ::testing::Test {
protected:
    // Every test file lives in the fixture's temporary folder, which is removed with the fixture.
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(DataTransferTest, EmptyStoreGivesTwelveSeparatorsWithZerosForTheNumbers)
{
    Program p(path("empty.ini"));
    const QByteArray sep = TransferSeparator();
    // The separator is pinned here, because every hand-built file in these tests relies on its
    // five bytes.
    ASSERT_EQ(sep, QByteArray("BW\\(v"));
    // Fields 0 to 5 and 9, 11 and 12 are empty, and fields 6, 7, 8 and 10 read as "0": twelve
    // separators give thirteen fields.
    const QByteArray expected =
        sep + sep + sep + sep + sep + sep + "0" + sep + "0" + sep + "0" + sep + sep + "0" + sep + sep;
    EXPECT_EQ(ExportText(p.settings), expected);
    // The export reads with its own defaults and writes nothing to the store.
    ASSERT_TRUE(ExportData(path("out.ktf"), p.settings, p.ui));
    EXPECT_EQ(readFile(path("out.ktf")), expected);
    // The store file was never created, so the export only read defaults.
    EXPECT_FALSE(QFile::exists(path("empty.ini")));
}

TEST_F(DataTransferTest, OnlyExactlyThirteenFieldsAreAccepted)
{
    const QByteArray sep = TransferSeparator();
    // A run of n times five 'x' with every "xxxxx" replaced becomes n separators, so 12 gives 13
    // fields and 11 or 13 are refused.
    const struct {
        QByteArray text;
        int fields; // -1: refused
    } cases[] = {
        {QByteArray(12 * 5, 'x').replace("xxxxx", sep), 13},
        {QByteArray(11 * 5, 'x').replace("xxxxx", sep), -1},
        {QByteArray(13 * 5, 'x').replace("xxxxx", sep), -1},
        {QByteArray(), -1},
        {"a" + QByteArray(12 * 5, 'x').replace("xxxxx", sep) + "BW\\(", 13}, // part of a separator
        {"BW\\(BW\\(v" + QByteArray(11 * 5, 'x').replace("xxxxx", sep) + "z", 13},
    };
    for (const auto &c : cases) {
        const auto fields = SplitTransferText(c.text);
        EXPECT_EQ(fields ? int(fields->size()) : -1, c.fields) << c.text.toStdString();
    }
    const auto last = SplitTransferText("BW\\(BW\\(v" + QByteArray(11 * 5, 'x').replace("xxxxx", sep) + "z");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->first(), QByteArray("BW\\("));
    EXPECT_EQ(last->last(), QByteArray("z"));
}

TEST_F(DataTransferTest, RoundTripRestoresTheCarriedSettingsByteForByte)
{
    Program from(path("from.ini"));
    // Each league gets a different number of match days (5 to 10), so no two season fields are
    // equal and a mixed-up order would show.
    for (int league = 0; league < kLeagueCount; ++league)
        from.settings.WriteSetting(SecData, SeasonStore::StoredDataKey(league), storedCopy(league, 5 + league));
    from.settings.WriteSetting(SecStart, "autodl", "0");
    from.settings.WriteSetting(SecStart, "autoup", "1");
    from.settings.WriteSetting(SecProxy, "en", "1");
    from.settings.WriteSetting(SecProxy, "Address", cp(u8"proxy.örtlich"));
    from.settings.WriteSetting(SecProxy, "Port", "8080");
    from.settings.WriteSetting(SecProxy, "User", "anna");
    from.settings.WriteScrambled(SecProxy, "Pass", allBytes());

    // An older, longer file of the same name is replaced whole.
    const QString file = path("daten.ktf");
    // Two million bytes is far longer than the export, so equal content below proves that no tail
    // of the old file remains.
    ASSERT_TRUE(writeFile(file, QByteArray(2'000'000, 'z')));
    ASSERT_TRUE(ExportData(file, from.settings, from.ui));
    EXPECT_EQ(readFile(file), ExportText(from.settings));
    EXPECT_EQ(from.ui.messages.last().text, kExported);
    EXPECT_EQ(from.ui.messages.last().icon, MessageIcon::Information);

    // The receiving side has settings that the file does not carry.
    Program to(path("to.ini"));
    const QList<KeyRef> kept = {{SecServer, "Timeout"}, {SecStart, "id"}, {SecHtml, "fav3"},
                                {SecStart, "liga"}};
    // Sets league 0's data version to 17, which the import must reset to 0, as checked below.
    to.settings.WriteSetting(SecData, "11u0", "17");
    // Empty deductions for every league let the deduction fetch after the import succeed without
    // changing the tables.
    to.source.deductions = QList<QByteArray>(kLeagueCount, QByteArray());
    for (const KeyRef &k : kept)
        to.settings.WriteSetting(k.section, k.key, "keep " + k.key);
    // The server timeout is not one of the carried fields and must survive the import.
    to.program.ServerTimeoutMs = 15000;
    int redraws = 0;
    bool tableReadyAtRedraw = false;
    const ImportResult result = to.import.ImportData(file, to.status, [&] {
        ++redraws;
        // League 5 was exported with 10 match days, so its table must already be built when the
        // redraw runs.
        tableReadyAtRedraw = to.state->MainTable.row(5, 0) && to.state->MainTable.row(5, 0)->Games == 10;
    });

    ASSERT_EQ(result, ImportResult::Imported);
    for (const KeyRef &k : kCarried)
        EXPECT_EQ(to.value(k), from.value(k)) << k.key.toStdString();
    for (const KeyRef &k : kept)
        EXPECT_EQ(to.value(k), "keep " + k.key) << k.key.toStdString();
    // No season download was asked for; the deduction fetch is recorded separately.
    EXPECT_TRUE(to.source.requests.isEmpty()); // every league came from its imported copy
    for (int league = 0; league < kLeagueCount; ++league)
        EXPECT_EQ(to.value({SecData, DataVersionKey(league)}), QByteArray("0"));
    // A single redraw after all leagues, not one per league.
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(tableReadyAtRedraw);
    ASSERT_EQ(to.ui.messages.size(), 1);
    EXPECT_EQ(to.ui.messages[0].text, kImported);
    EXPECT_EQ(to.ui.messages[0].icon, MessageIcon::Information);

    const ProgramSettings &s = to.program;
    EXPECT_FALSE(s.AutoDownload);
    EXPECT_TRUE(s.AutoUpdate);
    EXPECT_TRUE(s.ProxyEnabled);
    EXPECT_EQ(s.ProxyAddress, cp(u8"proxy.örtlich"));
    EXPECT_EQ(s.ProxyPort, 8080);
    EXPECT_EQ(s.ProxyUser, QByteArray("anna"));
    EXPECT_EQ(s.ProxyPassword, allBytes());
    EXPECT_EQ(s.ServerTimeoutMs, 15000);
}

TEST_F(DataTransferTest, EmptySeasonFieldsAreDownloaded)
{
    // Leagues 0 and 1 are empty and the other season fields carry copies; the seven values after
    // them are fields 6 to 12.
    QList<QByteArray> fields = {QByteArray(), QByteArray()};
    for (int league = 2; league < kLeagueCount; ++league)
        fields.append(storedCopy(league, 3));
    fields += {"1", "1", "0", "", "0", "", ""};
    ASSERT_TRUE(writeFile(path("in.ktf"), fields.join(TransferSeparator())));

    Program p(path("p.ini"));
    p.source.deductions = QList<QByteArray>(4, QByteArray());
    ASSERT_EQ(p.import.ImportData(path("in.ktf"), p.status, {}), ImportResult::Imported);
    QList<int> asked;
    for (const auto &r : p.source.requests)
        asked.append(r.first);
    // Only the two empty leagues are downloaded, in league order.
    EXPECT_EQ(asked, QList<int>({0, 1}));
    EXPECT_EQ(p.ui.messages.last().text, kImported);
}

// A mail program that turned LF into CR LF, or a season field taken from
// another file: the field no longer reads, and the whole file is refused
// before anything is written.
TEST_F(DataTransferTest, SeasonFieldThatDoesNotReadRefusesTheWholeFile)
{
    Program from(path("from.ini"));
    for (int league = 0; league < kLeagueCount; ++league)
        from.settings.WriteSetting(SecData, SeasonStore::StoredDataKey(league), storedCopy(league, 6));
    from.settings.WriteSetting(SecProxy, "Address", "neu");
    const QByteArray good = ExportText(from.settings);
    QList<QByteArray> swapped = *SplitTransferText(good);
    // Finds a season field that holds LF, so the CR LF rewrite really changes a season field, and
    // works out which league the message must name.
    const auto firstWithLf = std::find_if(swapped.begin(), swapped.begin() + kLeagueCount,
                                          [](const QByteArray &f) { return f.contains('\n'); });
    ASSERT_NE(firstWithLf, swapped.begin() + kLeagueCount);
    // Field 3 becomes scrambled text that does not read as a season, while every other field stays
    // valid.
    swapped[3] = ScrambleText("1;2;3");
    const struct {
        const char *name;
        QByteArray text;
        QByteArray league;
    } cases[] = {
        {"crlf.ktf", QByteArray(good).replace("\n", "\r\n"),
         LeagueName(int(firstWithLf - swapped.begin()), false)},
        {"swapped.ktf", swapped.join(TransferSeparator()), "Regionalliga Nord"},
    };

    Program p(path("p.ini"));
    // The receiving side holds data and an address of its own, so that "nothing changed" can be
    // measured against the snapshot below.
    for (int league = 0; league < kLeagueCount; ++league)
        p.settings.WriteSetting(SecData, SeasonStore::StoredDataKey(league), storedCopy(league, 2));
    p.settings.WriteSetting(SecProxy, "Address", "alt");
    p.program.ProxyAddress = "alt";
    const QByteArray before = readFile(path("p.ini"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(path(c.name), c.text));
        p.ui.messages.clear();
        int redraws = 0;
        EXPECT_EQ(p.import.ImportData(path(c.name), p.status, [&] { ++redraws; }),
                  ImportResult::Refused);
        ASSERT_EQ(p.ui.messages.size(), 1);
        EXPECT_EQ(p.ui.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_TRUE(p.ui.messages[0].text.startsWith(kImportRefused));
        EXPECT_TRUE(p.ui.messages[0].text.contains("\"" + c.league + "\""))
            << p.ui.messages[0].text.toStdString();
        // No redraw and no download: the file was refused before any league was loaded.
        EXPECT_EQ(redraws, 0);
        EXPECT_EQ(readFile(path("p.ini")), before);
        EXPECT_EQ(p.program.ProxyAddress, QByteArray("alt"));
        EXPECT_TRUE(p.source.requests.isEmpty());
    }
}

// The file does not carry the deductions. The import asks for them at once;
// when the server cannot be reached, the data versions it reset to 0 make the
// next download bring them with the whole season.
// What fuzzing found on the real season's export: one digit of a stored copy
// changed, and the import refused the file. It must: a copy that no longer
// reads would replace good data. Every such file is taken whole or refused
// whole, naming the league; never half.
TEST_F(DataTransferTest, OneDigitChangedInASeasonFieldTakesTheFileWholeOrNotAtAll)
{
    Program from(path("from.ini"));
    from.settings.WriteSetting(SecData, SeasonStore::StoredDataKey(2), storedCopy(2, 6));
    const QByteArray good = ExportText(from.settings);
    // Fields 0 and 1 are empty, so field 2 starts right after two separators and ends at the next
    // one.
    const qsizetype start = 2 * TransferSeparator().size(); // fields 0 and 1 are empty
    const qsizetype end = good.indexOf(TransferSeparator(), start);

    Program p(path("p.ini"));
    int refused = 0;
    // Tries at most 40 digit positions of field 2, each changed by one with 9 wrapping to 0, for
    // example 9 to 0 and 4 to 5.
    for (qsizetype at = start, tried = 0; at < end && tried < 40; ++at) {
        if (good[at] < '0' || good[at] > '9')
            continue;
        ++tried;
        QByteArray changed = good;
        changed[at] = good[at] == '9' ? '0' : char(good[at] + 1);
        ASSERT_TRUE(writeFile(path("in.ktf"), changed));
        const QByteArray before = readFile(path("p.ini"));
        p.ui.messages.clear();
        const ImportResult result = p.import.ImportData(path("in.ktf"), p.status, {});
        // A changed copy can still read; then it must be stored exactly as it stood in the file.
        if (result == ImportResult::Imported) {
            EXPECT_EQ(p.value({SecData, "112"}), SplitTransferText(changed)->at(2)) << at;
            continue;
        }
        ++refused;
        EXPECT_EQ(result, ImportResult::Refused) << at;
        EXPECT_EQ(readFile(path("p.ini")), before) << at;
        ASSERT_EQ(p.ui.messages.size(), 1) << at;
        // League index 2 is named "3. Liga" in the refusal.
        EXPECT_EQ(p.ui.messages[0].text,
                  kImportRefused + cp(u8" Die Daten der Liga \"3. Liga\" können nicht gelesen werden."))
            << at;
    }
    // At least one change must be refused; otherwise the loop proved nothing about refusal.
    EXPECT_GT(refused, 0);
}

TEST_F(DataTransferTest, DeductionsFollowTheImportedCopies)
{
    Program from(path("from.ini"));
    from.settings.WriteSetting(SecData, SeasonStore::StoredDataKey(0), storedCopy(0, 6));
    ASSERT_TRUE(ExportData(path("in.ktf"), from.settings, from.ui));
    // Reads the deduction shown in league 0's table at row 5.
    const auto deduction = [](const Program &p) { return p.state->MainTable.row(0, 5)->Deduction; };

    // Online: fetched and shown right away.
    Program online(path("online.ini"));
    // With a deduction line available, the import fetches it for league 0 at once, stores it under
    // the deduction key and shows 2.
    online.source.deductions = {"5|2|http://a.example/"};
    ASSERT_EQ(online.import.ImportData(path("in.ktf"), online.status, {}), ImportResult::Imported);
    EXPECT_EQ(online.source.deductionRequests.first(), 0);
    EXPECT_EQ(online.settings.ReadSetting(SecData, "11d0", "<none>"), QByteArray("5|2|http://a.example/"));
    EXPECT_EQ(deduction(online), 2);
    EXPECT_EQ(online.ui.messages.last().text, kImported);

    // Offline: the receiving computer's old line stays until the next download.
    Program offline(path("offline.ini"));
    offline.settings.WriteSetting(SecData, "11u0", "41");
    // Data version 41 in the store and in memory; the import resets both to 0 and adds the note
    // about deductions to its message.
    offline.state->DataVersion[0] = 41;
    ASSERT_EQ(offline.import.ImportData(path("in.ktf"), offline.status, {}), ImportResult::Imported);
    EXPECT_EQ(offline.ui.messages.last().text,
              kImported + cp(u8"\nPunktabzüge folgen mit dem nächsten Download."));
    EXPECT_EQ(offline.ui.messages.last().icon, MessageIcon::Information);
    EXPECT_EQ(offline.settings.ReadSetting(SecData, "11u0", "<none>"), QByteArray("0"));
    EXPECT_EQ(offline.state->DataVersion[0], 0);
    EXPECT_EQ(deduction(offline), 0);

    // Scripted answers for the next download of league 0.
    offline.source.answers = {"1|1308111530|0|7|2|1;||1|2||"};
    offline.source.deductions = {"5|2|http://a.example/"};
    ASSERT_TRUE(offline.store.LoadSeasonData(offline.status, 0, true, offline.state->DataVersion[0]));
    // The download asks with version 0, so the whole season comes back and the deduction along
    // with it.
    EXPECT_EQ(offline.source.requests.last(), std::make_pair(0, qint32(0)));
    EXPECT_EQ(deduction(offline), 2);
}

TEST_F(DataTransferTest, UnusableFilesChangeNothing)
{
    const QByteArray sep = TransferSeparator();
    // Eleven and thirteen separators, with content before and after, give 12 and 14 fields.
    const QByteArray twelve = QByteArray(11 * 5, 'x').replace("xxxxx", sep);
    const QByteArray fourteen = QByteArray(13 * 5, 'x').replace("xxxxx", sep);
    ASSERT_TRUE(writeFile(path("12.ktf"), "1" + twelve + "1"));
    ASSERT_TRUE(writeFile(path("14.ktf"), "1" + fourteen + "1"));
    ASSERT_TRUE(writeFile(path("empty.ktf"), QByteArray()));
    {
        // Thirteen fields, but beyond any real export (sparse: no disk is used).
        QFile huge(path("huge.ktf"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.write(QByteArray(12 * 5, 'x').replace("xxxxx", sep)));
        // Resizing leaves a sparse file one byte over kMaxTransferFileSize, so it is refused on
        // size alone while its thirteen fields would split.
        ASSERT_TRUE(huge.resize(kMaxTransferFileSize + 1));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ktf")));
    // Opening a FIFO for reading waits for a writer: it must not be opened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.ktf")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("nowhere/a.ktf"), path("dangling.ktf")));

    Program p(path("p.ini"));
    p.settings.WriteSetting(SecProxy, "Address", "unchanged");
    p.program.ProxyAddress = "unchanged";
    const QByteArray before = readFile(path("p.ini"));
    // missing.ktf is never created.
    for (const char *name : {"12.ktf", "14.ktf", "empty.ktf", "huge.ktf", "folder.ktf", "missing.ktf",
                             "fifo.ktf", "dangling.ktf"}) {
        p.ui.messages.clear();
        int redraws = 0;
        EXPECT_EQ(p.import.ImportData(path(name), p.status, [&] { ++redraws; }), ImportResult::Refused)
            << name;
        ASSERT_EQ(p.ui.messages.size(), 1) << name;
        // A folder, a FIFO and a dangling link get the message naming the path; the other files
        // get the general refusal.
        const bool notAFile = QByteArray(name) == "folder.ktf" || QByteArray(name) == "fifo.ktf" ||
                              QByteArray(name) == "dangling.ktf";
        EXPECT_EQ(p.ui.messages[0].text,
                  notAFile ? "Die Datei \"" + toCp1252(path(name)) +
                                 cp(u8"\" ist keine gewöhnliche Datei und kann nicht gelesen werden.")
                           : kImportRefused);
        EXPECT_EQ(p.ui.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(redraws, 0);
    }
    EXPECT_EQ(readFile(path("p.ini")), before);
    EXPECT_EQ(p.program.ProxyAddress, QByteArray("unchanged"));
    // No status text: the refusal came before any league loading began.
    EXPECT_TRUE(p.status.texts.isEmpty());
}

TEST_F(DataTransferTest, ImportedSwitchesAndPortThatAreNoNumbersReadAsOff)
{
    const struct {
        QByteArray check; // fields 6, 7 and 8
        QByteArray port;  // field 10
        bool on;
        qint16 portValue;
    } cases[] = {
        {"1", "8080", true, 8080},      {" 1", "65535", true, -1}, {"ja", "abc", false, 0},
        {"", "", false, 0},             {"2", "70000", false, 0},  {"1x", "-1", false, 0},
        {"0", "0", false, 0},
    };
    for (const auto &c : cases) {
        QList<QByteArray> fields(kTransferFields);
        fields[6] = fields[7] = fields[8] = c.check;
        fields[10] = c.port;
        ProgramSettings s;
        // Preset to 99, so an expected 0 shows that the port was overwritten.
        s.ProxyPort = 99;
        TakeOverImportedSettings(fields, s);
        const std::string label = (c.check + "/" + c.port).toStdString();
        EXPECT_EQ(s.AutoDownload, c.on) << label;
        EXPECT_EQ(s.AutoUpdate, c.on) << label;
        EXPECT_EQ(s.ProxyEnabled, c.on) << label;
        EXPECT_EQ(s.ProxyPort, c.portValue) << label;
    }

    // Such values are still stored as they stand in the file.
    const QByteArray sep = TransferSeparator();
    // Fields 6 to 12 carry odd values; they are stored verbatim even though the settings read them
    // as off and 0.
    ASSERT_TRUE(writeFile(path("odd.ktf"), sep + sep + sep + sep + sep + sep + "ja" + sep + "" + sep +
                                               "1x" + sep + "h" + sep + "abc" + sep + "u" + sep));
    Program p(path("p.ini"));
    ASSERT_EQ(p.import.ImportData(path("odd.ktf"), p.status, {}), ImportResult::Imported);
    EXPECT_EQ(p.settings.ReadSetting(SecStart, "autodl", "?"), QByteArray("ja"));
    EXPECT_EQ(p.settings.ReadSetting(SecStart, "autoup", "?"), QByteArray(""));
    EXPECT_EQ(p.settings.ReadSetting(SecProxy, "en", "?"), QByteArray("1x"));
    EXPECT_EQ(p.settings.ReadSetting(SecProxy, "Port", "?"), QByteArray("abc"));
    EXPECT_FALSE(p.program.AutoDownload || p.program.AutoUpdate || p.program.ProxyEnabled);
    EXPECT_EQ(p.program.ProxyPort, 0);
}

TEST_F(DataTransferTest, MissingTargetFolderIsCreatedOnlyWhenTheUserAgrees)
{
    Program p(path("p.ini"));
    RecordingQuestions questions;
    const QString target = path("neu/tiefer/a.ktf");
    const QString folder = path("neu/tiefer");

    // Plain ExportData never creates folders and reports the missing path.
    EXPECT_FALSE(ExportData(target, p.settings, p.ui));
    EXPECT_EQ(p.ui.messages.last().text,
              cp(u8"Der Zielpfad konnte nicht gefunden werden. Bitte überprüfen Sie Ihre Eingabe."));
    EXPECT_EQ(p.ui.messages.last().icon, MessageIcon::Exclamation);

    p.ui.messages.clear();
    questions.answer = false;
    // A refused question creates nothing and shows no message. The question names the folder with
    // a trailing slash.
    EXPECT_FALSE(ExportWithFolderQuestion(target, p.settings, p.ui, questions));
    ASSERT_EQ(questions.questions.size(), 1);
    EXPECT_EQ(questions.questions[0], "Der Pfad \"" + toCp1252(folder) +
                                          "/\" existiert nicht. Soll dieser angelegt werden?");
    EXPECT_FALSE(QFile::exists(folder));
    EXPECT_TRUE(p.ui.messages.isEmpty());

    questions.answer = true;
    // Agreeing creates both missing levels and then exports.
    EXPECT_TRUE(ExportWithFolderQuestion(target, p.settings, p.ui, questions));
    EXPECT_EQ(readFile(path("neu/tiefer/a.ktf")), ExportText(p.settings));
    EXPECT_EQ(p.ui.messages.last().text, kExported);

    // The folder exists now: no second question.
    EXPECT_TRUE(ExportWithFolderQuestion(target, p.settings, p.ui, questions));
    EXPECT_EQ(questions.questions.size(), 2);
}

TEST_F(DataTransferTest, ExportThatCannotBeWrittenSaysSo)
{
    Program p(path("p.ini"));
    // A name longer than the file system allows (a folder of that name is no
    // file and refused before).
    EXPECT_FALSE(ExportData(path(QByteArray(300, 'a').constData()), p.settings, p.ui));
    EXPECT_TRUE(p.ui.messages.last().text.endsWith("konnte nicht geschrieben werden."));
    EXPECT_EQ(p.ui.messages.last().icon, MessageIcon::Exclamation);

    // A value holding the separator would give a file no import accepts.
    p.settings.WriteSetting(SecProxy, "User", "a" + TransferSeparator() + "b");
    EXPECT_FALSE(ExportData(path("x.ktf"), p.settings, p.ui));
    EXPECT_FALSE(QFile::exists(path("x.ktf")));
    EXPECT_EQ(p.ui.messages.last().icon, MessageIcon::Exclamation);
}

TEST_F(DataTransferTest, ImportKilledAnywhereLeavesTheStoreOfOneFileWhole)
{
    // Two files whose 13 values all differ.
    const auto file = [&](const char *name, int played, const QByteArray &tag) {
        QList<QByteArray> fields;
        for (int league = 0; league < kLeagueCount; ++league)
            fields.append(storedCopy(league, played));
        fields += {tag == "A" ? "1" : "0", tag == "A" ? "0" : "1", tag == "A" ? "1" : "0",
                   "host" + tag, "80" + tag, "user" + tag, ScrambleText("pass" + tag)};
        EXPECT_TRUE(writeFile(path(name), fields.join(TransferSeparator())));
        return fields;
    };
    const QList<QByteArray> a = file("a.ktf", 4, "A"), b = file("b.ktf", 9, "B");

    // A fixed seed makes the kill points repeat from run to run.
    QRandomGenerator rng(13);
    for (int round = 0; round < 8; ++round) {
        const QString ini = path("kill.ini");
        QFile::remove(ini);
        // Killed at a random point of one of its first imports.
        const test::KilledChild killed = test::KillDuringWork(
            QStringLiteral(KTF_TRANSFER_CHILD), {QStringLiteral("churn"), ini, path("a.ktf"), path("b.ktf")}, rng);
        // The child must have finished at least the wanted number of imports before the kill, so
        // the store is not just empty.
        ASSERT_GE(killed.done, killed.wanted);

        SettingsStore store(ini);
        int fromA = 0, fromB = 0;
        // Every carried value is compared raw with both files; the store must match one of them in
        // all 13 fields.
        for (int field = 0; field < kTransferFields; ++field) {
            const QByteArray v = store.ReadSetting(kCarried[field].section, kCarried[field].key, "<none>");
            fromA += v == a[field];
            fromB += v == b[field];
        }
        EXPECT_TRUE(fromA == kTransferFields || fromB == kTransferFields)
            << "round " << round << ": " << fromA << " values of A, " << fromB << " of B";
    }
}

TEST_F(DataTransferTest, StoreThatCannotBeWrittenTakesNothingOver)
{
    // A small mounted disk that can be made read-only; the test is skipped where it cannot be set
    // up.
    test::ScratchMount disk(256 * 1024);
    if (!disk.ok())
        GTEST_SKIP() << disk.why().toStdString();
    Program source(path("source.ini"));
    source.settings.WriteSetting(SecProxy, "Address", "neu");
    ASSERT_TRUE(ExportData(path("in.ktf"), source.settings, source.ui));

    Program p(disk.filePath(QStringLiteral("KTF1112.ini")));
    ASSERT_TRUE(p.settings.WriteSetting(SecProxy, "Address", "alt"));
    p.program.ProxyAddress = "alt";
    const QByteArray before = readFile(disk.filePath(QStringLiteral("KTF1112.ini")));
    ASSERT_TRUE(disk.setReadOnly(true));
    int redraws = 0;
    EXPECT_EQ(p.import.ImportData(path("in.ktf"), p.status, [&] { ++redraws; }), ImportResult::NotSaved);
    // Made writable again before the checks, so that a failing ASSERT does not leave the mount
    // read-only.
    ASSERT_TRUE(disk.setReadOnly(false));
    ASSERT_EQ(p.ui.messages.size(), 1);
    EXPECT_EQ(p.ui.messages[0].text, SaveFailedText());
    EXPECT_EQ(redraws, 0);
    // NotSaved comes before any league was loaded, so no status was shown and no redraw happened.
    EXPECT_TRUE(p.status.texts.isEmpty()); // no league was loaded
    EXPECT_EQ(p.program.ProxyAddress, QByteArray("alt"));
    EXPECT_EQ(readFile(disk.filePath(QStringLiteral("KTF1112.ini"))), before);
}

// The folder is probed with a file of its own: a "test.tmp" of the user's,
// or a link of that name to some other file, is neither emptied nor removed.
TEST_F(DataTransferTest, ExportLeavesTheUsersFilesAlone)
{
    Program p(path("p.ini"));
    QTemporaryDir other;
    ASSERT_TRUE(writeFile(other.filePath(QStringLiteral("target")), "fremd"));
    const struct {
        const char *folder;
        bool link;
    } cases[] = {{"file", false}, {"link", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(c.folder)));
        const QString folder = path(c.folder);
        const QString probe = folder + QStringLiteral("/test.tmp");
        if (c.link)
            ASSERT_TRUE(QFile::link(other.filePath(QStringLiteral("target")), probe));
        else
            ASSERT_TRUE(writeFile(probe, "meins"));
        ASSERT_TRUE(ExportData(folder + QStringLiteral("/a.ktf"), p.settings, p.ui));
        EXPECT_EQ(readFile(probe), c.link ? QByteArray("fremd") : QByteArray("meins"));
        // The folder holds only the probe and a.ktf, so no temporary file was left and the probe
        // was not replaced.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size(), 2);
    }
}

// Only a regular file is replaced. A FIFO, a folder or a link that leads
// nowhere stays as it was, and the message names it, a byte of its name that
// is no UTF-8 as an escape; a link to a file is followed and stays a link.
TEST_F(DataTransferTest, ExportReplacesOnlyARegularFile)
{
    Program p(path("p.ini"));
    // A FIFO whose name holds the byte 0xFF, which is no UTF-8; DecodeFileName and EncodeFileName
    // carry it through a QString unchanged.
    const QString fifo = DecodeFileName(QFile::encodeName(dir.path()) + "/fifo\xFF.ktf");
    ASSERT_EQ(::mkfifo(EncodeFileName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ktf")));
    ASSERT_TRUE(QFile::link(path("nowhere.ktf"), path("dangling.ktf")));
    const struct {
        QString name;
        mode_t type;
    } cases[] = {{fifo, S_IFIFO}, {path("folder.ktf"), S_IFDIR}, {path("dangling.ktf"), S_IFLNK}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        p.ui.messages.clear();
        EXPECT_FALSE(ExportData(c.name, p.settings, p.ui));
        ASSERT_EQ(p.ui.messages.size(), 1);
        EXPECT_EQ(p.ui.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(p.ui.messages[0].text, NotRegularTargetText(c.name));
        // What stood at the path keeps its kind: no replacement happened.
        EXPECT_EQ(typeOf(c.name), c.type);
    }
    EXPECT_EQ(NotRegularTargetText(fifo),
              "Die Datei \"" + toCp1252(dir.path()) +
                  "/fifo\\xFF.ktf\" ist keine gew\xF6hnliche Datei und wird nicht \xFC" "berschrieben.");
    // The dangling link was not followed to create its target.
    EXPECT_FALSE(QFile::exists(path("nowhere.ktf")));
    // No temporary file of any kind was left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::AllEntries | QDir::System),
              QStringList());

    ASSERT_TRUE(writeFile(path("real.ktf"), "alt"));
    ASSERT_TRUE(QFile::link(path("real.ktf"), path("link.ktf")));
    // A link to a regular file is written through: the link stays and its target gets the export.
    EXPECT_TRUE(ExportData(path("link.ktf"), p.settings, p.ui));
    EXPECT_EQ(typeOf(path("link.ktf")), mode_t(S_IFLNK));
    EXPECT_EQ(readFile(path("real.ktf")), ExportText(p.settings));
}

// Run as root onto a device node, a replacement would put the season data and
// the password where the device was.
TEST_F(DataTransferTest, ExportLeavesADeviceNodeAlone)
{
    const QString node = path("null.ktf");
    // Skipped unless run as root and the node can be made.
    if (::geteuid() != 0 ||
        ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "making a device node needs root";
    Program p(path("p.ini"));
    EXPECT_FALSE(ExportData(node, p.settings, p.ui));
    EXPECT_EQ(p.ui.messages.last().text, NotRegularTargetText(node));
    EXPECT_EQ(typeOf(node), mode_t(S_IFCHR));
}

// On this platform "\" is a character of a name like any other, and the
// exported file holds the scrambled password: it is its owner's alone.
TEST_F(DataTransferTest, FileNameIsUsedAsGivenAndTheFileIsPrivate)
{
    Program p(path("p.ini"));
    // The backslash stays part of one file name rather than making a folder.
    const QString name = path("my\\data.ktf");
    ASSERT_TRUE(ExportData(name, p.settings, p.ui));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("my*")}), QStringList{QStringLiteral("my\\data.ktf")});
    // Only the owner may read or write the file.
    EXPECT_EQ(modeOf(name), 0600);
    EXPECT_EQ(p.import.ImportData(name, p.status, {}), ImportResult::Imported);
}

// A store that cannot be read would export as an empty one, and that file
// would wipe the next computer's data.
TEST_F(DataTransferTest, StoreThatCannotBeReadIsNotExported)
{
    // A folder where the settings file belongs: it exists, yet cannot be read.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ini")));
    // A folder stands where the settings file is expected, so reading the store fails and the
    // export must refuse it.
    Program unreadable(path("folder.ini"));
    EXPECT_FALSE(ExportData(path("a.ktf"), unreadable.settings, unreadable.ui));
    EXPECT_EQ(unreadable.ui.messages.last().icon, MessageIcon::Exclamation);
    EXPECT_TRUE(unreadable.ui.messages.last().text.contains("kann nicht gelesen werden"));

    Program damaged(path("damaged.ini"));
    damaged.settings.WriteSetting(SecData, SeasonStore::StoredDataKey(2), storedCopy(2, 3));
    // League 5's field holds scrambled text that does not read as a season; the export names that
    // league and writes no file.
    damaged.settings.WriteSetting(SecData, SeasonStore::StoredDataKey(5), ScrambleText("kaputt"));
    EXPECT_FALSE(ExportData(path("a.ktf"), damaged.settings, damaged.ui));
    EXPECT_TRUE(damaged.ui.messages.last().text.contains(cp(u8"\"Regionalliga Süd\"")))
        << damaged.ui.messages.last().text.toStdString();
    EXPECT_FALSE(QFile::exists(path("a.ktf")));
}

// A second program starting while imports run (its settings loader writes back
// what it read) must not put older options back over the imported ones.
TEST_F(DataTransferTest, StartingProgramDoesNotUndoAnImport)
{
    // Each file switches all three options on, with port 3128 and its own proxy address.
    const auto file = [&](const char *name, const QByteArray &address) {
        QList<QByteArray> fields(kTransferFields);
        fields[6] = fields[7] = fields[8] = "1";
        fields[9] = address;
        fields[10] = "3128";
        EXPECT_TRUE(writeFile(path(name), fields.join(TransferSeparator())));
    };
    file("a.ktf", "proxy-a");
    file("b.ktf", "proxy-b");
    Program p(path("p.ini"));
    ASSERT_EQ(p.import.ImportData(path("b.ktf"), p.status, {}), ImportResult::Imported);

    QProcess child;
    // The child loads the settings file each time it gets "go" and answers with a line.
    child.start(QStringLiteral(KTF_TRANSFER_CHILD), {QStringLiteral("load"), path("p.ini")});
    ASSERT_TRUE(child.waitForStarted());
    int lost = 0;
    for (int round = 0; round < 20; ++round) {
        const bool a = round % 2 == 0;
        child.write("go\n"); // the loader runs while the import does
        ASSERT_EQ(p.import.ImportData(path(a ? "a.ktf" : "b.ktf"), p.status, {}), ImportResult::Imported);
        while (!child.canReadLine())
            ASSERT_TRUE(child.waitForReadyRead(10000));
        child.readLine();
        // A round is lost when the stored address is not the one of the file just imported.
        lost += SettingsStore(path("p.ini")).ReadSetting(SecProxy, "Address", "") !=
                (a ? "proxy-a" : "proxy-b");
    }
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(lost, 0);
}
