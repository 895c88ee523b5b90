#pragma once
// The forecast's random numbers: one generator per block of runs, seeded
// from (seed, block), so that a block draws the same numbers on whichever
// thread it runs. xoshiro256** seeded by splitmix64: fast, and good in all
// 64 bits (the scoreline tables use the high half and the low half apart).
#include <QtGlobal>

#include <array>

namespace ktf {

class ForecastRandom {
public:
    ForecastRandom(quint64 seed, quint64 block);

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
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Standard normal (Marsaglia's polar method; the second value is dropped
    // so that a draw uses a fixed pattern of calls whatever came before).
    double normal();
    // Gamma with the given shape (> 0) and scale 1 (Marsaglia and Tsang).
    double gamma(double shape);

private:
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<quint64, 4> m_s{};
};

} // namespace ktf
