#include "WideListComboBox.h"

#include "fit_text.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFrame>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace ktf {

WideListComboBox::WideListComboBox(int listWidthPx, QWidget *parent)
    : QComboBox(parent), m_listWidth(listWidthPx)
{
}

void WideListComboBox::showPopup()
{
    view()->setMinimumWidth(m_listWidth);
    QComboBox::showPopup();
}

void WideListComboBox::changeEvent(QEvent *event)
{
    // A new font would make the base class build the open list just to hand
    // the font on; a list made later takes the box's font when it is made.
    if (event->type() == QEvent::FontChange &&
        !findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly)) {
        QWidget::changeEvent(event);
        return;
    }
    QComboBox::changeEvent(event);
}

void WideListComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QString whole = option.currentText;
    const int width =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
    // At most three pixels smaller, so that the text stays legible.
    const QFont fitted = FittingFont(font(), whole, width, font().pixelSize() - 3);
    painter.setFont(fitted);
    option.currentText = QFontMetrics(fitted).elidedText(whole, Qt::ElideRight, width);
    const QString tip = option.currentText != whole ? whole : QString();
    if (toolTip() != tip)
        setToolTip(tip);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace ktf
