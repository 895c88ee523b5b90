#pragma once
// A clearly visible mark on the control that has the keyboard focus, in every
// window of the program: a ring just inside the control's edge, drawn by a
// small overlay that follows the focus. The styles only shade a focused
// control a little lighter, which is hard to see. The ring takes the
// palette's highlight (or a shade of it) where that stands out from the
// control and from the window around it, black or white otherwise; nothing
// else of the control's colours changes.
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ktf {

class FocusMark : public QObject {
    Q_OBJECT
public:
    // Follows the focus from now on, once per application, which owns it.
    static void Install();

    // The ring's colour for a control: the first of the highlight and its
    // darker and lighter shade that stands out from both the control's face
    // and the window behind it by 4.5:1, else black or white.
    static QColor RingColour(const QWidget *control);
    // In logical pixels: 2, or 1 on a small box.
    static int RingWidth(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusMark(QObject *application);
    void follow(QWidget *focused);
    void place();

    QPointer<QWidget> m_control;
    QPointer<QWidget> m_ring; // a child of the control: goes when the control goes
};

} // namespace ktf
