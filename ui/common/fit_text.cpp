#include "fit_text.h"

#include <QFontMetricsF>
#include <QLabel>

namespace ktf {
namespace {

bool fits(const QFont &font, const QString &text, int width)
{
    const QFontMetricsF metrics(font);
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (metrics.horizontalAdvance(line) > width)
            return false;
    return true;
}

} // namespace

QFont FittingFont(QFont font, const QString &text, int width, int smallestPx)
{
    while (font.pixelSize() > smallestPx && !fits(font, text, width))
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void SetFittingText(QLabel *label, const QFont &font, const QString &text, int smallestPx)
{
    // A framed label indents its text by half the width of an "x"; one pixel
    // is kept free for the antialiased edge of the last letter.
    const int indent = label->frameWidth() > 0 ? QFontMetrics(font).horizontalAdvance(QLatin1Char('x')) : 0;
    const int width = label->contentsRect().width() - 2 * label->margin() - indent - 1;
    const QFont fitted = FittingFont(font, text, width, smallestPx);
    label->setFont(fitted);
    QStringList lines = text.split(QLatin1Char('\n'));
    const QFontMetrics metrics(fitted);
    bool cut = false;
    for (QString &line : lines) {
        const QString elided = metrics.elidedText(line, Qt::ElideRight, width);
        cut = cut || elided != line;
        line = elided;
    }
    label->setText(lines.join(QLatin1Char('\n')));
    label->setToolTip(cut ? text : QString());
}

} // namespace ktf
