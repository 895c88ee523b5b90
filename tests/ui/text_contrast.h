#pragma once
// Finds text a user could not read: every shown, enabled control with text is
// compared with the colour it is actually drawn on in a picture of its window.
#include "ui/common/control_helpers.h" // ContrastRatio

#include <QColor>
#include <QString>

#include <vector>

class QWidget;

namespace ktf::test {

struct IllegibleText {
    QString control; // object name (or class name when it has none)
    QString text;
    double contrast;
};

// The controls of `window` whose text colour stands out from their background
// by less than `minContrast`.
std::vector<IllegibleText> FindIllegibleTexts(QWidget *window, double minContrast = 3.0);

// A control that takes the focus from the keyboard but shows no clear mark
// when it has it.
struct UnmarkedFocus {
    QString control;
    int markedPixels; // pixels whose contrast to the unfocused picture is at least 3:1
    int needed;       // a ring one pixel wide just inside the control's edge
};

// Gives each shown, enabled control of `window` that Tab reaches the focus in
// turn and compares the window's picture with and without it: the focused
// control must change a ring's worth of pixels in and around it by a contrast
// of at least `minContrast`. The window must be active.
std::vector<UnmarkedFocus> FindUnmarkedFocus(QWidget *window, double minContrast = 3.0);

} // namespace ktf::test
