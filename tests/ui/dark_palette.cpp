/*
 * Builds a dark palette from three base colours. QPalette's nine-colour constructor sets the main
 * roles from the window, base and text colours, and the roles it leaves out are then set one by
 * one. Disabled window text, box text and button text turn grey.
 */
#include "dark_palette.h"

namespace ktf::test {

QPalette DarkPalette()
{
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    QPalette pal(text, window, window.lighter(150), window.darker(200), window.darker(150), text, text, base, window);
    pal.setColor(QPalette::ButtonText, text);
    pal.setColor(QPalette::Button, window);
    pal.setColor(QPalette::Highlight, QColor(42, 130, 218));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    pal.setColor(QPalette::Link, QColor(100, 170, 255));
    pal.setColor(QPalette::ToolTipBase, base);
    pal.setColor(QPalette::ToolTipText, text);
    pal.setColor(QPalette::PlaceholderText, text.darker(160));
    const QColor muted(127, 127, 127);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, muted);
    return pal;
}

} // namespace ktf::test
