/*
 * Adds own-result commands to the fixture list's and goal boxes' context menus and handles
 * Ctrl+Backspace for the panel. "Discard all" and "restore one" both go through the restore
 * callback: (-1, -1) for all, or a match's home and away slots. The menus are attached when the
 * fixture frame exists, or later through FixtureFrameMade, so this class never forces the frame
 * into being. Each menu is built fresh on every request, so its enabled state matches the day
 * shown at that moment.
 */
#include "OwnResultsControls.h"

#include "DayPanel.h"
#include "ui/common/german_question.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

#include <memory>

namespace ktf {

OwnResultsControls::OwnResultsControls(DayPanel &panel, Restore restore)
    : QObject(&panel), m_panel(panel), m_restore(std::move(restore))
{
    // Calling txtDays() now would build the frame, so without one the wiring waits for the panel's
    // signal.
    if (m_panel.HasFixtureFrame())
        watchFixtureFrame();
    else
        connect(&m_panel, &DayPanel::FixtureFrameMade, this, &OwnResultsControls::watchFixtureFrame);
}

QString OwnResultsControls::DiscardCaption() { return QStringLiteral("Eigene Ergebnisse verwerfen"); }

QString OwnResultsControls::RestoreCaption()
{
    return QStringLiteral("Amtliches Ergebnis wiederherstellen");
}

void OwnResultsControls::watchFixtureFrame()
{
    QTextEdit *list = m_panel.txtDays();
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint &pos) { popUp(MakeFixtureListMenu(), list, pos); });
    // The index is captured per box, so each menu knows its own slot (index / 2).
    for (int i = 0; i < 2 * kMatchSlots; ++i) {
        QLineEdit *box = m_panel.txtResults(i);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box, i](const QPoint &pos) { popUp(MakeGoalBoxMenu(i), box, pos); });
    }
}

void OwnResultsControls::popUp(QMenu *menu, QWidget *over, const QPoint &pos)
{
    // The menu is deleted as soon as exec returns.
    const std::unique_ptr<QMenu> owned(menu);
    menu->exec(over->mapToGlobal(pos));
}

QMenu *OwnResultsControls::MakeFixtureListMenu()
{
    QMenu *menu = m_panel.txtDays()->createStandardContextMenu();
    menu->addSeparator();
    // The shortcut shown here matches the key combination KeyPress accepts.
    QAction *discard = menu->addAction(DiscardCaption(), this, &OwnResultsControls::DiscardAll);
    discard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Backspace));
    discard->setEnabled(!m_panel.OwnResultsShown().isEmpty());
    return menu;
}

QMenu *OwnResultsControls::MakeGoalBoxMenu(int index)
{
    QMenu *menu = m_panel.txtResults(index)->createStandardContextMenu();
    menu->addSeparator();
    const int slot = index / 2;
    QAction *restore = menu->addAction(RestoreCaption(), this, [this, slot] { RestoreOne(slot); });
    restore->setEnabled(m_panel.ShownOwnResult(slot) != nullptr);
    return menu;
}

void OwnResultsControls::DiscardAll()
{
    if (m_panel.OwnResultsShown().isEmpty())
        return;
    // Only a Yes answer discards; (-1, -1) asks the callback for all own results of the league.
    if (AskGerman(QStringLiteral("Alle eigenen Ergebnisse der Liga verwerfen?"),
                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        m_restore(-1, -1);
}

void OwnResultsControls::RestoreOne(int slot)
{
    if (const OwnResult *own = m_panel.ShownOwnResult(slot))
        m_restore(own->HomeSlot, own->AwaySlot);
}

bool OwnResultsControls::KeyPress(const QKeyEvent *key)
{
    // Exactly Ctrl is required: Ctrl+Shift+Backspace is not taken.
    if (key->key() != Qt::Key_Backspace || key->modifiers() != Qt::ControlModifier)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    // Only taken while focus is inside the visible panel. Once taken, the key counts as handled
    // even if nothing was discarded or the answer was No.
    if (!focus || !m_panel.isAncestorOf(focus) || !m_panel.isVisible())
        return false;
    DiscardAll();
    return true;
}

} // namespace ktf
