/*
 * Seeds the forecast generator and builds normal and gamma draws on top of uniform().
 */
#include "forecast_random.h"

#include <cmath>

namespace ktf {

ForecastRandom::ForecastRandom(quint64 seed, quint64 block)
{
    // Mixes the block into the seed so that each (seed, block) pair starts its own stream; the
    // loop fills the four state words from the running value.
    quint64 z = seed ^ (block * 0xD1B54A32D192ED03ull + 0x632BE59BD9B4E019ull);
    for (quint64 &w : m_s) {
        z += 0x9E3779B97F4A7C15ull;
        quint64 x = z;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        w = x ^ (x >> 31);
    }
}

double ForecastRandom::normal()
{
    for (;;) {
        const double u = 2 * uniform() - 1, v = 2 * uniform() - 1;
        const double s = u * u + v * v;
        // Points outside the unit disc, or at its centre where s = 0 would divide by zero, are
        // drawn again.
        if (s > 0 && s < 1)
            return u * std::sqrt(-2 * std::log(s) / s);
    }
}

double ForecastRandom::gamma(double shape)
{
    if (shape < 1) {
        // Gamma(a) = Gamma(a + 1) * U^(1/a).
        const double g = gamma(shape + 1);
        return g * std::pow(1 - uniform(), 1 / shape);
    }
    const double d = shape - 1.0 / 3, c = 1 / std::sqrt(9 * d);
    for (;;) {
        double x, v;
        do {
            x = normal();
            v = 1 + c * x;
        } while (v <= 0);
        v = v * v * v;
        // 1 - uniform() lies in (0, 1], so std::log(u) stays finite.
        const double u = 1 - uniform();
        if (u < 1 - 0.0331 * x * x * x * x || std::log(u) < 0.5 * x * x + d * (1 - v + std::log(v)))
            return d * v;
    }
}

} // namespace ktf
