#pragma once
// Helpers of the secondary-window tests: finding controls, letting closed
// windows be destroyed, and catching the links the windows hand to the desktop.
#include "ui/common/control_helpers.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

namespace ktf::test {

template <typename W> W *Child(const QWidget *window, const char *name)
{
    W *w = window->findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Runs the deletions that closing a window posted.
inline void DestroyClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// While it lives, web and mail addresses handed to the desktop are recorded
// here instead of starting a browser or mail program.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    LinkRecorder()
    {
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~LinkRecorder() override
    {
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    Q_INVOKABLE void open(const QUrl &url) { opened.append(url.toString()); }

    QList<QString> opened;
};

} // namespace ktf::test
