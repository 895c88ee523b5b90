/*
 * Turns each match's scoreline grid into an alias table appended to shared entry and gain arrays,
 * recording the match's offset and size. Weights are independent Poisson products, optionally
 * rescaled to given outcome shares. draw() in the header reads these arrays; chance() sums, for
 * tests, the probability the table gives one scoreline.
 */
#include "scoreline_tables.h"

#include <cmath>

namespace ktf {
namespace {

// At most 61 goal counts per side means at most 3721 scorelines, so every index fits a 16-bit half
// of Entry::scorelines.
constexpr int kMostGoals = 60;

// An entry whose alias is itself.
quint32 both(quint32 scoreline) { return scoreline | scoreline << 16; }

// Reads bits 16 to 31, the goals-for field that KeyGain writes.
int goalsOf(quint64 gain) { return static_cast<int>(gain >> 16 & 0xFFFF); }

// Poisson probabilities 0, 1, ... until less than 1e-13 is left.
void poisson(double mean, std::vector<double> &out)
{
    out.clear();
    double p = std::exp(-mean), sum = 0;
    for (int k = 0; k <= kMostGoals; ++k) {
        out.push_back(p);
        sum += p;
        // The mass left over is absorbed later, when add() scales the weights by their total.
        if (1 - sum < 1e-10)
            break;
        p *= mean / (k + 1);
    }
}

} // namespace

quint64 KeyGain(int goalsFor, int goalsAgainst)
{
    // Example: 2:1 packs 3 points at bit 48, difference 1 at bit 32 and 2 goals at bit 16; a
    // negative difference becomes its two's complement, so adding the key subtracts it.
    const quint64 points = goalsFor > goalsAgainst ? 3 : goalsFor == goalsAgainst ? 1 : 0;
    return (points << 48) + (static_cast<quint64>(static_cast<qint64>(goalsFor - goalsAgainst)) << 32) +
           (static_cast<quint64>(goalsFor) << 16);
}

void ScorelineTables::clear()
{
    m_matches.clear();
    m_entries.clear();
    m_gains.clear();
}

void ScorelineTables::reserve(std::size_t matches)
{
    m_matches.reserve(matches);
    m_entries.reserve(matches * 120);
    m_gains.reserve(matches * 120);
}

void ScorelineTables::add(double home, double away, const std::array<double, 3> &outcomeShares)
{
    std::vector<double> &ph = m_home, &pa = m_away;
    poisson(home, ph);
    poisson(away, pa);
    const int nh = int(ph.size()), na = int(pa.size());
    const quint32 n = quint32(nh * na);
    m_weights.resize(n);
    std::array<double, 3> outcome{}; // home win, draw, away win
    auto kind = [](int h, int a) { return h > a ? 0 : h == a ? 1 : 2; };
    for (int h = 0; h < nh; ++h)
        for (int a = 0; a < na; ++a) {
            m_weights[h * na + a] = ph[h] * pa[a];
            outcome[kind(h, a)] += ph[h] * pa[a];
        }
    std::array<double, 3> scale{1, 1, 1};
    // Example: if draw scorelines sum to 0.25 and the draw share is 0.3, each draw weight is
    // multiplied by 1.2; if any share is not positive, nothing is rescaled.
    if (outcomeShares[0] > 0 && outcomeShares[1] > 0 && outcomeShares[2] > 0)
        for (int k = 0; k < 3; ++k)
            scale[k] = outcomeShares[k] / outcome[k];
    double total = 0;
    for (int h = 0; h < nh; ++h)
        for (int a = 0; a < na; ++a)
            total += m_weights[h * na + a] *= scale[kind(h, a)];

    // Vose's construction of the alias table, on weights scaled to mean 1.
    const quint32 offset = quint32(m_entries.size());
    m_entries.resize(offset + n);
    m_gains.resize(offset + n);
    Entry *entries = m_entries.data() + offset;
    m_small.clear();
    m_large.clear();
    for (quint32 i = 0; i < n; ++i) {
        m_weights[i] *= n / total;
        const int h = int(i) / na, a = int(i) % na;
        entries[i].scorelines = both(i);
        m_gains[offset + i] = {KeyGain(h, a), KeyGain(a, h)};
        (m_weights[i] < 1 ? m_small : m_large).push_back(i);
    }
    auto keepOf = [](double w) {
        // Example: w = 0.25 gives 2^30, so the own scoreline is kept when the low 32 random bits
        // fall in the lowest quarter of their range.
        return w >= 1 ? 0xFFFFFFFFu : quint32(std::min(w * 4294967296.0 + 0.5, 4294967295.0));
    };
    while (!m_small.empty() && !m_large.empty()) {
        const quint32 s = m_small.back(), l = m_large.back();
        m_small.pop_back();
        entries[s].keep = keepOf(m_weights[s]);
        // l is still untouched in the large list, so its scorelines is both(l), and shifting by 16
        // leaves exactly l as the alias.
        entries[s].scorelines = (entries[s].scorelines & 0xFFFFu) | (entries[l].scorelines << 16);
        m_weights[l] -= 1 - m_weights[s];
        if (m_weights[l] < 1) {
            m_large.pop_back();
            m_small.push_back(l);
        }
    }
    // What is left is 1 up to rounding: always its own scoreline.
    for (const quint32 i : m_small)
        entries[i].keep = 0xFFFFFFFFu;
    for (const quint32 i : m_large)
        entries[i].keep = 0xFFFFFFFFu;
    m_matches.push_back({offset, n});
}

double ScorelineTables::chance(std::size_t match, int home, int away) const
{
    const Match &m = m_matches.at(match);
    double p = 0;
    for (quint32 i = 0; i < m.size; ++i) {
        const Entry &e = m_entries[m.offset + i];
        const double keep = e.keep == 0xFFFFFFFFu ? 1.0 : std::ldexp(double(e.keep), -32);
        auto is = [&](quint32 index) {
            const KeyGains &g = m_gains[m.offset + index];
            return goalsOf(g.home) == home && goalsOf(g.away) == away;
        };
        // Each entry is picked with chance 1/size and gives keep to its own scoreline and 1 - keep
        // to its alias, hence the final division.
        if (is(e.scorelines & 0xFFFFu))
            p += keep;
        if (is(e.scorelines >> 16))
            p += 1 - keep;
    }
    return p / m.size;
}

} // namespace ktf
