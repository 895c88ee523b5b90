#pragma once
// The main window's table as one stop of the Tab order. The table's rows draw
// themselves and take no focus; this transparent control lies over them,
// takes the focus for the whole table and moves the row frame (the same frame
// the mouse moves) with Up, Down, Home and End. A screen reader hears the
// framed row whenever the frame moves while the table has the focus. What
// Space and the menu key do with the framed row is decided elsewhere
// (TableContextMenu); Enter stays with the window's default button.
#include <QWidget>

#include <functional>

namespace ktf {

class TableFocus : public QWidget {
    Q_OBJECT
public:
    // `framedRow` tells the row the frame marks, `rowShown` whether a row is
    // shown, `frameRow` moves the frame.
    struct Rows {
        std::function<int()> framedRow;
        std::function<bool(int)> rowShown;
        std::function<void(int)> frameRow;
        std::function<QWidget *(int)> line; // the row's control, for the screen reader
    };
    TableFocus(QWidget *window, Rows rows);

    // Tells a screen reader of the framed row, when the table has the focus.
    void AnnounceFramedRow();
    // Covers the rows from the first to row `lastShown`.
    void CoverRows(int lastShown);

Q_SIGNALS:
    // A screen reader has been told of the framed row (its control).
    void RowAnnounced(QWidget *line);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    Rows m_rows;
};

} // namespace ktf
