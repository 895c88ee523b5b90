/*
 * Shows the core's messages and questions as modal Qt boxes over the active window, converting
 * their CP1252 byte texts to QString. Once Silence has been called, messages are dropped and
 * questions return No without showing anything.
 */
#include "WidgetUiPort.h"

#include "core/cp1252.h"
#include "german_question.h"

#include <QApplication>
#include <QMessageBox>

namespace ktf {

QString WidgetUiPort::DefaultTitle() { return QStringLiteral("KTF"); }

void WidgetUiPort::ShowMessage(MessageIcon icon, const QByteArray &text, const QByteArray &title)
{
    if (m_silent)
        return;
    // Every icon other than Information is shown as a warning; an empty title gives
    // DefaultTitle().
    QMessageBox box(icon == MessageIcon::Information ? QMessageBox::Information
                                                     : QMessageBox::Warning,
                    title.isEmpty() ? DefaultTitle() : fromCp1252(title),
                    // The texts break lines with CR LF; the widget wants LF.
                    fromCp1252(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool WidgetUiPort::AskYesNo(const QByteArray &text)
{
    if (m_silent)
        return false;
    // Yes is the only answer that returns true.
    return AskGerman(fromCp1252(text), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void WidgetUiPort::ProcessPendingEvents() { QCoreApplication::processEvents(); }

} // namespace ktf
