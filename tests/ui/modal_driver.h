#pragma once
// Runs a test's steps inside the modal window that a click opens: the steps
// run once the window is modal (a window may talk to a server before it
// shows), and a guard closes it should the steps leave it open.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ktf::test {

inline void DriveModal(const std::function<void()> &click, const std::function<void(QWidget &)> &steps)
{
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll.stop();
            steps(*modal);
        }
    });
    poll.start(0);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    guard.start(20000);
    click();
}

} // namespace ktf::test
