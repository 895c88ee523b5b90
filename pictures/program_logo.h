#pragma once
// The program's logo, drawn by code like its other pictures: the about window
// shows it and the data server sends it for the HTML export's link bar.
#include <QImage>

namespace ktf {

// A square logo: a league table in the program's blue with "KTF" and "11/12";
// as an image it may be drawn on any thread.
QImage ProgramLogo(int sizePx);

} // namespace ktf
