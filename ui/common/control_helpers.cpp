/*
 * Colour helpers for widgets: setting a widget's background and text colours, choosing black or
 * white text for a background by its grey level, relative luminance and contrast ratio, forcing a
 * light palette on dark windows, and building indexed object names.
 */
#include "control_helpers.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ktf {

void SetColours(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette pal = widget->palette();
    // An invalid background leaves the fill as it was; the text colours are always set.
    if (background.isValid()) {
        pal.setColor(QPalette::Window, background);
        pal.setColor(QPalette::Base, background); // text boxes fill with Base
        widget->setAutoFillBackground(true);
    }
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    widget->setPalette(pal);
}

QColor TextColourOn(const QColor &background)
{
    // A grey level of 127 or below gets white text, and 128 or above gets black.
    return qGray(background.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

double RelativeLuminance(const QColor &colour)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double x = RelativeLuminance(a), y = RelativeLuminance(b);
    // The order of the arguments does not matter: black against white gives (1+0.05)/(0+0.05) =
    // 21, and equal colours give 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

void KeepLightFace(QWidget *window)
{
    // Only a dark window face is replaced, and then by a whole palette built from light grey.
    if (qGray(window->palette().color(QPalette::Window).rgb()) < 128)
        window->setPalette(QPalette(QColor(240, 240, 240))); // a whole light palette from its face
}

QString IndexedName(const char *name, int index)
{
    // For example, IndexedName("txtFile", 1) gives "txtFile_1".
    return QLatin1String(name) + QLatin1Char('_') + QString::number(index);
}

} // namespace ktf
