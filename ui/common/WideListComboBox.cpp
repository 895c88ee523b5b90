#include "WideListComboBox.h"

#include <QAbstractItemView>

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

} // namespace ktf
