// ktf-fuzz-seeds: writes the seed corpus of every fuzz target from the real
// season files (when the folder exists) and the demo season (half and fully
// played), in the form each target reads.
//   ktf-fuzz-seeds --out DIR [--real DIR]
#include "core/data_transfer.h"
#include "core/scramble.h"
#include "core/season_records.h"
#include "core/server_replies.h"
#include "core/settings.h"
#include "server/demo_season.h"
#include "server/season_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace ktf;

namespace {

// One target's seed folder, made on construction; each added input becomes the next numbered file,
// seed-000, seed-001 and so on, in the order of the add calls.
struct Corpus {
    QDir dir;
    int count = 0;
    Corpus(const QString &root, const QString &name) : dir(root + u'/' + name) { dir.mkpath(QStringLiteral(".")); }
    void add(const QByteArray &bytes)
    {
        QFile f(dir.filePath(QStringLiteral("seed-%1").arg(count++, 3, 10, QLatin1Char('0'))));
        // A seed that cannot be written ends the program with exit code 1, so no corpus is left
        // silently short.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "ktf-fuzz-seeds: cannot write %s\n", qPrintable(f.fileName()));
            std::exit(1);
        }
    }
};

// A missing or unreadable file gives an empty array, which the caller skips; leading and trailing
// whitespace is dropped.
QByteArray readTrimmed(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype outAt = args.indexOf(QStringLiteral("--out"));
    const qsizetype realAt = args.indexOf(QStringLiteral("--real"));
    // Both --out and, when given, --real need a following value; otherwise the usage line is
    // printed and the exit code is 2.
    if (outAt < 0 || outAt + 1 >= args.size() || (realAt >= 0 && realAt + 1 >= args.size())) {
        std::fprintf(stderr, "usage: ktf-fuzz-seeds --out DIR [--real DIR]\n");
        return 2;
    }
    const QString out = args[outAt + 1];

    // Season texts per league: real files, demo half played, demo all played.
    QList<std::pair<int, QByteArray>> seasons;
    if (realAt >= 0) {
        for (int l = 0; l < kLeagueCount; ++l) {
            // A league whose real file is missing or empty adds no season.
            const QByteArray text = readTrimmed(args[realAt + 1] + u'/' + SeasonLibrary::FileName(l));
            if (!text.isEmpty())
                seasons.append({l, text});
        }
    }
    // The demo entries are always appended, so seasons is never empty when it is read below.
    for (const int played : {19, 99})
        for (int l = 0; l < kLeagueCount; ++l)
            seasons.append({l, DemoSeason(played).LeagueRecords(l)});

    Corpus seasonText(out, QStringLiteral("fuzz_season_text"));
    Corpus stored(out, QStringLiteral("fuzz_stored_text"));
    Corpus answer(out, QStringLiteral("fuzz_season_answer"));
    Corpus scramble(out, QStringLiteral("fuzz_scramble"));
    Corpus settingsFile(out, QStringLiteral("fuzz_settings_file"));
    Corpus head(out, QStringLiteral("fuzz_request_head"));

    QTemporaryDir tmp;
    SettingsStore store(tmp.filePath(QStringLiteral("KTF1112.ini")));
    MatchGrid grid;
    LeagueTable names;
    SilentStatus status;
    SilentUi ui;
    // The tag is the league as one ASCII digit; the targets take the first byte modulo 6, so
    // league 3 gives "3", byte 51, and 51 % 6 is 3 again.
    for (const auto &[league, text] : seasons) {
        const QByteArray tag = QByteArray::number(league);
        seasonText.add(tag + text);
        // The season text with "<>" and its stamp, high bits flipped as the server sends it,
        // followed by CR LF and a second line that the target's cut to the first line drops.
        answer.add(tag + FlipHighBit(text + "<>" + QByteArray::number(SeasonLibrary::Stamp(text))) +
                   "\r\nignored");
        // The text is parsed into the grid only so that its stored form can be written for the
        // stored-text seeds and the store.
        ParseSeasonRecords(grid, names, text, league, status, ui);
        const QByteArray storedText = StoredRecordText(grid, league);
        stored.add(tag + storedText);
        store.WriteSetting(SecData, "11" + tag, ScrambleText(storedText));
    }
    // An empty grid's stored form, for league 3.
    stored.add("3" + StoredRecordText(MatchGrid(), 3));
    // Short replies under league 0, flipped as the server sends them.
    for (const QByteArray &reply : {UnchangedMarker(), BlockedMarker(), QByteArray("1<>17"), QByteArray("2<>0")})
        answer.add("0" + FlipHighBit(reply));
    // Left unflipped: DecodeSeasonAnswer compares the page with this text before any flipping.
    answer.add("0" + NoConnectionText());

    // A store as the program leaves it: every league, the options, the identifiers.
    struct Value { int section; const char *key; QByteArray value; bool scrambled; };
    // Values marked true are written scrambled, as the program stores them.
    const Value values[] = {
        {SecData, "11u0", "1234567", false},          {SecStart, "autodl", "1", false},
        {SecStart, "autoup", "0", false},             {SecStart, "id", "00-1A-2B-3C-4D-5E", true},
        {SecStart, "id0", "RECHNER", true},           {SecStart, "id1", "18", true},
        {SecProxy, "en", "1", false},                 {SecProxy, "Address", "proxy.example", false},
        {SecProxy, "Port", "8080", false},            {SecProxy, "User", "nutzer", false},
        {SecProxy, "Pass", "geheim", true},           {SecServer, "Timeout", "3", false},
        {SecHtml, "fav4", "7", false},
    };
    for (const Value &v : values)
        store.WriteSetting(v.section, v.key, v.scrambled ? ScrambleText(v.value) : v.value);
    Corpus transfer(out, QStringLiteral("fuzz_import"));
    // Import seeds from the filled store and from an empty one.
    transfer.add(ExportText(store));
    transfer.add(ExportText(SettingsStore(tmp.filePath(QStringLiteral("empty.ini")))));
    QFile ini(store.path());
    ini.open(QIODevice::ReadOnly);
    settingsFile.add(ini.readAll());
    // A hand-written file with a port above 65535 and a @Base64 value, so the seeds also reach the
    // loader's range checks.
    settingsFile.add("[Start]\r\nautodl=0\r\n[Proxy]\r\nPort=65536\r\nPass=@Base64(AAEC)\r\n[Server]\r\nTimeout=11\r\n");

    // A user agent in the form ClientToken builds, flipped as it sends it.
    const QByteArray token = FlipHighBit("KTF1112-13181234561800-1A-2B-3C-4D-5E\xb0RECHNER");
    for (const QByteArray &target :
         {QByteArray("/ktf/ud/gd1112.php?l=1&ui=0"), QByteArray("/ktf/ud/gd1112.php?l=5&ui=1234"),
          QByteArray("/ktf/ud/news1112.php"), QByteArray("/ktf/dl/fw1112.php?s=0"),
          QByteArray("/ktf/dl/fw1112.php?s=1"), QByteArray("/ktf/dl/fw1112.php?s=2"),
          QByteArray("/ktf/ud/ded1112.php?l=5"), QByteArray("/ktf/?s=report"),
          QByteArray("/ktf/?s=spenden"), QByteArray("/ktf/?s=fanclub"), QByteArray("/ktf/i/p.gif"),
          QByteArray("/ktf/i/t/a/210.gif"), QByteArray("/ktf/img/ktf_logo.png"),
          QByteArray("http://127.0.0.1:41112/ktf/"), QByteArray("/ktf/?l=5&d=12"),
          QByteArray("/ktf/?l=2&d=20&v=form&k=7&utm_source=x"), QByteArray("/ktf/?l=3&d=4&c=2"),
          QByteArray("/ktf/?l=1&v=cross"), QByteArray("/ktf/ktf.css")}) {
        // Each target in a full HTTP/1.1 head with Host, the user agent and an empty line closing
        // it.
        head.add("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:41112\r\nUser-Agent: " + token +
                 "\r\nConnection: Keep-Alive\r\n\r\n");
    }
    // HTTP/1.0 with bare LF line ends, a shorter form the head reader must also complete.
    head.add("HEAD /ktf/ HTTP/1.0\n\n");

    scramble.add(ScrambleText(seasons.first().second.left(400)));
    // fuzz_scramble takes the first byte as the start index and the bytes up to the NUL as the
    // key, so here the settings key without its first byte is the key.
    scramble.add(SettingsKey() + '\0' + token);
    QByteArray every;
    // Every byte value once, in ascending order.
    for (int c = 0; c < 256; ++c)
        every += char(c);
    scramble.add(every);
    return 0;
}
