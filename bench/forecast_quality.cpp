// How good the forecast's chances are, against what really happened in
// 2011/12 (the shared season data, leagues 0 to 4, deductions applied).
//
// States: every league as of days 5, 10, 15, the middle, 20, 25, 30 and four
// days before the end (a day counted once where two of them meet). Each
// club's predicted place distribution is scored against its final place:
//   RPS = 1/(N-1) * sum over places 1..N-1 of (cumulative predicted -
//         cumulative observed)^2, and the log score -ln(max(p, 1e-6)) of
//         the predicted chance p of the final place,
// both pooled over club-states (lower is better), with a calibration table
// of every (club-state, place) chance against how often it came true.
//
//   forecast_quality [--runs R] [--seed S]   the default model beside the yardsticks
//   forecast_quality --search [--runs R]     the choice of k and per-block drawing,
//                                            leave one league out
//   forecast_quality --smoke                 one state, few runs (a ctest)
#include "core/deductions.h"
#include "core/forecast_bounds.h"
#include "core/forecast_simulation.h"
#include "core/table_engine.h"
#include "tests/support/season_text_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

using namespace ktf;

namespace {

const FixedClock kClock(QDate(2012, 6, 1));
constexpr int kEvalLeagues = 5;

struct Case {
    int league = 0;
    int day = 0;
    ForecastState state;
    std::array<int, kTeamSlots> finalPlace{}; // 0 for a slot without a club
};

QList<int> daysOf(int league)
{
    const int last = MatchDayCount(league);
    QList<int> days;
    for (const int d : {5, 10, 15, last / 2, 20, 25, 30, last - 4})
        if (!days.contains(d))
            days.append(d);
    std::sort(days.begin(), days.end());
    return days;
}

// The real season's states (only `only` when given as league * 100 + day).
std::vector<std::unique_ptr<Case>> loadCases(int only)
{
    std::vector<std::unique_ptr<Case>> cases;
    for (int league = 0; league < kEvalLeagues; ++league) {
        auto grid = std::make_unique<MatchGrid>();
        const QString dir = QStringLiteral(KTF_SEASON_DATA_DIR);
        if (!test::LoadSeasonText(*grid, league, dir + QStringLiteral("/league%1.txt").arg(league)))
            continue;
        LeagueTable main;
        QFile ded(dir + QStringLiteral("/ded%1.txt").arg(league));
        if (ded.open(QIODevice::ReadOnly))
            ApplyDeductions(main, league, ded.readAll().trimmed());
        qint16 last = MatchDayCount(league);
        const ForecastState final = MakeForecastState(*grid, main, league, last, kClock);
        const auto places = ExactPlaceBounds(final); // nothing open: the final table's places
        for (const int day : daysOf(league)) {
            if (only && only != league * 100 + day)
                continue;
            auto c = std::make_unique<Case>();
            c->league = league;
            qint16 d = qint16(day);
            c->state = MakeForecastState(*grid, main, league, d, kClock);
            c->day = d;
            for (int s = 0; s < kTeamSlots; ++s)
                c->finalPlace[s] = final.isClub(s) ? places[s].best : 0;
            cases.push_back(std::move(c));
        }
    }
    return cases;
}

// Sums of one model's scores over the club-states of one state.
struct Score {
    double rps = 0, log = 0;
    int clubs = 0;
    void add(const Score &o) { rps += o.rps, log += o.log, clubs += o.clubs; }
    double meanRps() const { return clubs ? rps / clubs : 0; }
    double meanLog() const { return clubs ? log / clubs : 0; }
};

constexpr int kBins = 11; // 0-5 %, 5-15 %, ..., 85-95 %, 95-100 %
struct Calibration {
    std::array<double, kBins> predicted{}, observed{};
    std::array<int, kBins> count{};
    static int binOf(double p) { return p < 0.05 ? 0 : std::min(kBins - 1, int((p - 0.05) / 0.1) + 1); }
};

Score scoreCase(const Case &c, const ForecastCounts &counts, Calibration *calibration)
{
    Score score;
    const int n = TeamCount(c.league);
    for (int s = 0; s < kTeamSlots; ++s) {
        if (!c.state.isClub(s))
            continue;
        const int actual = c.finalPlace[s];
        double cumulative = 0, rps = 0;
        for (int p = 1; p <= n; ++p) {
            const double share = counts.share(s, p);
            cumulative += share;
            if (p < n)
                rps += std::pow(cumulative - (actual <= p ? 1 : 0), 2);
            if (calibration) {
                const int b = Calibration::binOf(share);
                calibration->predicted[b] += share;
                calibration->observed[b] += p == actual;
                ++calibration->count[b];
            }
        }
        score.rps += rps / (n - 1);
        score.log += -std::log(std::max(counts.share(s, actual), 1e-6));
        ++score.clubs;
    }
    return score;
}

struct Model {
    QByteArray name;
    ForecastModel model;
    int simplicity = 0; // lower is simpler
};

QByteArray nameOf(const ForecastModel &m)
{
    if (m.outcomeShares[0] > 0)
        return "45/27/28 outcomes";
    if (std::isinf(m.pseudoMatches))
        return "equal strength";
    return "k=" + QByteArray::number(m.pseudoMatches) + (m.drawPerBlock ? " drawn" : " fixed");
}

// One model's score of every case.
std::vector<Score> scoreModel(const std::vector<std::unique_ptr<Case>> &cases,
                              const ForecastModel &model, quint64 runs, quint64 seed,
                              Calibration *calibration = nullptr)
{
    std::vector<Score> scores;
    for (const auto &c : cases) {
        const ForecastSimulator sim(c->state, model);
        scores.push_back(scoreCase(*c, RunForecast(sim, runs, seed), calibration));
    }
    return scores;
}

Score pooled(const std::vector<std::unique_ptr<Case>> &cases, const std::vector<Score> &scores,
             int leagueOut = -1, bool onlyThatLeague = false)
{
    Score total;
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (leagueOut < 0 || (cases[i]->league == leagueOut) == onlyThatLeague)
            total.add(scores[i]);
    return total;
}

void printHeader(const std::vector<std::unique_ptr<Case>> &cases, quint64 runs, quint64 seed)
{
    Score all;
    for (const auto &c : cases)
        all.clubs += c->state.clubCount();
    std::printf("2011/12, %d states, %d club-states, %llu runs, seed %llu\n", int(cases.size()),
                all.clubs, static_cast<unsigned long long>(runs), static_cast<unsigned long long>(seed));
}

int evaluate(const std::vector<std::unique_ptr<Case>> &cases, quint64 runs, quint64 seed, bool smoke)
{
    printHeader(cases, runs, seed);
    const double inf = std::numeric_limits<double>::infinity();
    const ForecastModel chosen;
    const ForecastModel models[] = {chosen, {3, false, {}}, {inf, false, {}}, {inf, false, {0.45, 0.27, 0.28}}};
    std::printf("\n%-22s %8s %8s", "model", "RPS", "log");
    for (int l = 0; l < kEvalLeagues; ++l)
        std::printf("   L%d RPS/log   ", l);
    std::printf("\n");
    Calibration calibration;
    std::array<Score, 4> totals;
    bool sane = true;
    for (int m = 0; m < 4; ++m) {
        const std::vector<Score> scores = scoreModel(cases, models[m], runs, seed, m == 0 ? &calibration : nullptr);
        totals[m] = pooled(cases, scores);
        const QByteArray name = (m == 0 ? "default " : m == 1 ? "before: " : "") + nameOf(models[m]);
        std::printf("%-22s %8.4f %8.3f", name.constData(), totals[m].meanRps(), totals[m].meanLog());
        for (int l = 0; l < kEvalLeagues; ++l) {
            const Score s = pooled(cases, scores, l, true);
            if (s.clubs)
                std::printf("   %.4f/%.3f", s.meanRps(), s.meanLog());
            else
                std::printf("   %-12s", "-");
        }
        std::printf("\n");
        sane &= std::isfinite(totals[m].rps) && std::isfinite(totals[m].log) && totals[m].clubs > 0;
    }
    std::printf("\ncalibration of the default model (every club-state and place):\n");
    std::printf("%-10s %10s %10s %8s\n", "bin", "predicted", "observed", "count");
    int cells = 0;
    for (int b = 0; b < kBins; ++b) {
        const int lo = b == 0 ? 0 : 10 * b - 5, hi = b == kBins - 1 ? 100 : 10 * b + 5;
        const int n = calibration.count[b];
        cells += n;
        std::printf("%3d-%3d %%  %9.1f%% %9.1f%% %8d\n", lo, hi, n ? 100 * calibration.predicted[b] / n : 0.0,
                    n ? 100 * calibration.observed[b] / n : 0.0, n);
    }
    // Each club-state's chances add up to 1: the predicted column sums to the club-states.
    double predictedSum = 0;
    for (double p : calibration.predicted)
        predictedSum += p;
    sane &= std::abs(predictedSum - totals[0].clubs) < 1e-6 * totals[0].clubs;
    const bool met = totals[0].meanRps() <= 0.0905 && totals[0].meanLog() <= 2.245 &&
                     totals[0].meanRps() < std::min(totals[2].meanRps(), totals[3].meanRps()) &&
                     totals[0].meanLog() < std::min(totals[2].meanLog(), totals[3].meanLog());
    std::printf("\ntargets (RPS <= 0.0905, log <= 2.245, better than equal strength and 45/27/28): %s\n",
                smoke ? "not judged on one state" : met ? "met" : "NOT met");
    if (!sane)
        std::printf("error: scores not finite or chances not adding up to 1 (%d cells)\n", cells);
    return sane ? 0 : 1;
}

// The criterion of the choice, per case: RPS and log score, each relative
// to the equal-strength model pooled over the same leagues, summed.
struct Criterion {
    double rps0 = 1, log0 = 1;
    double of(const Score &s, int clubs) const { return (s.rps / rps0 + s.log / log0) / clubs; }
};

// The one-standard-error rule: the simplest model whose criterion is within
// one standard error (of its per-state difference to the best) of the best;
// with `plain`, the best. `within` receives the models within noise.
int choose(const std::vector<std::unique_ptr<Case>> &cases, const std::vector<std::vector<Score>> &scores,
           const std::vector<Model> &models, const std::vector<Score> &equal, int leagueOut,
           bool plain = false, QByteArray *within = nullptr)
{
    const Score eq = pooled(cases, equal, leagueOut, false);
    const Criterion crit{eq.meanRps(), eq.meanLog()};
    std::vector<double> value;
    for (const auto &s : scores)
        value.push_back(crit.of(pooled(cases, s, leagueOut, false), eq.clubs));
    const int best = int(std::min_element(value.begin(), value.end()) - value.begin());
    int pick = best;
    for (int m = 0; m < int(models.size()); ++m) {
        std::vector<double> d;
        for (std::size_t i = 0; i < cases.size(); ++i)
            if (leagueOut < 0 || cases[i]->league != leagueOut)
                d.push_back(crit.of(scores[m][i], eq.clubs) - crit.of(scores[best][i], eq.clubs));
        double mean = 0, var = 0;
        for (double x : d)
            mean += x / d.size();
        for (double x : d)
            var += (x - mean) * (x - mean) / (d.size() - 1);
        const double se = std::sqrt(var * d.size()); // of the sum over states
        if (value[m] - value[best] > se)
            continue;
        if (within)
            *within += models[m].name + " (+" + QByteArray::number(value[m] - value[best], 'f', 4) +
                       ", se " + QByteArray::number(se, 'f', 4) + ")  ";
        if (!plain && models[m].simplicity < models[pick].simplicity)
            pick = m;
    }
    return pick;
}

int search(const std::vector<std::unique_ptr<Case>> &cases, quint64 runs, quint64 seed)
{
    printHeader(cases, runs, seed);
    std::vector<Model> models;
    const double ks[] = {3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 60, 80, 100};
    for (const bool drawn : {false, true})
        for (const double k : ks) {
            const ForecastModel m{k, drawn, {}};
            // Fixed strengths before drawn ones; more pseudo-matches is closer to equal strength.
            models.push_back({nameOf(m), m, (drawn ? 1000 : 0) - int(k)});
        }
    const std::vector<Score> equal =
        scoreModel(cases, {std::numeric_limits<double>::infinity(), false, {}}, runs, seed);
    std::vector<std::vector<Score>> scores;
    const Score eq = pooled(cases, equal);
    std::printf("\n%-16s %8s %8s %10s   (equal strength: %.4f / %.3f)\n", "model", "RPS", "log",
                "criterion", eq.meanRps(), eq.meanLog());
    for (const Model &m : models) {
        scores.push_back(scoreModel(cases, m.model, runs, seed));
        const Score s = pooled(cases, scores.back());
        std::printf("%-16s %8.4f %8.3f %10.4f\n", m.name.constData(), s.meanRps(), s.meanLog(),
                    s.meanRps() / eq.meanRps() + s.meanLog() / eq.meanLog());
        std::fflush(stdout);
    }
    for (const bool plain : {false, true}) {
        std::printf("\nleave one league out, %s: chosen on the other leagues, scored on the one left out\n",
                    plain ? "the best criterion" : "the simplest within one standard error of the best");
        Score heldOut;
        for (int l = 0; l < kEvalLeagues; ++l) {
            const int pick = choose(cases, scores, models, equal, l, plain);
            const Score s = pooled(cases, scores[pick], l, true);
            const Score e = pooled(cases, equal, l, true);
            heldOut.add(s);
            std::printf("league %d: %-16s %.4f / %.3f   (equal strength %.4f / %.3f)\n", l,
                        models[pick].name.constData(), s.meanRps(), s.meanLog(), e.meanRps(), e.meanLog());
        }
        std::printf("held out, pooled: %.4f / %.3f\n", heldOut.meanRps(), heldOut.meanLog());
    }
    QByteArray within;
    const int pick = choose(cases, scores, models, equal, -1, false, &within);
    std::printf("\non all five leagues, within one standard error of the best: %s\n", within.constData());
    std::printf("chosen: %s\n", models[pick].name.constData());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto value = [&](const QString &name, quint64 fallback) {
        const qsizetype i = args.indexOf(name);
        return i > 0 && i + 1 < args.size() ? args[i + 1].toULongLong() : fallback;
    };
    const bool smoke = args.contains(QStringLiteral("--smoke"));
    const bool searching = args.contains(QStringLiteral("--search"));
    const quint64 runs = value(QStringLiteral("--runs"), smoke ? 2000 : searching ? 20000 : 100000);
    const quint64 seed = value(QStringLiteral("--seed"), 1);
    const auto cases = loadCases(smoke ? 25 : 0); // the smoke test: 1. Bundesliga as of day 25
    if (cases.empty()) {
        std::fprintf(stderr, "no season data at %s\n", KTF_SEASON_DATA_DIR);
        return 1;
    }
    return searching ? search(cases, runs, seed) : evaluate(cases, runs, seed, smoke);
}
