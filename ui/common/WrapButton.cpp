/*
 * Draws a push button in two passes: first the style's bevel with an empty caption, then the
 * caption itself, word-wrapped inside the contents area less kCaptionRoom on each side.
 * CaptionFont picks the font size the caption fits in. SetBackColour fills the contents area with
 * a colour and picks black or white caption text to go with it.
 */
#include "WrapButton.h"

#include "control_helpers.h"
#include "pictures/fonts.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace ktf {

WrapButton::WrapButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) {}

WrapButton *WrapButton::Make(QWidget *parent, const char *name, const char8_t *caption,
                             const char8_t *toolTip)
{
    auto *b = new WrapButton(Utf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(Utf8(toolTip));
    b->setFont(SansFont());
    return b;
}

void WrapButton::SetBackColour(const QColor &colour)
{
    // The same colour again changes nothing and needs no repaint.
    if (colour == m_back)
        return;
    m_back = colour;
    // The palette's caption colour suits the palette's face, not a background
    // of our own (a dark desktop theme's light text on the light marker).
    QPalette pal;
    if (colour.isValid()) {
        pal = palette();
        const QColor text = TextColourOn(colour);
        pal.setColor(QPalette::Active, QPalette::ButtonText, text);
        pal.setColor(QPalette::Inactive, QPalette::ButtonText, text);
    }
    // With an invalid colour the palette stays default-constructed, so the button inherits its
    // colours again.
    setPalette(pal); // an empty palette: the window's again
    update();
}

QRect WrapButton::captionArea() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QFont WrapButton::CaptionFont() const
{
    const QRect area = captionArea();
    const QRect room = area.adjusted(kCaptionRoom, 0, -kCaptionRoom, 0);
    QFont f = font();
    // At most three steps down: 12 px tries 12, 11, 10 and stops at 9. A font sized in points has
    // no pixel size, so it is returned unchanged.
    const int smallest = f.pixelSize() > 0 ? f.pixelSize() - 3 : f.pixelSize();
    for (;;) {
        const QRect needed = QFontMetrics(f).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap |
                                                                    Qt::TextShowMnemonic, text());
        // The width is checked against the narrowed room and the height against the whole area.
        if ((needed.width() <= room.width() && needed.height() <= area.height()) ||
            f.pixelSize() <= smallest || f.pixelSize() <= 0)
            return f;
        f.setPixelSize(f.pixelSize() - 1);
    }
}

void WrapButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With the text cleared, the style draws no single-line caption under the wrapped one.
    option.text.clear(); // the bevel without text, then the text wrapped
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The fill comes before the pressed shift, so only the caption moves when the button is down.
    if (m_back.isValid())
        painter.fillRect(area, m_back);
    if (isDown())
        area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    // A disabled button takes the palette's disabled caption colour.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::ButtonText));
    painter.setFont(CaptionFont());
    painter.drawText(area.adjusted(kCaptionRoom, 0, -kCaptionRoom, 0),
                     Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, caption);
}

} // namespace ktf
