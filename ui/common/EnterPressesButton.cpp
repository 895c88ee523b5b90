/*
 * Installs a window-wide event filter that turns a plain Return or Enter key press into a click on
 * the focused, enabled push button of that window. The filter is a child of the window, which owns
 * and deletes it.
 */
#include "EnterPressesButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace ktf {
namespace {

// Sees the keys that the focused control left to its window.
class EnterFilter : public QObject {
public:
    explicit EnterFilter(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is ignored so that keypad Enter counts; any other modifier leaves
        // the key to others.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        // The focus must be a push button in this very window; otherwise the event goes on
        // unchanged.
        if (!button || !button->isEnabled() || button->window() != m_window)
            return false;
        button->click();
        return true;
    }

private:
    QWidget *m_window;
};

} // namespace

void EnterPressesFocusedButton(QWidget *window)
{
    // Each call adds one more filter to the window.
    window->installEventFilter(new EnterFilter(window));
}

} // namespace ktf
