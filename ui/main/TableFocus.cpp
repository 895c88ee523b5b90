#include "TableFocus.h"

#include "TableRowControls.h"
#include "ui/common/twips.h"

#include <QAccessible>
#include <QKeyEvent>

#include <algorithm>

namespace ktf {
namespace {

// Around the rows and their trend arrows, with room for the focus ring
// outside the row frame.
constexpr int kLeft = 45;
constexpr int kTop = 1515;
constexpr int kRight = 6675;
constexpr int kBelowRow = 60;

} // namespace

TableFocus::TableFocus(QWidget *window, Rows rows) : QWidget(window), m_rows(std::move(rows))
{
    setObjectName(QStringLiteral("tblFocus"));
    setAccessibleName(QStringLiteral("Tabelle"));
    setAccessibleDescription(QString::fromUtf8(
        "Pfeiltasten wählen eine Zeile, die Leertaste öffnet die Vereinsseite, die Menütaste das "
        "Tabellenmenü"));
    setFocusPolicy(Qt::StrongFocus);
    // The mouse reaches the rows below; a click on a row focuses this (the
    // rows' focus proxy).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    CoverRows(kTeamSlots - 1);
}

void TableFocus::CoverRows(int lastShown)
{
    const int bottom = TableRowControls::kRowTop + TableRowControls::kRowPitch * std::max(0, lastShown) +
                       TableRowControls::kCellHeight + kBelowRow;
    PlaceTw(this, kLeft, kTop, kRight - kLeft, bottom - kTop);
}

void TableFocus::keyPressEvent(QKeyEvent *event)
{
    const int framed = m_rows.framedRow();
    int last = kTeamSlots - 1;
    while (last > 0 && !m_rows.rowShown(last))
        --last;
    int row = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(0, framed - 1);
        break;
    case Qt::Key_Down:
        row = std::min(last, framed + 1);
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = last;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (row != framed)
        m_rows.frameRow(row); // which tells the screen reader
    else
        AnnounceFramedRow(); // at the end of the table: the same row again
}

void TableFocus::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    AnnounceFramedRow();
}

void TableFocus::AnnounceFramedRow()
{
    if (!hasFocus())
        return;
    if (QWidget *line = m_rows.line(m_rows.framedRow())) {
        QAccessibleEvent focus(line, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        Q_EMIT RowAnnounced(line);
    }
}

} // namespace ktf
