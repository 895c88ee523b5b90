#pragma once
// Finds text a user could not read: every shown, enabled control with text is
// compared with the colour it is actually drawn on in a picture of its window.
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

// Contrast ratio of two colours, 1 (equal) to 21 (black on white).
double ContrastRatio(const QColor &a, const QColor &b);
// The controls of `window` whose text colour stands out from their background
// by less than `minContrast`.
std::vector<IllegibleText> FindIllegibleTexts(QWidget *window, double minContrast = 3.0);

} // namespace ktf::test
