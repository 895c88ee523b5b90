#pragma once
// The colours the program's windows and pictures share (drawn by the
// windows and by the data server alike).
#include <QColor>

namespace ktf::colours {

inline const QColor BandBlue{42, 107, 175};    // background bands, panel, featured club
inline const QColor MarkRed{255, 128, 128};    // row frame, close label, focused goal box
inline const QColor MenuGrey{224, 224, 224};   // the panel's open label at rest
inline const QColor PendingOrange{255, 224, 192}; // apply button while typed changes wait
inline const QColor OwnResultText{0, 0, 192}; // goals the user typed over the official ones
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};

} // namespace ktf::colours
