#pragma once
// Texts that must fit a control of fixed width: first the font is made
// smaller, down to a least size, and what still does not fit is cut with an
// ellipsis. Widths are in logical pixels, so a text fits alike at every
// scale factor.
#include <QFont>
#include <QString>

class QLabel;

namespace ktf {

// `font`, or the largest smaller pixel size down to `smallestPx` in which
// every line of `text` fits `width`; the smallest when none does.
QFont FittingFont(QFont font, const QString &text, int width, int smallestPx);

// Shows `text` in `label` in the largest font from its designed `font` down
// to `smallestPx` that fits the label's width; a text that fits in none is
// cut with an ellipsis and the whole of it goes to the tool tip.
void SetFittingText(QLabel *label, const QFont &font, const QString &text, int smallestPx);

} // namespace ktf
