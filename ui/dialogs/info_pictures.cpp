/*
 * Draws the donation button into a transparent pixmap: a pill shape filled with a vertical
 * light-to-dark gold gradient, a brown outline and a dark blue bold label.
 */
#include "info_pictures.h"

#include "pictures/fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ktf {

QPixmap DonateButton(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The area is inset half a pixel so that the one-pixel outline falls on whole pixels under
    // antialiasing.
    const QRectF area(0.5, 0.5, width - 1, height - 1);
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, QColor(255, 236, 170));
    fill.setColorAt(1, QColor(250, 190, 60));
    p.setBrush(fill);
    p.setPen(QColor(190, 130, 20));
    // A radius of half the height makes both ends semicircles.
    p.drawRoundedRect(area, height / 2.0, height / 2.0);
    p.setPen(QColor(20, 40, 100));
    // The font size is half the height but never below 9; a height of 24 gives 12.
    p.setFont(SansFont(qMax(9, height / 2), true));
    p.drawText(area, Qt::AlignCenter, QStringLiteral("Spenden"));
    return picture;
}

} // namespace ktf
