#include "FirstTableWatch.h"

#include "frmMain.h"

#include <QEvent>
#include <QTimer>

#include <cstdlib>

#include <unistd.h>

namespace ktf {

FirstTableWatch::FirstTableWatch(frmMain &window) : QObject(&window)
{
    connect(&window, &frmMain::TableShown, this, [this] { m_tableShown = true; });
    window.installEventFilter(this);
}

void FirstTableWatch::InstallIfAsked(frmMain &window)
{
    if (qEnvironmentVariableIsSet("KTF_QUIT_AFTER_FIRST_TABLE"))
        new FirstTableWatch(window);
}

bool FirstTableWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The window is painted before its children, all in one pass: the end
    // comes after the pass, when the table's rows are on screen too. It is
    // immediate, as the measured point is the painted table, not the
    // teardown; everything the start stores is on disk already.
    if (event->type() == QEvent::Paint && !m_windowPainted) {
        m_windowPainted = true;
        // Told only when asked: the cold start reads one line.
        static const char painted[] = "window painted\n";
        if (qEnvironmentVariableIsSet("KTF_TELL_WINDOW_PAINTED")) {
            [[maybe_unused]] const ssize_t written = ::write(1, painted, sizeof painted - 1);
        }
    }
    if (event->type() == QEvent::Paint && m_tableShown) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, [] {
            static const char painted[] = "first table painted\n";
            [[maybe_unused]] const ssize_t written = ::write(1, painted, sizeof painted - 1);
            std::_Exit(0);
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ktf
