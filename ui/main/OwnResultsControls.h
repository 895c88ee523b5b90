#pragma once
// The commands that take the user's own results back in the match-day
// panel: "Eigene Ergebnisse verwerfen" in the fixture list's context menu
// and on Ctrl+Backspace (after a question), and "Amtliches Ergebnis
// wiederherstellen" in a goal box's context menu for its one fixture.
#include <QObject>

#include <functional>

class QKeyEvent;
class QMenu;
class QPoint;
class QWidget;

namespace ktf {

class DayPanel;

class OwnResultsControls : public QObject {
    Q_OBJECT
public:
    // Puts the official value back for the fixture (home slot, away slot) of
    // the shown league, or for all of its own results when both are -1, and
    // shows the day again.
    using Restore = std::function<void(int homeSlot, int awaySlot)>;

    OwnResultsControls(DayPanel &panel, Restore restore);

    // Asks "Alle eigenen Ergebnisse der Liga verwerfen?" and restores on Yes;
    // nothing happens while the shown league has no own results.
    void DiscardAll();
    // The official value back for match slot m of the shown day, when it shows an own result.
    void RestoreOne(int slot);
    // Ctrl+Backspace with the focus in the panel: true when the key was used up.
    bool KeyPress(const QKeyEvent *key);

    // The context menus, made afresh; the caller owns them.
    QMenu *MakeFixtureListMenu();
    QMenu *MakeGoalBoxMenu(int index);

    static QString DiscardCaption();
    static QString RestoreCaption();

private:
    void watchFixtureFrame();
    void popUp(QMenu *menu, QWidget *over, const QPoint &pos);

    DayPanel &m_panel;
    Restore m_restore;
};

} // namespace ktf
