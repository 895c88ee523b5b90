#include "KeepFocus.h"

#include <QApplication>

namespace ktf {

KeepFocus::KeepFocus(QWidget *window)
    : m_focus(window ? window->focusWidget() : QApplication::focusWidget())
{
}

KeepFocus::~KeepFocus()
{
    QWidget *w = m_focus.data();
    if (!w || !w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus)
        return;
    // In a window that is not active the control gets the focus when it is again.
    if (w->hasFocus() || w->window()->focusWidget() == w)
        return;
    w->setFocus(Qt::OtherFocusReason);
}

} // namespace ktf
