#pragma once
// Text in a fixed colour (a blue version number, a red one, a blue link) on
// a background the desktop chooses: the fixed colour as long as it can be
// read there, a lighter or darker shade of it under a colour scheme where it
// could not.
#include <QColor>

class QWidget;

namespace ktf {

// Contrast ratio of two colours, 1 (equal) to 21 (black on white).
double Contrast(const QColor &a, const QColor &b);

// `wanted` when it stands out from `background` by a ratio of at least 3;
// otherwise the nearest mix of it with white (on dark backgrounds) or black
// (on light ones) that does.
QColor ReadableOn(const QColor &wanted, const QColor &background);

// Draws the widget's text in ReadableOn(`wanted`, its window colour).
void SetReadableTextColour(QWidget *widget, const QColor &wanted);

} // namespace ktf
