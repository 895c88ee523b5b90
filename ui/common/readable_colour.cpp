/*
 * Measures contrast with the relative-luminance formula of accessibility guidelines, and when a
 * wanted text colour stays below a ratio of 3 against the background, moves it toward white or
 * black in twentieths until it reaches that ratio.
 */
#include "readable_colour.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ktf {
namespace {

constexpr double kMinContrast = 3.0;

double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        // sRGB linearisation: small channel values scale linearly, the rest follow a 2.4 power
        // curve.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor mix(const QColor &a, const QColor &b, double share)
{
    const auto part = [share](int x, int y) { return int(std::lround(x + (y - x) * share)); };
    return QColor(part(a.red(), b.red()), part(a.green(), b.green()), part(a.blue(), b.blue()));
}

} // namespace

double Contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 on both sides keeps the ratio finite for black: black on white gives 1.05 / 0.05 =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor &wanted, const QColor &background)
{
    if (Contrast(wanted, background) >= kMinContrast)
        return wanted;
    // A dark background (luminance below half) pushes the colour toward white, a light one toward
    // black.
    const QColor towards = luminance(background) < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 1; step <= 20; ++step) {
        const QColor shade = mix(wanted, towards, step / 20.0);
        if (Contrast(shade, background) >= kMinContrast)
            return shade;
    }
    // At step 20 the share is 1.0, so the mix is already `towards`; this is reached only when even
    // `towards` stays below the ratio.
    return towards;
}

void SetReadableTextColour(QWidget *widget, const QColor &wanted)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, ReadableOn(wanted, pal.color(QPalette::Window)));
    widget->setPalette(pal);
}

} // namespace ktf
