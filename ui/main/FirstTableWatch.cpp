#include "FirstTableWatch.h"

#include "frmMain.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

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
    // The window is painted before its children, all in one pass: the quit
    // runs after the pass, when the table's rows are on screen too.
    if (event->type() == QEvent::Paint && m_tableShown) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ktf
