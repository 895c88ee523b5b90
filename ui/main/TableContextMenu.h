#pragma once
// The context menu of the main window's table, opened by a right click on a
// table row or by the keyboard's menu key or Shift+F10 (for the row the frame
// marks), and the double click on a row, which Space on the focused table
// does as well. Its entries are added from outside, one call
// each, so that the window itself knows nothing of what they open. Every
// entry is handed the team slot of the row it was opened on (-1 for none).
#include <QObject>

#include <functional>

class QKeyEvent;
class QMenu;
class QPoint;
class QWidget;

namespace ktf {

struct SeasonState;

class TableContextMenu : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(int slot)>;

    // `window` is the main window; `season` tells the shown league's clubs.
    TableContextMenu(QWidget &window, const SeasonState &season);

    void AddEntry(const QString &text, Action action);
    void AddSeparator();
    // What a double click on a club's row does.
    void SetRowDoubleClick(Action action) { m_doubleClick = std::move(action); }

    // The slot of the club in table row 0..19 as the window shows it, or -1.
    int SlotOfRow(int row) const;
    // The row the frame marks.
    int MarkedRow() const;
    QMenu &Menu() const { return *m_menu; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void popup(int row, const QPoint &globalPos);
    // The menu of the framed row, below the row's left end.
    void popupByKey();
    // Space, the menu key or Shift+F10 on the focused table.
    bool tableKey(const QKeyEvent &key);

    QWidget &m_window;
    const SeasonState &m_season;
    QMenu *m_menu;
    Action m_doubleClick;
    int m_slot = -1; // of the row the menu was opened on
};

} // namespace ktf
