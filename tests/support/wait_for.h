#pragma once
// Runs the event loop until `pred` holds or `ms` have passed; whether it holds.
#include <QCoreApplication>
#include <QDeadlineTimer>

namespace ktf::test {

template <typename Pred>
bool WaitFor(Pred pred, int ms = 10000)
{
    QDeadlineTimer deadline(ms);
    while (!pred() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return pred();
}

} // namespace ktf::test
