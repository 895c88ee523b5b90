/*
 * Moves a secondary window so that it is centred over its owner's top-level window, comparing
 * either inner or outer sizes, or centres it on the primary screen when there is no owner.
 * Example: an owner frame of 800×600 at (100,50) and a window of 416×339 outer give (292,180).
 */
#include "centre_window.h"

#include <QGuiApplication>
#include <QScreen>

namespace ktf {

void CentreOver(QWidget *window, const QWidget *owner, CentreBy by)
{
    if (!owner) {
        // Without a primary screen the window is not moved.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            window->move(screen->availableGeometry().center() - window->rect().center());
        return;
    }
    // Centring is always over the owner's top-level window, even when a child widget is passed.
    owner = owner->window();
    const QRect ownerOuter = owner->frameGeometry();
    const QSize ownerFrame = ownerOuter.size() - owner->size();
    const QSize ownFrame =
        window->isVisible() ? window->frameGeometry().size() - window->size() : ownerFrame;
    const bool inner = by == CentreBy::InnerSize;
    const QSize ownerSize = inner ? owner->size() : ownerOuter.size();
    const QSize ownSize = inner ? window->size() : window->size() + ownFrame;
    window->move((ownerSize.width() - ownSize.width()) / 2 + ownerOuter.left(),
                 (ownerSize.height() - ownSize.height()) / 2 + ownerOuter.top());
}

} // namespace ktf
