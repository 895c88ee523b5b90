/*
 * Opens the table's one menu and runs the double-click action for a row, by filtering the events
 * of the main window, of each table row found when it is built, and of the focus control. Each
 * opening first stores the team slot of its row in m_slot. An entry's action runs later, when the
 * entry is chosen, and still gets the slot of the row the menu was opened on. A row is found by
 * its "ktfRow" property and turned into a slot through its team name in the shown league. The
 * keyboard uses the row the table view marks.
 */
#include "TableContextMenu.h"

#include "TableFocus.h"
#include "TableRowControls.h"
#include "TableView.h"
#include "core/cp1252.h"
#include "ui/common/twips.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace ktf {
namespace {

// The shown table row at a point of the window, or -1. The club pictures and
// trend arrows lie over the rows: the row's whole width counts.
int rowAt(const QWidget &window, const QPoint &pos)
{
    // The first shown row whose band holds the point answers; hidden rows are skipped.
    for (const TableLine *line : window.findChildren<TableLine *>()) {
        const QRect band(0, line->y(), window.width(), line->height());
        // The band starts at the window's left edge, but a point right of the row's own right edge
        // lies in no row.
        if (line->isVisible() && band.contains(pos) && pos.x() < line->geometry().right())
            return line->property("ktfRow").toInt();
    }
    return -1;
}

} // namespace

TableContextMenu::TableContextMenu(QWidget &window, const SeasonState &season)
    : QObject(&window), m_window(window), m_season(season), m_menu(new QMenu(&window))
{
    m_menu->setObjectName(QStringLiteral("mnuTable"));
    m_menu->setAccessibleName(QStringLiteral("Tabellenmenü"));
    // Only the rows and the focus control that exist now are watched, so they must be made before
    // this object.
    window.installEventFilter(this);
    for (TableLine *line : window.findChildren<TableLine *>())
        line->installEventFilter(this);
    if (auto *table = window.findChild<TableFocus *>())
        table->installEventFilter(this);
}

void TableContextMenu::AddEntry(const QString &text, Action action)
{
    QAction *entry = m_menu->addAction(text);
    // m_slot is read when the entry is triggered, not when it is added, so the action sees the row
    // of the latest popup.
    connect(entry, &QAction::triggered, this, [this, action] { action(m_slot); });
}

void TableContextMenu::AddSeparator() { m_menu->addSeparator(); }

int TableContextMenu::SlotOfRow(int row) const
{
    const QList<TableLine *> lines = m_window.findChildren<TableLine *>();
    for (const TableLine *line : lines) {
        if (line->property("ktfRow").toInt() != row || !line->isVisible())
            continue;
        // The first shown row with that number decides; its team name is looked up in the shown
        // league.
        return TeamSlotOf(m_season.CurrentLeague, toCp1252(line->text(TableLine::Team)));
    }
    return -1;
}

int TableContextMenu::MarkedRow() const
{
    const auto *view = m_window.findChild<TableView *>(QString(), Qt::FindDirectChildrenOnly);
    // Without a direct child TableView, row 0 is taken.
    return view ? view->HighlightedRow() : 0;
}

void TableContextMenu::popup(int row, const QPoint &globalPos)
{
    m_slot = SlotOfRow(row);
    m_menu->popup(globalPos);
}

void TableContextMenu::popupByKey()
{
    const int row = MarkedRow();
    // Left at 300 twips, the rank column's left edge; top at the bottom of the row, kRowTop + row
    // * kRowPitch + kCellHeight. For row 0 that is kRowTop + kCellHeight.
    const QRect at = TwRect(300, TableRowControls::kRowTop + row * TableRowControls::kRowPitch +
                                           TableRowControls::kCellHeight,
                            0, 0);
    popup(row, m_window.mapToGlobal(at.topLeft()));
}

bool TableContextMenu::tableKey(const QKeyEvent &key)
{
    // The keypad flag is dropped so that keypad keys count like those of the main block.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if ((key.key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
        (key.key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        // Some platforms have already made the menu key a context-menu event.
        if (!m_menu->isVisible())
            popupByKey();
        return true;
    }
    if (key.key() == Qt::Key_Space && mods == Qt::NoModifier) {
        const int slot = SlotOfRow(MarkedRow());
        // Space is used up even when the row has no club or no action is set.
        if (slot >= 0 && m_doubleClick)
            m_doubleClick(slot);
        return true;
    }
    return false;
}

bool TableContextMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        if (auto *line = qobject_cast<TableLine *>(watched)) {
            popup(line->property("ktfRow").toInt(), menuEvent->globalPos());
            return true;
        }
        if (watched == &m_window) {
            // The menu key opens the menu for the marked row wherever the
            // focus is; a right click only on the table.
            const bool keyboard = menuEvent->reason() == QContextMenuEvent::Keyboard;
            if (keyboard) {
                popupByKey();
                return true;
            }
            const int row = rowAt(m_window, menuEvent->pos());
            // A right click outside every row is left to the window's own handling.
            if (row < 0)
                return false;
            popup(row, menuEvent->globalPos());
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && qobject_cast<TableFocus *>(watched)) {
        return tableKey(*static_cast<QKeyEvent *>(event));
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        auto *line = qobject_cast<TableLine *>(watched);
        // Only a left double click with an action set is used up; any other goes on unhandled.
        if (line && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_doubleClick) {
            const int slot = SlotOfRow(line->property("ktfRow").toInt());
            if (slot >= 0)
                m_doubleClick(slot);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ktf
