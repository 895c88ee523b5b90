#pragma once
// The fonts the windows are designed with, mapped to what the system offers:
// the sans-serif dialog fonts (MS Sans Serif, Arial) to Liberation Sans and
// Courier New to Liberation Mono, its metric twin.
#include <QFont>

namespace ktf {

// Sizes are given in pixels so that text fits the designed control heights
// whatever the screen's dots per inch (8 point at 96 dpi is 11 pixels).
QFont SansFont(int pixelSize = 11, bool bold = false);
QFont MonoFont(int pixelSize = 13, bool bold = false);

} // namespace ktf
