#include "forecast_simulation.h"

#include "table_engine.h"

#include <cmath>
#include <mutex>
#include <thread>

namespace ktf {
namespace {

// xoshiro256** seeded by splitmix64: fast, and good enough for sampling.
class Generator {
public:
    Generator(quint64 seed, quint64 block)
    {
        quint64 z = seed ^ (block * 0xD1B54A32D192ED03ull + 0x632BE59BD9B4E019ull);
        for (quint64 &w : m_s) {
            z += 0x9E3779B97F4A7C15ull;
            quint64 x = z;
            x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
            x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
            w = x ^ (x >> 31);
        }
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    quint64 next()
    {
        const quint64 result = rotl(m_s[1] * 5, 7) * 9;
        const quint64 t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = rotl(m_s[3], 45);
        return result;
    }
    std::array<quint64, 4> m_s{};
};

} // namespace

void ForecastCounts::add(const ForecastCounts &other)
{
    runs += other.runs;
    for (int s = 0; s < kTeamSlots; ++s) {
        for (int p = 0; p < kTeamSlots; ++p)
            place[s][p] += other.place[s][p];
        pointsSum[s] += other.pointsSum[s];
    }
}

double ForecastCounts::share(int slot, int p) const
{
    if (!runs || !IsTeamSlot(slot) || p < 1 || p > kTeamSlots)
        return 0;
    return static_cast<double>(place[slot][p - 1]) / static_cast<double>(runs);
}

double ForecastCounts::meanPoints(int slot) const
{
    if (!runs || !IsTeamSlot(slot))
        return 0;
    return static_cast<double>(pointsSum[slot]) / static_cast<double>(runs);
}

GoalModel MakeGoalModel(const ForecastState &state)
{
    GoalModel g;
    const int P = state.standingMatches;
    const int goals = state.standingHomeGoals + state.standingAwayGoals;
    if (P > 0 && goals > 0) {
        g.home = static_cast<double>(state.standingHomeGoals) / P;
        g.away = static_cast<double>(state.standingAwayGoals) / P;
    }
    const double mu = (g.home + g.away) / 2;
    for (int t = 0; t < kTeamSlots; ++t) {
        const TableRow &r = state.rows[t];
        const double n = r.Games + 3.0;
        g.attack[t] = ((r.GoalsFor + 3 * mu) / n) / mu;
        g.defence[t] = ((r.GoalsAgainst + 3 * mu) / n) / mu;
    }
    return g;
}

ForecastSimulator::ForecastSimulator(const ForecastState &state) : m_state(state)
{
    const GoalModel g = MakeGoalModel(state);
    auto table = [&](double lambda) {
        // Cumulative Poisson probabilities until the rest is below 1e-15.
        Cdf c{static_cast<int>(m_cdfValues.size()), 0};
        double p = std::exp(-lambda), sum = 0;
        for (int k = 0; k < 200 && sum < 1 - 1e-15; ++k) {
            sum += p;
            m_cdfValues.push_back(sum);
            ++c.size;
            p *= lambda / (k + 1);
        }
        return c;
    };
    for (const OpenMatch &m : state.open) {
        const double h = g.home * g.attack[m.home] * g.defence[m.away];
        const double a = g.away * g.attack[m.away] * g.defence[m.home];
        m_means.emplace_back(h, a);
        m_cdfs.emplace_back(table(h), table(a));
    }
}

std::pair<double, double> ForecastSimulator::expectedGoals(int i) const { return m_means.at(i); }

int ForecastSimulator::sample(const Cdf &cdf, double u) const
{
    const double *v = m_cdfValues.data() + cdf.offset;
    int k = 0;
    while (k < cdf.size && u >= v[k])
        ++k;
    return k;
}

quint64 ForecastSimulator::blockCount(quint64 totalRuns) const
{
    return (totalRuns + kForecastBlockRuns - 1) / kForecastBlockRuns;
}

void ForecastSimulator::runBlock(quint64 seed, quint64 block, quint64 totalRuns,
                                 ForecastCounts &into) const
{
    const quint64 first = block * kForecastBlockRuns;
    if (first >= totalRuns)
        return;
    const quint64 runs = std::min(kForecastBlockRuns, totalRuns - first);
    Generator gen(seed, block);
    // The four ranking keys of every slot, without the rows' texts.
    struct Keys {
        int points, goalsFor, goalsAgainst, games;
    };
    std::array<Keys, kTeamSlots> start;
    for (int s = 0; s < kTeamSlots; ++s) {
        const TableRow &r = m_state.rows[s];
        start[s] = {r.Points, r.GoalsFor, r.GoalsAgainst, r.Games};
    }
    for (quint64 r = 0; r < runs; ++r) {
        std::array<Keys, kTeamSlots> rows = start;
        for (std::size_t i = 0; i < m_state.open.size(); ++i) {
            const OpenMatch &m = m_state.open[i];
            const int h = sample(m_cdfs[i].first, gen.uniform());
            const int a = sample(m_cdfs[i].second, gen.uniform());
            Keys &home = rows[m.home], &away = rows[m.away];
            home.goalsFor += h;
            home.goalsAgainst += a;
            away.goalsFor += a;
            away.goalsAgainst += h;
            ++home.games;
            ++away.games;
            home.points += h > a ? 3 : h == a ? 1 : 0;
            away.points += a > h ? 3 : h == a ? 1 : 0;
        }
        // 16-bit fields, as the table engine keeps them.
        auto k16 = [](int v) { return static_cast<qint16>(v); };
        RankKeys keys;
        for (int s = 0; s < kTeamSlots; ++s) {
            const Keys &k = rows[s];
            keys[s] = RankKey(k16(k.points), k16(k.goalsFor - k.goalsAgainst), k16(k.goalsFor),
                              k16(k.games));
        }
        const SlotRanks ranks = RankByKeys(keys);
        for (int s = 0; s < kTeamSlots; ++s) {
            if (!m_state.isClub(s))
                continue;
            ++into.place[s][ranks[s] - 1];
            into.pointsSum[s] += k16(rows[s].points);
        }
    }
    into.runs += runs;
}

ForecastCounts SimulateForecast(const ForecastState &state, quint64 runs, quint64 seed,
                                int threads, const std::atomic<bool> *cancel,
                                const std::function<void(const ForecastCounts &)> &progress)
{
    const ForecastSimulator sim(state);
    const quint64 blocks = sim.blockCount(runs);
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = static_cast<int>(std::min<quint64>(static_cast<quint64>(threads), std::max<quint64>(blocks, 1)));
    std::atomic<quint64> next{0};
    std::mutex lock;
    ForecastCounts total;
    auto work = [&] {
        for (;;) {
            if (cancel && cancel->load())
                return;
            const quint64 b = next.fetch_add(1);
            if (b >= blocks)
                return;
            ForecastCounts part;
            sim.runBlock(seed, b, runs, part);
            std::lock_guard guard(lock);
            total.add(part);
            if (progress)
                progress(total);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread &t : pool)
        t.join();
    return total;
}

} // namespace ktf
