#pragma once
// The donation button of the about window, drawn by code like the program's
// other pictures (the logo beside it is pictures/program_logo.h).
#include <QPixmap>

namespace ktf {

// A rounded button with the word "Spenden", `width` x `height` pixels.
QPixmap DonateButton(int width, int height);

} // namespace ktf
