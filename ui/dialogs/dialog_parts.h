#pragma once
// What the secondary windows share when they build themselves: the window's
// name, caption, size and font, and labels and buttons placed in twips.
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace ktf {

// Names the window, gives it the caption "<title>  -  " + TitleLine(), a
// fixed inner size in twips and the windows' font. It is destroyed when closed.
void SetUpWindow(QDialog *window, const char *name, const QString &title, int innerWidth,
                 int innerHeight);

// A plain-text label placed by left, top, width and height in twips.
QLabel *PlaceLabel(QWidget *parent, const char *name, const QString &text, int left, int top,
                   int width, int height);

QPushButton *PlaceButton(QWidget *parent, const char *name, const QString &caption, int left,
                         int top, int width, int height);

} // namespace ktf
