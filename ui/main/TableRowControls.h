#pragma once
// The controls of one row of the main window's table: the row background,
// the eleven cell labels and the trend arrow. They are children of the window
// itself (not of a row widget) so that the club pictures, which move between
// rows, can lie above them.
#include "core/league_model.h"

#include <QColor>
#include <QList>

#include <array>

class QLabel;
class QPixmap;
class QWidget;

namespace ktf {

class TableRowControls {
public:
    enum Cell {
        Rank, Team, Days, Won, Drawn, Lost, GoalPlus, Colon, GoalMinus, GoalDiff, Points,
        CellCount
    };

    TableRowControls(QWidget *parent, int row);

    // Background, cells and trend arrow together.
    void SetShown(bool shown);
    void SetBackground(const QColor &colour);
    void SetTextColour(const QColor &colour);
    // The numbers and the name of one table row.
    void SetValues(const TableRow &values);
    void SetTrend(const QPixmap &picture);

    QLabel *lineBack() const { return m_lineBack; }
    QLabel *cell(Cell c) const { return m_cells[c]; }
    QLabel *trend() const { return m_imgDiff; }
    // The controls whose mouse movement marks the row (all but the ":").
    QList<QWidget *> hoverControls() const;

    // Geometry of the columns, in twips: headers use the same left edges.
    static constexpr int kRowTop = 1575;
    static constexpr int kRowPitch = 360;
    static constexpr int kCellHeight = 255;
    static constexpr int kTrendTop = 1620;
    static constexpr int kTrendLeft = 120;
    static constexpr int kTrendSize = 150;
    static constexpr int kBackLeft = 300;
    static constexpr int kBackWidth = 6315;

private:
    QLabel *m_lineBack;
    std::array<QLabel *, CellCount> m_cells{};
    QLabel *m_imgDiff;
    QColor m_background;
    QColor m_text;
    qint64 m_trendKey = 0;
};

} // namespace ktf
