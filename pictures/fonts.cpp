#include "fonts.h"

namespace ktf {
namespace {

QFont makeFont(const QString &family, QFont::StyleHint hint, int pixelSize, bool bold)
{
    QFont font(family);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Unhinted: the font library's hinter analyses every face and glyph
    // anew at each start, a tenth of the start's work, while at these sizes
    // the hinted and the plain shapes look the same.
    font.setHintingPreference(QFont::PreferNoHinting);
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
