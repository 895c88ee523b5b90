#pragma once
// Window geometry is written in twips, the unit the layout of every window is
// designed in; one logical pixel is 15 twips. Every position in the windows
// goes through these helpers so that the numbers in the code are the
// designed ones.
#include <QRect>

class QWidget;

namespace ktf {

inline constexpr int kTwipsPerPixel = 15;

// Twips to logical pixels, rounded to the nearest pixel.
constexpr int Tw(double twips)
{
    const double px = twips / kTwipsPerPixel;
    return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}
// Logical pixels to twips.
constexpr int PxToTw(int pixels) { return pixels * kTwipsPerPixel; }

// A rectangle given by its left, top, width and height in twips. The far edges
// are rounded on their own, so that controls that touch in twips touch on screen.
QRect TwRect(int left, int top, int width, int height);

// Places a widget by left, top, width and height in twips.
void PlaceTw(QWidget *widget, int left, int top, int width, int height);
// Moves a widget vertically, keeping its left edge.
void MoveTopTw(QWidget *widget, int top);
// A widget's top edge in twips.
int TopTw(const QWidget *widget);

} // namespace ktf
