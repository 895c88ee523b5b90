/*
 * Paints a rounded blue board into a transparent premultiplied image. On it go five bars below the
 * middle, the top three in gold, silver and bronze tones, with "KTF" above them and "11/12" along
 * the bottom.
 */
#include "program_logo.h"

#include "fonts.h"
#include "program_colours.h"

#include <QPainter>
#include <QPainterPath>

namespace ktf {

QImage ProgramLogo(int sizePx)
{
    QImage picture(sizePx, sizePx, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = sizePx;
    QPainterPath board;
    board.addRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.12, s * 0.12);
    p.fillPath(board, colours::BandBlue);

    // Five table rows, the top three in the colours of the upper places.
    const QColor rows[] = {QColor(255, 215, 0), QColor(220, 220, 220), QColor(205, 127, 50),
                           colours::White, colours::White};
    // Sizes scale with the square. Each bar is 60% of the pitch high, and each bar is 8% of the
    // full width shorter than the previous one, so the bars form a narrowing stack.
    const qreal left = s * 0.14, width = s * 0.72, top = s * 0.44, pitch = s * 0.085;
    for (int i = 0; i < 5; ++i) {
        p.setBrush(rows[i]);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(left, top + i * pitch, width * (1.0 - i * 0.08), pitch * 0.6),
                          pitch * 0.2, pitch * 0.2);
    }
    p.setPen(colours::White);
    p.setFont(SansFont(int(s * 0.26), true));
    p.drawText(QRectF(0, s * 0.06, s, s * 0.3), Qt::AlignCenter, QStringLiteral("KTF"));
    p.setFont(SansFont(int(s * 0.1), true));
    p.drawText(QRectF(0, s * 0.84, s, s * 0.12), Qt::AlignCenter, QStringLiteral("11/12"));
    return picture;
}

} // namespace ktf
