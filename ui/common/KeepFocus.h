#pragma once
// Puts the keyboard focus back where it was once a piece of work is done
// that may move it: a download disables the button that started it (and Qt
// hands the focus on to the next control), a redraw hides and shows
// controls, a message box takes the focus while it is open. Without this the
// next Enter would press whatever the focus happened to land on.
#include <QPointer>
#include <QWidget>

namespace ktf {

class KeepFocus {
public:
    // The application's focus, or the focus `window` keeps (its own, also
    // while another window is active).
    explicit KeepFocus(QWidget *window = nullptr);
    // Back to the control that had the focus, when it still can take it.
    ~KeepFocus();
    KeepFocus(const KeepFocus &) = delete;
    KeepFocus &operator=(const KeepFocus &) = delete;

private:
    QPointer<QWidget> m_focus;
};

} // namespace ktf
