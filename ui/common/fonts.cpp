/*
 * Builds the program's two fonts, a sans-serif and a monospaced one, from a family name, a style
 * hint, a pixel size and a bold flag.
 */
#include "fonts.h"

namespace ktf {
namespace {

QFont makeFont(const QString &family, QFont::StyleHint hint, int pixelSize, bool bold)
{
    QFont font(family);
    // The style hint lets font matching pick a similar face when the named family is missing.
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont SansFont(int pixelSize, bool bold)
{
    return makeFont(QStringLiteral("Liberation Sans"), QFont::SansSerif, pixelSize, bold);
}

QFont MonoFont(int pixelSize, bool bold)
{
    return makeFont(QStringLiteral("Liberation Mono"), QFont::TypeWriter, pixelSize, bold);
}

} // namespace ktf
