#pragma once
// The controls of one row of the main window's table: the row itself
// (`lblLineBack`), which draws its background and its eleven cells, and the
// trend arrow. Both are children of the window itself (not of a row widget)
// so that the club pictures, which move between rows, can lie above them.
#include "core/league_model.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <array>

class QLabel;
class QPixmap;

namespace ktf {

// One table row as one control: the background and the cells `lblTRank`,
// `lblTeam`, `lblTDays`, `lblTWon`, `lblTDraw`, `lblTLost`, `lblTGoalPlus`,
// `Label14` (":"), `lblTGoalMinus`, `lblTGoalDiff` and `lblTPoints`, drawn in
// one go. Twenty rows of eleven labels each were most of the window's
// controls, and each cost as much to build and draw as a whole row does.
class TableLine : public QWidget {
    Q_OBJECT
public:
    enum Cell {
        Rank, Team, Days, Won, Drawn, Lost, GoalPlus, Colon, GoalMinus, GoalDiff, Points,
        CellCount
    };

    explicit TableLine(QWidget *parent);

    QString text(Cell c) const { return m_texts[c]; }
    void setText(Cell c, const QString &text);
    // The tool tip of the position cell ("Platz 16: Relegation"); none when empty.
    void setRankTip(const QString &tip) { m_rankTip = tip; }
    QString rankTip() const { return m_rankTip; }
    // The row the frame marks: selected for a screen reader, and focused
    // while the table has the focus.
    void setFramed(bool framed) { m_framed = framed; }
    bool framed() const { return m_framed; }
    // Where a cell stands in the row, in pixels, and how its text is aligned.
    static QRect cellRect(Cell c);
    static Qt::Alignment alignment(Cell c);
    // The cell's name as the window's layout knows it ("lblTPoints").
    static const char *cellName(Cell c);
    // The cell at x, or CellCount between cells.
    static Cell cellAt(int x);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<QString, CellCount> m_texts;
    QString m_rankTip;
    bool m_framed = false;
};

class TableRowControls {
public:
    using Cell = TableLine::Cell;

    TableRowControls(QWidget *parent, int row);

    // Background, cells and trend arrow together.
    void SetShown(bool shown);
    void SetBackground(const QColor &colour);
    void SetTextColour(const QColor &colour);
    // The numbers and the name of one table row.
    void SetValues(const TableRow &values);
    void SetTrend(const QPixmap &picture);

    TableLine *line() const { return m_line; }
    QLabel *trend() const { return m_imgDiff; }
    // The controls whose mouse movement marks the row.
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
    TableLine *m_line;
    QLabel *m_imgDiff;
    QColor m_background;
    QColor m_text;
    qint64 m_trendKey = 0;
};

} // namespace ktf
