#pragma once
#include <QString>

namespace ktf {

// "KTF 11/12 v2.0.6.1", two blanks and the holder notice: the main window's
// caption and the end of every other window's caption.
QString TitleLine();
// "<title>  -  " + TitleLine(), the caption of every secondary window.
QString WindowCaption(const QString &title);

} // namespace ktf
