#pragma once
// The pictures of the about window, drawn by code like the program's other
// pictures: the program logo and the donation button.
#include <QPixmap>

namespace ktf {

// A square logo: a league table in the program's blue with "KTF" and "11/12".
QPixmap ProgramLogo(int sizePx);
// A rounded button with the word "Spenden", `width` x `height` pixels.
QPixmap DonateButton(int width, int height);

} // namespace ktf
