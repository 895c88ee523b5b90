/*
 * Plays the open matches of a forecast state many times and counts where each club finishes. The
 * simulator fixes the goal model, the tables and each club's start key once; runBlock plays one
 * block with its own generator and passes each run's keys to addPlaces. RunForecast hands blocks
 * to threads through an atomic counter and sums their counts under a lock, so a block's draws
 * depend on the seed and its number, not on its thread.
 */
#include "forecast_simulation.h"

#include "forecast_random.h"

#include <algorithm>
#include <mutex>
#include <thread>

namespace ktf {
namespace {

// Reads the points from the key's top 16 bits, flipping the sign bit back to get a signed value.
qint16 pointsOfKey(quint64 key) { return static_cast<qint16>(static_cast<quint16>(key >> 48) ^ 0x8000); }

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
    // p counts places from 1 and is stored at index p - 1; no runs, or a slot or place out of
    // range, give 0 instead of a division.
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

ForecastSimulator::ForecastSimulator(const ForecastState &state, const ForecastModel &model)
    : m_state(state), m_model(model), m_goals(MakeGoalModel(state, model.pseudoMatches))
{
    // With strengths drawn per block, runBlock builds the tables itself, so none are made here.
    if (!m_model.drawPerBlock)
        FillScorelineTables(state, m_goals, model.outcomeShares, m_tables);
    std::array<int, kTeamSlots> games{};
    for (const OpenMatch &m : state.open) {
        ++games[m.home];
        ++games[m.away];
    }
    for (int s = 0; s < kTeamSlots; ++s) {
        // The club's count of open matches is added to its start key once here; runBlock adds the
        // drawn gains of each match on top.
        m_start[s] = state.rankKey(s) + static_cast<quint64>(games[s]);
        if (state.isClub(s))
            m_clubs[m_clubCount++] = static_cast<qint8>(s);
    }
}

std::pair<double, double> ForecastSimulator::expectedGoals(int i) const
{
    return ExpectedGoals(m_goals, m_state.open.at(i));
}

quint64 ForecastSimulator::blockCount(quint64 totalRuns) const
{
    return (totalRuns + kForecastBlockRuns - 1) / kForecastBlockRuns;
}

// The places of one run's table. With every club's key apart, the table
// engine's order is the order of the keys; clubs equal in every key are
// ordered by the engine's own procedure, as the table would show them.
void ForecastSimulator::addPlaces(const RankKeys &keys, ForecastCounts &into) const
{
    std::array<std::pair<quint64, int>, kTeamSlots> order;
    bool level = false;
    for (int i = 0; i < m_clubCount; ++i) {
        const int s = m_clubs[i];
        int j = i;
        // Insertion sort, highest key first; the shift stops at the first key not below the new
        // one, so an equal key sits directly above it. Example: inserting 5, 7, 7 gives 7, 7, 5
        // and sets level on the third.
        for (; j > 0 && order[j - 1].first < keys[s]; --j)
            order[j] = order[j - 1];
        order[j] = {keys[s], s};
        level |= j > 0 && order[j - 1].first == keys[s]; // the insertion stops at an equal key
    }
    if (!level) {
        for (int i = 0; i < m_clubCount; ++i)
            ++into.place[order[i].second][i];
    } else {
        // Only tied keys need the table engine; each club's place index is the number of clubs it
        // ranks above it.
        const SlotRanks ranks = RankByKeys(keys);
        for (int i = 0; i < m_clubCount; ++i) {
            const int s = m_clubs[i];
            int above = 0;
            for (int j = 0; j < m_clubCount; ++j)
                above += ranks[m_clubs[j]] < ranks[s];
            ++into.place[s][above];
        }
    }
    for (int i = 0; i < m_clubCount; ++i)
        into.pointsSum[m_clubs[i]] += pointsOfKey(keys[m_clubs[i]]);
}

void ForecastSimulator::runBlock(quint64 seed, quint64 block, quint64 totalRuns,
                                 ForecastCounts &into) const
{
    const quint64 first = block * kForecastBlockRuns;
    if (first >= totalRuns)
        return;
    const quint64 runs = std::min(kForecastBlockRuns, totalRuns - first);
    ForecastRandom random(seed, block);
    const ScorelineTables *tables = &m_tables;
    ScorelineTables drawn;
    // The strengths use this block's generator before any match is drawn, so the block's matches
    // see the same numbers on every thread.
    if (m_model.drawPerBlock) {
        FillScorelineTables(m_state, DrawGoalModel(m_state, m_model.pseudoMatches, random),
                            m_model.outcomeShares, drawn);
        tables = &drawn;
    }
    // Match by match over a chunk of runs rather than run by run: a match's
    // scoreline table stays in the nearest cache for all the chunk's draws,
    // and every club's keys are walked in order. The chunk's keys, club by
    // club, fit that cache as well.
    constexpr int kChunk = 128;
    std::array<std::array<quint64, kChunk>, kTeamSlots> chunk;
    const std::size_t openCount = m_state.open.size();
    for (quint64 done = 0; done < runs; done += kChunk) {
        const int n = static_cast<int>(std::min<quint64>(kChunk, runs - done));
        for (int s = 0; s < kTeamSlots; ++s)
            std::fill_n(chunk[s].begin(), n, m_start[s]);
        for (std::size_t i = 0; i < openCount; ++i) {
            quint64 *home = chunk[m_state.open[i].home].data();
            quint64 *away = chunk[m_state.open[i].away].data();
            for (int r = 0; r < n; ++r) {
                const KeyGains &gains = tables->draw(i, random.next());
                home[r] += gains.home;
                away[r] += gains.away;
            }
        }
        RankKeys keys = m_start;
        for (int r = 0; r < n; ++r) {
            for (int i = 0; i < m_clubCount; ++i)
                keys[m_clubs[i]] = chunk[m_clubs[i]][r];
            addPlaces(keys, into);
        }
    }
    // Only the block's own runs are counted; the last block may be shorter than
    // kForecastBlockRuns.
    into.runs += runs;
}

ForecastCounts RunForecast(const ForecastSimulator &sim, quint64 runs, quint64 seed, int threads,
                           const std::atomic<bool> *cancel,
                           const std::function<void(const ForecastCounts &)> &progress)
{
    const quint64 blocks = sim.blockCount(runs);
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The thread count is cut to the number of blocks, and kept at least 1, so no thread starts
    // only to exit.
    threads = static_cast<int>(std::min<quint64>(static_cast<quint64>(threads), std::max<quint64>(blocks, 1)));
    std::atomic<quint64> next{0};
    std::mutex lock;
    ForecastCounts total;
    auto work = [&] {
        for (;;) {
            // Cancelling stops new blocks from being taken; a block already running still finishes
            // and is added, so the total then covers fewer runs.
            if (cancel && cancel->load())
                return;
            const quint64 b = next.fetch_add(1);
            if (b >= blocks)
                return;
            ForecastCounts part;
            sim.runBlock(seed, b, runs, part);
            std::lock_guard guard(lock);
            total.add(part);
            // progress runs under the lock, so calls never overlap and each sees a total no other
            // thread is changing.
            if (progress)
                progress(total);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    // The calling thread works too, so only threads - 1 extra threads are started.
    work();
    for (std::thread &t : pool)
        t.join();
    return total;
}

ForecastCounts SimulateForecast(const ForecastState &state, quint64 runs, quint64 seed,
                                int threads, const std::atomic<bool> *cancel,
                                const std::function<void(const ForecastCounts &)> &progress)
{
    return RunForecast(ForecastSimulator(state), runs, seed, threads, cancel, progress);
}

} // namespace ktf
