/*
 * Turns twip geometry into widget geometry and back, for placing, moving and reading controls.
 */
#include "twips.h"

#include <QWidget>

namespace ktf {

QRect TwRect(int left, int top, int width, int height)
{
    const int x = Tw(left), y = Tw(top);
    // Example: left 60, width 1455 gives x Tw(60) = 4 and far edge Tw(1515) = 101, so the width is
    // 97.
    return QRect(x, y, Tw(left + width) - x, Tw(top + height) - y);
}

void PlaceTw(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwRect(left, top, width, height));
}

void MoveTopTw(QWidget *widget, int top)
{
    widget->move(widget->x(), Tw(top));
}

int TopTw(const QWidget *widget)
{
    // Exact only for multiples of 15: a top set as 40 twips is 3 pixels and reads back as 45.
    return PxToTw(widget->y());
}

} // namespace ktf
