#include "WideListComboBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFrame>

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

} // namespace ktf
