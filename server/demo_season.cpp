/*
 * Builds the demo season's files from constants and seeds. calendarOf gives each league's first
 * Saturday, winter break, skipped Saturdays, midweek days and weekend kick-off blocks, and
 * MatchDayDates turns that frame into one date per match day. LeagueRecords pairs a seeded shuffle
 * of the team slots by a double round robin, gives each match a kick-off and draws results from
 * DemoRandom. WriteAll writes every league's records, the deduction line and the news line.
 */
#include "demo_season.h"

#include "season_library.h"

#include "core/cp1252.h"
#include "core/league_model.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace ktf {
namespace {

// A small generator whose sequence is fixed by its seed on every platform
// (the standard distributions are not).
class DemoRandom {
public:
    // The whole state is this one 64-bit counter, so two generators with the same seed give the
    // same sequence; LeagueRecords relies on that for its repeatable output.
    explicit DemoRandom(quint64 seed) : m_state(seed) {}
    quint32 next()
    {
        // splitmix64
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return quint32((z ^ (z >> 31)) >> 32);
    }
    // A value in 0..n-1 taken by remainder, so n must be positive: below(1000) gives a per-mille
    // pick, below(8) an eighth.
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint64 m_state;
};

// One run of matches on a weekend day sharing one kick-off; LeagueRecords hands out a round's
// matches over these blocks in list order, `matches` at a time.
struct KickOff {
    int dayOffset; // from the match day's Saturday; -1 Friday, 1 Sunday, 2 Monday
    int hour;
    int minute;
    int matches;
};

struct Calendar {
    QDate firstSaturday;
    QDate breakFrom; // Saturdays in [breakFrom, breakTo] have no match day
    QDate breakTo;
    std::vector<QDate> skipped;  // further Saturdays without a match day
    std::vector<QDate> midweek;  // extra match days in the week
    std::vector<KickOff> weekend;
};

// Leagues 0 to 4 each have their own frame, and any other index, 5 included, gets the default one;
// leagues 3 and up share one kick-off table.
Calendar calendarOf(int league)
{
    const auto d = [](int y, int m, int day) { return QDate(y, m, day); };
    const std::vector<KickOff> bundesliga = {{-1, 20, 30, 1}, {0, 15, 30, 5}, {0, 18, 30, 1}, {1, 15, 30, 1}, {1, 17, 30, 1}};
    const std::vector<KickOff> second = {{-1, 18, 0, 3}, {0, 13, 0, 1}, {1, 13, 30, 4}, {2, 20, 15, 1}};
    const std::vector<KickOff> third = {{-1, 19, 0, 1}, {0, 14, 0, 7}, {1, 14, 0, 2}};
    const std::vector<KickOff> regional = {{-1, 19, 30, 2}, {0, 14, 0, 5}, {1, 14, 0, 2}};
    switch (league) {
    case 0:
        return {d(2011, 8, 6), d(2011, 12, 24), d(2012, 1, 14), {d(2011, 9, 3), d(2011, 10, 8)}, {}, bundesliga};
    case 1:
        return {d(2011, 7, 16), d(2011, 12, 24), d(2012, 2, 4), {d(2011, 9, 3), d(2011, 10, 8)}, {}, second};
    case 2:
        return {d(2011, 7, 23), d(2011, 12, 24), d(2012, 1, 14), {}, {}, third};
    case 3:
        return {d(2011, 8, 6), d(2011, 12, 10), d(2012, 2, 25), {}, {d(2011, 9, 21), d(2011, 10, 19), d(2012, 4, 11)}, regional};
    case 4:
        return {d(2011, 7, 30), d(2011, 12, 17), d(2012, 2, 18), {},
                {d(2011, 8, 31), d(2011, 9, 21), d(2011, 10, 26), d(2012, 3, 21), d(2012, 4, 11)}, regional};
    default:
        return {d(2011, 7, 30), d(2011, 12, 10), d(2012, 2, 25), {}, {d(2011, 9, 14), d(2011, 10, 19), d(2012, 4, 4)}, regional};
    }
}

// Pairings of a double round robin by the circle method: round r holds pairs
// (home slot, away slot); a bye (odd team count) drops the pair.
std::vector<std::vector<std::pair<int, int>>> roundRobin(const std::vector<int> &teams)
{
    // An odd team count gets a -1 placeholder so the circle has an even size; a pair with it is
    // the bye and is skipped.
    std::vector<int> ring = teams;
    if (ring.size() % 2)
        ring.push_back(-1);
    const int n = int(ring.size());
    std::vector<std::vector<std::pair<int, int>>> rounds;
    for (int r = 0; r < n - 1; ++r) {
        std::vector<std::pair<int, int>> round;
        for (int i = 0; i < n / 2; ++i) {
            int a = ring[i];
            int b = ring[n - 1 - i];
            if (a < 0 || b < 0)
                continue;
            // Alternate home rights so nobody plays at home all the time.
            if ((i == 0 && r % 2 == 1) || (i > 0 && (i + r) % 2 == 1))
                std::swap(a, b);
            round.emplace_back(a, b);
        }
        rounds.push_back(round);
        // Slot 0 stays fixed while the others turn one place, the last moving to index 1:
        // [a,b,c,d] becomes [a,d,b,c], so each pair meets once per half.
        std::rotate(ring.begin() + 1, ring.end() - 1, ring.end());
    }
    // The second half repeats the first half's rounds in the same order with home and away
    // exchanged.
    const std::size_t half = rounds.size();
    for (std::size_t r = 0; r < half; ++r) {
        std::vector<std::pair<int, int>> back;
        for (const auto &[h, a] : rounds[r])
            back.emplace_back(a, h);
        rounds.push_back(back);
    }
    return rounds;
}

// Goals 0..6 drawn from a fixed spread (per mille), home sides a little stronger.
int goals(DemoRandom &rng, bool home, int edge)
{
    // Both tables sum to 1000. The pick walks the table, subtracting entries until it falls inside
    // one: a home pick of 400 passes 230, leaving 170, which is below 330, so 1 goal.
    static const int homeSpread[] = {230, 330, 250, 120, 50, 15, 5};
    static const int awaySpread[] = {330, 350, 200, 80, 30, 8, 2};
    const int *spread = home ? homeSpread : awaySpread;
    int pick = rng.below(1000);
    int g = 0;
    while (g < 6 && pick >= spread[g])
        pick -= spread[g++];
    // A positive edge is a strength gap of 1 to 4 and adds a goal with chance edge/8, e.g. 3/8 for
    // strengths 3 and 0. The extra draw happens only then, so later matches' numbers depend on
    // earlier strengths.
    if (edge > 0 && rng.below(8) < edge)
        ++g;
    return g;
}

QByteArray twoDigits(int v) { return QByteArray::number(v).rightJustified(2, '0'); }

} // namespace

DemoSeason::DemoSeason(int playedUpTo) : m_playedUpTo(playedUpTo) {}

QByteArray DemoSeason::NewsLine()
{
    return cp(u8"Demo-Saison: Alle Ergebnisse und der Punktabzug sind frei erfunden, nur Vereine und "
              u8"Spielplan-Rahmen entsprechen der Saison 2011/2012.");
}

// Walks the Saturdays a week at a time until count dates are collected. A midweek date is added
// once the first Saturday after it is reached, which keeps the list in date order; Saturdays
// inside the inclusive break or in skipped add nothing. Midweek dates after the last needed day
// are never used.
QList<QDate> DemoSeason::MatchDayDates(int league)
{
    const Calendar cal = calendarOf(league);
    const int count = MatchDayCount(league);
    QList<QDate> dates;
    std::size_t nextMidweek = 0;
    for (QDate sat = cal.firstSaturday; dates.size() < count; sat = sat.addDays(7)) {
        while (nextMidweek < cal.midweek.size() && cal.midweek[nextMidweek] < sat &&
               dates.size() < count)
            dates.append(cal.midweek[nextMidweek++]);
        const bool inBreak = sat >= cal.breakFrom && sat <= cal.breakTo;
        const bool skipped = std::find(cal.skipped.begin(), cal.skipped.end(), sat) != cal.skipped.end();
        if (!inBreak && !skipped && dates.size() < count)
            dates.append(sat);
    }
    return dates;
}

QByteArray DemoSeason::LeagueRecords(int league) const
{
    if (!IsLeague(league))
        return {};
    DemoRandom rng(0x4B544631311200ull + quint64(league));
    const int n = TeamCount(league);
    std::vector<int> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    // Fisher-Yates shuffle of the slots, which decides who meets whom in each round.
    for (int i = n - 1; i > 0; --i)
        std::swap(order[i], order[rng.below(i + 1)]);
    std::vector<int> strength(n);
    for (int &s : strength)
        s = rng.below(5);

    const auto rounds = roundRobin(order);
    const QList<QDate> dates = MatchDayDates(league);
    const Calendar cal = calendarOf(league);
    QList<QByteArray> records;
    for (int day = 0; day < int(rounds.size()); ++day) {
        const QDate date = dates[day];
        // Any date that is not a Saturday is a midweek day, and all its matches kick off at 19:00;
        // Saturday rounds take their times from the weekend blocks.
        const bool midweek = date.dayOfWeek() != Qt::Saturday;
        std::size_t block = 0;
        int usedInBlock = 0;
        for (const auto &[home, away] : rounds[day]) {
            QDateTime at(date, QTime(19, 0));
            if (!midweek) {
                const KickOff &k = cal.weekend[block];
                at = QDateTime(date.addDays(k.dayOffset), QTime(k.hour, k.minute));
                // After `matches` uses the next block starts, but the last block takes every
                // remaining match. With league 0's list, a round of nine gives one match on Friday
                // at 20:30, five on Saturday at 15:30, then one in each later block.
                if (++usedInBlock == k.matches && block + 1 < cal.weekend.size()) {
                    ++block;
                    usedInBlock = 0;
                }
            }
            // Record layout: day|DDMMYYhhmm|home slot|away slot|home goals|away goals, with the
            // date of the actual kick-off rather than the Saturday.
            QByteArray record = QByteArray::number(day + 1) + '|' + twoDigits(at.date().day()) +
                                twoDigits(at.date().month()) + twoDigits(at.date().year() % 100) +
                                twoDigits(at.time().hour()) + twoDigits(at.time().minute()) + '|' +
                                QByteArray::number(home) + '|' + QByteArray::number(away) + '|';
            // The random numbers are drawn for every match, so the results of
            // early days do not depend on how far the season is played.
            const int hg = goals(rng, true, strength[home] - strength[away]);
            const int ag = goals(rng, false, strength[away] - strength[home]);
            if (day < m_playedUpTo)
                record += QByteArray::number(hg) + '|' + QByteArray::number(ag);
            else
                record += '|';
            records.append(record);
        }
    }
    return records.join(';');
}

QByteArray DemoSeason::DeductionLine()
{
    return QByteArrayLiteral("7|3|http://ktf-projekt.example/demo/punktabzug.html");
}

// error must be non-null, since it is written on every failure. QSaveFile commits each file whole
// or not at all, and stopping at the first failure leaves the files written before it in place.
bool DemoSeason::WriteAll(const QString &dir, QString *error) const
{
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("%1: cannot create the directory").arg(dir);
        return false;
    }
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QSaveFile file(QDir(dir).filePath(name));
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
            return true;
        *error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return false;
    };
    for (int league = 0; league < kLeagueCount; ++league) {
        if (!write(SeasonLibrary::FileName(league), LeagueRecords(league)))
            return false;
    }
    return write(SeasonLibrary::DeductionsFileName(kDeductionLeague), DeductionLine() + '\n') &&
           write(QStringLiteral("news.txt"), NewsLine() + '\n');
}

} // namespace ktf
