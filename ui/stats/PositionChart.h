#pragma once
// The statistics chart (the picture box `Picture1`): one coloured band per
// table position, one column per match day, a club's position line and the
// darker boxes of the positions it can still reach. Like a picture box it
// keeps what was drawn on it until it is cleared; every coordinate below is
// in twips of the designed chart.
#include "core/league_model.h"
#include "core/position_history.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QPainter;

namespace ktf {

class PositionChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 8775;
    static constexpr int kHeight = 3855;

    explicit PositionChart(QWidget *parent = nullptr);

    // Fills the whole chart with its white background.
    void Clear();
    // Clears the chart, then draws the bands of the league's positions with
    // their numbers, the match-day columns with theirs, and the red line
    // after match day `lastBegunDay` (at the chart's left for 0).
    void DrawChartGrid(int league, const PositionColours &colours, qint16 lastBegunDay);
    // The club's position after each match day 1..currentDay: a black line
    // through the middles of the rows, a single point for one day.
    void DrawPositionCurve(const PositionHistory &history, int league, int slot,
                           qint16 currentDay);
    // For every match day column from `currentDay` on, a box on every row the
    // club can still reach, in the darker shade of that row's colour.
    // `table` is the league's table after `currentDay`.
    void DrawPossiblePlacements(const LeagueTable &table, const PositionColours &colours,
                                int league, int slot, qint16 currentDay);

    // Column width and row height in twips, from the chart's size and the league.
    static int DayWidth(int league);
    static int RowHeight(int league);
    // Where the chart's twips fall on its picture (pixels from its left or top).
    static int ToPixels(double twips);

    // The "Lade Daten..." notice shown over the chart while data are computed.
    QLabel *LoadingNotice() const { return m_lblLoadData; }
    // What the chart shows, for tests and pictures (at the screen's pixel ratio).
    const QImage &Picture() const { return m_canvas; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fill(QPainter &p, double x1, double y1, double x2, double y2, const Text &colour);
    void line(QPainter &p, double x1, double y1, double x2, double y2);
    void print(QPainter &p, double x, double y, const QString &text);
    double textWidth(const QString &text) const;

    QImage m_canvas;
    QLabel *m_lblLoadData;
};

} // namespace ktf
