/*
 * Shows the version history in a read-only text box. The built-in history is used when the service
 * reports offline, or when the fetch returns the no-connection text (with a warning in that case).
 * Otherwise the fetched text is shown if it has more than two bytes, and the box stays empty if it
 * does not.
 */
#include "frmHistory.h"

#include "built_in_history.h"
#include "dialog_parts.h"

#include "core/cp1252.h"
#include "core/server_replies.h"
#include "net/data_service.h"
#include "ui/common/centre_window.h"
#include "ui/common/twips.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

namespace ktf {

frmHistory::frmHistory(DataService &service, UiPort &ui, QWidget *owner) : QDialog(owner)
{
    SetUpWindow(this, "frmHistory", QStringLiteral("Historie"), kInnerWidth, kInnerHeight);
    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_text1->setAccessibleName(QStringLiteral("Versionsgeschichte"));
    m_text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box keeps a 120 margin on every side: it is placed at 120,120 and its size is the inner
    // size less twice that margin.
    PlaceTw(m_text1, 120, 120, kInnerWidth - 240, kInnerHeight - 240);
    CentreOver(this, owner, CentreBy::OuterSize);

    // When offline, the server is not asked at all, and the built-in history is shown without any
    // message.
    if (!service.IsOnline()) {
        m_text1->setPlainText(DisplayText(BuiltInHistory()));
        return;
    }
    const QByteArray history = service.FetchVersionHistory();
    // A failed request comes back as this exact text rather than as an empty reply. The built-in
    // history stands in for it, and the user is warned.
    if (history == NoConnectionText()) {
        m_text1->setPlainText(DisplayText(BuiltInHistory()));
        ui.ShowMessage(MessageIcon::Exclamation, ConnectionMessage());
    } else if (history.size() > 2) {
        m_text1->setPlainText(DisplayText(history));
    }
}

QString frmHistory::DisplayText(const QByteArray &text)
{
    // A history written with CR LF must not show a stray character per line.
    static const QRegularExpression lineEnd(QStringLiteral("\r*\n|\r"));
    // The text is decoded from Windows-1252 first. Then each run of CRs ending in LF, or a lone
    // CR, becomes one LF. For example, "a\r\r\nb\rc" gives the three lines a, b and c.
    return fromCp1252(text).replace(lineEnd, QStringLiteral("\n"));
}

} // namespace ktf
