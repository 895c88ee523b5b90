#pragma once
// The scorelines of the open matches, each drawn with one random number.
//
// Every match gets a table of its scorelines (home goals x away goals, each
// Poisson up to the goal count past which less than 1e-10 is left; the rest
// is shared out in proportion) in the form of Walker's alias method: the
// high 32 bits of the random number choose an entry, the low 32 bits decide
// between the entry's own scoreline and its alias. That is one draw and one
// comparison per match, where two searches through cumulative lists were.
//
// A scoreline is kept as what it adds to the packed ranking keys of the two
// clubs (RankKey of table_engine.h: points, goal difference and goals; the
// games are counted apart), so that a run adds it without looking at goals.
#include <QtGlobal>

#include <array>
#include <vector>

namespace ktf {

struct KeyGains {
    quint64 home = 0;
    quint64 away = 0;
};

// What a result adds to a club's packed ranking key. The fields stay in
// their 16-bit ranges, so adding the packed sum, a negative goal difference
// included, is exact.
quint64 KeyGain(int goalsFor, int goalsAgainst);

class ScorelineTables {
public:
    void clear();
    void reserve(std::size_t matches);
    // Adds the next match: home goals ~ Poisson(home), away goals ~
    // Poisson(away), independent. When `outcomeShares` holds three positive
    // shares (home win, draw, away win), the scorelines of each outcome are
    // scaled so that the outcomes have those chances.
    void add(double home, double away, const std::array<double, 3> &outcomeShares = {});

    std::size_t size() const { return m_matches.size(); }

    const KeyGains &draw(std::size_t match, quint64 random) const
    {
        const Match &m = m_matches[match];
        const quint32 i = m.offset + static_cast<quint32>(((random >> 32) * m.size) >> 32);
        const Entry &e = m_entries[i];
        // Without a branch: which of the two is taken is a coin toss, and a
        // mispredicted jump costs more than the rest of the draw.
        const quint32 shift = quint32(static_cast<quint32>(random) >= e.keep) << 4;
        return m_gains[m.offset + ((e.scorelines >> shift) & 0xFFFFu)];
    }

    // The chance of a scoreline in match `match` as the table draws it (for tests).
    double chance(std::size_t match, int home, int away) const;

private:
    struct Entry {
        quint32 keep = 0; // the own scoreline when the low half is below this
        // The index of the own scoreline in the low 16 bits, of the alias in the high 16.
        quint32 scorelines = 0;
    };
    struct Match {
        quint32 offset = 0;
        quint32 size = 0;
    };
    std::vector<Match> m_matches;
    std::vector<Entry> m_entries;
    std::vector<KeyGains> m_gains; // per scoreline, at the same offsets as the entries
    // Work space of add(), kept to spare the allocations.
    std::vector<double> m_home, m_away, m_weights;
    std::vector<quint32> m_small, m_large;
};

} // namespace ktf
