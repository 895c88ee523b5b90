#include "forecast_bounds.h"

#include "table_engine.h"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <vector>

// The keep problem is an integer programme (with 3 points for a win it is
// NP-hard in general), solved exactly by branch and bound:
//
// 1. Relaxation. Every match inside K is "covered": whole by the club that
//    takes 3 points of it, half by each side of a draw. Within its cap and
//    its number of matches a club can cover only so much (coverHalves). If
//    K can be kept, the halves of its matches can be shared out within
//    those amounts. That is a flow; it fails exactly when some subset X
//    holds more matches among itself than its clubs can cover (the cut). A
//    failing X proves that no kept set contains all of X.
// 2. Exact test of one set by depth-first search over its matches, with
//    propagation that loses no solution (a club whose cap covers 3 points in
//    each of its matches can take them all; a club whose cap is below a draw
//    must lose every match) and the relaxation at every node.
// 3. Which clubs to give up: iterative deepening over the number given up.
//    Every set that fails names a conflict (the failing X and the clubs
//    whose forced losses fed it, or all of it), one of which must go; the
//    search branches on those. Sets that can be kept shrink to sets that can
//    be kept, so the first depth that succeeds is the optimum.

namespace ktf {
namespace {

using Mask = quint32;
using Counts = std::array<std::array<qint8, kTeamSlots>, kTeamSlots>;

template <typename F> void forBits(Mask m, F f)
{
    while (m) {
        const int i = std::countr_zero(m);
        m &= m - 1;
        f(i);
    }
}

int matchesOf(const Counts &cnt, int j, Mask active)
{
    int rem = 0;
    forBits(active, [&](int k) { rem += cnt[j][k]; });
    return rem;
}

// How many of its r matches a club can "cover" within its cap, in halves:
// a match is covered whole by the club taking 3 points of it (the winner,
// or in the worst-place count the loser) or half by each side of a draw
// (worth `draw` to each). Twice the most of l + d/2 with l + d <= r and
// 3 l + draw d <= cap.
int coverHalves(int cap, int r, int draw)
{
    int best = 0;
    for (int d = 0; d <= r && draw * d <= cap; ++d)
        best = std::max(best, 2 * std::min(r - d, (cap - draw * d) / 3) + d);
    return best;
}

// The relaxation on the clubs of `active`: every match must be covered
// whole, so two halves per match must be shared out within what each club
// can cover. 0 when they can, else a set X whose matches among themselves
// exceed what its clubs can cover.
Mask hallViolation(const std::array<int, kTeamSlots> &capPoints, const Counts &cnt, Mask active,
                   int draw)
{
    std::array<int, kTeamSlots> cap{};
    forBits(active, [&](int j) { cap[j] = coverHalves(capPoints[j], matchesOf(cnt, j, active), draw); });
    constexpr int M = 2;
    std::array<std::array<int, kTeamSlots>, kTeamSlots> x{};
    std::array<int, kTeamSlots> load{};
    forBits(active, [&](int a) {
        forBits(active & ~((2u << a) - 1), [&](int b) {
            const int total = M * cnt[a][b];
            x[a][b] = total / 2;
            x[b][a] = total - total / 2;
            load[a] += x[a][b];
            load[b] += x[b][a];
        });
    });
    for (;;) {
        int over = -1;
        forBits(active, [&](int a) {
            if (over < 0 && load[a] > cap[a])
                over = a;
        });
        if (over < 0)
            return 0;
        // Move points from `over` along matches to a club with room.
        std::array<int, kTeamSlots> parent;
        std::array<int, kTeamSlots> queue;
        int head = 0, tail = 0, room = -1;
        Mask seen = 1u << over;
        queue[tail++] = over;
        while (head < tail && room < 0) {
            const int u = queue[head++];
            forBits(active & ~seen, [&](int v) {
                if (room >= 0 || x[u][v] == 0)
                    return;
                seen |= 1u << v;
                parent[v] = u;
                if (load[v] < cap[v])
                    room = v;
                else
                    queue[tail++] = v;
            });
        }
        if (room < 0)
            return seen;
        int delta = std::min(load[over] - cap[over], cap[room] - load[room]);
        for (int w = room; w != over; w = parent[w])
            delta = std::min(delta, x[parent[w]][w]);
        for (int w = room; w != over; w = parent[w]) {
            x[parent[w]][w] -= delta;
            x[w][parent[w]] += delta;
        }
        load[over] -= delta;
        load[room] += delta;
    }
}

struct Node {
    std::array<int, kTeamSlots> cap{};
    Counts cnt{};
    Mask active = 0;
    Mask forcedLosers = 0; // clubs removed because they had to lose every match
};

class Solver {
public:
    Solver(const KeepProblem &p, const std::atomic<bool> *cancel)
        : m_p(p), m_draw(p.draw), m_cancel(cancel)
    {
    }

    int solve()
    {
        Mask all = m_p.n >= 32 ? ~0u : (1u << m_p.n) - 1;
        // A club over its cap already can never be kept; a club whose cap
        // covers 3 points in each of its matches can always be kept (it takes
        // them all, its opponents nothing, as if it were not kept at all).
        Mask kept = 0;
        for (bool changed = true; changed;) {
            changed = false;
            forBits(all, [&](int j) {
                if (m_p.cap[j] < 0) {
                    all &= ~(1u << j);
                    changed = true;
                } else if (m_p.cap[j] >= 3 * matchesOf(m_p.cnt, j, all)) {
                    all &= ~(1u << j);
                    kept |= 1u << j;
                    changed = true;
                }
            });
        }
        const int tight = std::popcount(all);
        for (int budget = 0; budget <= tight; ++budget)
            if (search(all, budget))
                return std::popcount(kept) + tight - budget;
        return std::popcount(kept);
    }

private:
    bool propagate(Node &n) const
    {
        for (bool changed = true; changed;) {
            changed = false;
            for (Mask m = n.active; m;) {
                const int j = std::countr_zero(m);
                m &= m - 1;
                const int rem = matchesOf(n.cnt, j, n.active);
                if (n.cap[j] < 0)
                    return false;
                const bool free = n.cap[j] >= 3 * rem;
                const bool loser = !free && n.cap[j] < m_p.draw;
                if (!free && !loser)
                    continue;
                forBits(n.active, [&](int k) {
                    if (loser)
                        n.cap[k] -= 3 * n.cnt[j][k];
                    n.cnt[j][k] = n.cnt[k][j] = 0;
                });
                n.active &= ~(1u << j);
                if (loser)
                    n.forcedLosers |= 1u << j;
                changed = true;
            }
        }
        return true;
    }

    bool decide(Node n) const
    {
        if (m_cancel && m_cancel->load(std::memory_order_relaxed))
            return true; // unwinds at once; the caller drops the answer
        if (!propagate(n))
            return false;
        if (!n.active)
            return true;
        if (hallViolation(n.cap, n.cnt, n.active, m_draw))
            return false;
        // The club with the least room per match, against its roomiest opponent.
        int j = -1, jRem = 0;
        forBits(n.active, [&](int c) {
            const int rem = matchesOf(n.cnt, c, n.active);
            if (j < 0 || n.cap[c] * jRem < n.cap[j] * rem) {
                j = c;
                jRem = rem;
            }
        });
        int k = -1, kRem = 0;
        forBits(n.active, [&](int c) {
            if (n.cnt[j][c] == 0)
                return;
            const int rem = matchesOf(n.cnt, c, n.active);
            if (k < 0 || n.cap[c] * kRem > n.cap[k] * rem) {
                k = c;
                kRem = rem;
            }
        });
        // All the matches of j and k at once, as counts of j's wins, draws
        // and losses (their order does not matter), j's share smallest first.
        const int c = n.cnt[j][k];
        struct Split {
            int tj, tk;
        };
        std::vector<Split> splits;
        for (int w = 0; w <= c; ++w)
            for (int d = 0; d + w <= c; ++d) {
                const int l = c - w - d;
                splits.push_back({3 * w + m_p.draw * d, 3 * l + m_p.draw * d});
            }
        std::sort(splits.begin(), splits.end(), [](const Split &a, const Split &b) {
            return a.tj != b.tj ? a.tj < b.tj : a.tk < b.tk;
        });
        n.cnt[j][k] = n.cnt[k][j] = 0;
        for (const Split &split : splits) {
            if (split.tj > n.cap[j] || split.tk > n.cap[k])
                continue;
            Node child = n;
            child.cap[j] -= split.tj;
            child.cap[k] -= split.tk;
            if (decide(child))
                return true;
        }
        return false;
    }

    // 0 when the clubs of `mask` can all be kept, else a conflict: a set of
    // clubs of which at least one must be given up.
    Mask conflict(Mask mask)
    {
        if (const auto it = m_conflicts.find(mask); it != m_conflicts.end())
            return it->second;
        Node root;
        root.active = mask;
        forBits(mask, [&](int j) {
            root.cap[j] = m_p.cap[j];
            forBits(mask, [&](int k) { root.cnt[j][k] = m_p.cnt[j][k]; });
        });
        Node n = root;
        Mask result = 0;
        if (!propagate(n))
            result = mask; // the club over its cap is not recorded; give all
        else if (const Mask x = n.active ? hallViolation(n.cap, n.cnt, n.active, m_draw) : 0)
            result = x | n.forcedLosers;
        else if (!decide(root))
            result = n.active | n.forcedLosers; // a club that is free fixes nothing
        m_conflicts.emplace(mask, result);
        return result;
    }

    bool search(Mask mask, int budget)
    {
        if (const auto it = m_failed.find(mask); it != m_failed.end() && it->second >= budget)
            return false;
        const Mask c = conflict(mask);
        if (!c)
            return true;
        if (budget > 0) {
            bool found = false;
            forBits(c & mask, [&](int x) {
                if (!found && search(mask & ~(1u << x), budget - 1))
                    found = true;
            });
            if (found)
                return true;
        }
        m_failed[mask] = budget;
        return false;
    }

    const KeepProblem &m_p;
    const int m_draw;
    const std::atomic<bool> *m_cancel;
    std::unordered_map<Mask, Mask> m_conflicts;
    std::unordered_map<Mask, int> m_failed;
};

} // namespace

int MaxKeptClubs(const KeepProblem &problem, const std::atomic<bool> *cancel)
{
    return Solver(problem, cancel).solve();
}

std::array<PlaceBounds, kTeamSlots> ExactPlaceBounds(const ForecastState &state,
                                                     const std::atomic<bool> *cancel)
{
    std::array<PlaceBounds, kTeamSlots> bounds{};
    Counts all{};
    std::array<int, kTeamSlots> openOf{};
    for (const OpenMatch &m : state.open) {
        ++all[m.home][m.away];
        ++all[m.away][m.home];
        ++openOf[m.home];
        ++openOf[m.away];
    }
    RankKeys keys{};
    for (int s = 0; s < kTeamSlots; ++s)
        keys[s] = state.rankKey(s);
    if (state.open.empty()) {
        // The final table: its order decides, ties in every key included.
        const SlotRanks ranks = RankByKeys(keys);
        for (int s = 0; s < kTeamSlots; ++s) {
            if (!state.isClub(s))
                continue;
            qint16 place = 1;
            for (int t = 0; t < kTeamSlots; ++t)
                place += state.isClub(t) && ranks[t] < ranks[s];
            bounds[s] = {place, place};
        }
        return bounds;
    }
    for (int s = 0; s < kTeamSlots; ++s) {
        if (!state.isClub(s))
            continue;
        // The other clubs, numbered 0..n-1.
        std::array<int, kTeamSlots> slotOf{};
        int n = 0;
        for (int t = 0; t < kTeamSlots; ++t)
            if (t != s && state.isClub(t))
                slotOf[n++] = t;
        const int openOfS = openOf[s];
        KeepProblem p;
        p.n = n;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < n; ++k)
                p.cnt[i][k] = all[slotOf[i]][slotOf[k]];
        const int points = state.rows[s].Points;
        // Two clubs without an open match that are level on points stay in
        // the order of goal difference, goals and games.
        auto settled = [&](int t) {
            return openOfS == 0 && openOf[t] == 0 && state.rows[t].Points == points;
        };

        // Best: s wins everything; keep as many as possible at or below it.
        p.draw = 1;
        for (int i = 0; i < n; ++i) {
            const int t = slotOf[i];
            p.cap[i] = points + 3 * openOfS - state.rows[t].Points;
            if (settled(t) && keys[t] > keys[s])
                p.cap[i] = -1; // above s for good
        }
        bounds[s].best = static_cast<qint16>(1 + n - MaxKeptClubs(p, cancel));

        // Worst: s loses everything; bring as many as possible up to it. In
        // points dropped from the most a club could take (3 a match), a win
        // drops 0, a draw 2 and a loss 3.
        p.draw = 2;
        for (int i = 0; i < n; ++i) {
            const int t = slotOf[i];
            int matches = 0;
            for (int k = 0; k < n; ++k)
                matches += p.cnt[i][k];
            const int need = points - state.rows[t].Points - 3 * all[t][s];
            p.cap[i] = 3 * matches - need;
            if (settled(t) && keys[t] < keys[s])
                p.cap[i] = -1; // below s for good
        }
        bounds[s].worst = static_cast<qint16>(1 + MaxKeptClubs(p, cancel));
    }
    return bounds;
}

} // namespace ktf
