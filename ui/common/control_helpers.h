#pragma once
// Small helpers the windows share when they build their controls.
#include <QColor>
#include <QString>

class QWidget;

namespace ktf {

// Background (when valid; the widget then fills it) and text colour.
void SetColours(QWidget *widget, const QColor &background, const QColor &text);
// Black or white, whichever reads better on `background`.
QColor TextColourOn(const QColor &background);
// Relative luminance (0 black .. 1 white) and the contrast ratio of two
// colours, 1 (equal) to 21 (black on white), as accessibility guidelines
// measure them.
double RelativeLuminance(const QColor &colour);
double ContrastRatio(const QColor &a, const QColor &b);
// For windows whose texts have colours of their own, chosen for a light face:
// under a dark desktop theme they keep a light face, so those colours stay
// readable.
void KeepLightFace(QWidget *window);
// The object name of element `index` of a control array: "lblTeam_3".
QString IndexedName(const char *name, int index);
// A caption written in UTF-8 in the sources.
inline QString Utf8(const char8_t *text) { return QString::fromUtf8(reinterpret_cast<const char *>(text)); }

} // namespace ktf
