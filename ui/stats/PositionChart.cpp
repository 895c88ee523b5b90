#include "PositionChart.h"

#include "core/team_statistics.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "ui/common/twips.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace ktf {
namespace {

const QColor kGridGrey(200, 200, 200);
const QColor kRed(255, 0, 0);
// The chart's paper and ink. Its bands are fixed light colours, so its text
// stays dark and its background light whatever colours the desktop uses:
// light text of a dark scheme would not stand out from the bands.
const QColor kPaper(255, 255, 255);
const QColor kInk(0, 0, 0);

// Whole twips divided and rounded to the nearest integer, halves to even.
int roundedQuotient(int numerator, int denominator)
{
    if (denominator <= 0)
        return 0;
    const int q = numerator / denominator, r = numerator % denominator;
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0))
        return q + 1;
    return q;
}

// Numbers are printed with a blank before the digits (the place of a sign) and one after.
QString printForm(int number) { return QLatin1Char(' ') + QString::number(number) + QLatin1Char(' '); }

} // namespace

PositionChart::PositionChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setFont(SansFont(9, true)); // Arial bold, 7 point
    setFixedSize(Tw(kWidth), Tw(kHeight));
    // Drawn at the screen's pixel density, in logical pixels.
    const qreal ratio = devicePixelRatioF();
    m_canvas = QImage(size() * ratio, QImage::Format_RGB32);
    m_canvas.setDevicePixelRatio(ratio);
    Clear();

    m_lblLoadData = new QLabel(QStringLiteral("Lade Daten..."), this);
    m_lblLoadData->setObjectName(QStringLiteral("lblLoadData"));
    m_lblLoadData->setFont(SansFont(15, true)); // Arial bold, 11.25 point
    m_lblLoadData->setAlignment(Qt::AlignCenter);
    SetColours(m_lblLoadData, QColor(), kInk);
    PlaceTw(m_lblLoadData, 0, 1680, kWidth, 255);
}

int PositionChart::DayWidth(int league) { return roundedQuotient(kWidth - 345, MatchDayCount(league)); }

int PositionChart::RowHeight(int league) { return roundedQuotient(kHeight - 240, TeamCount(league)); }

int PositionChart::ToPixels(double twips) { return Tw(twips); }

void PositionChart::Clear()
{
    m_canvas.fill(kPaper);
    update();
}

void PositionChart::DrawChartGrid(int league, const PositionColours &colours, qint16 lastBegunDay)
{
    Clear();
    if (!IsLeague(league))
        return;
    const int dw = DayWidth(league), rh = RowHeight(league);
    const int teams = TeamCount(league);
    QPainter p(&m_canvas);
    p.setFont(font());
    for (int row = 0; row <= teams; ++row) {
        if (row < teams)
            fill(p, 0, row * rh, kWidth, (row + 1) * rh, colours.colour(row + 1, league));
        p.setPen(QPen(kGridGrey, 0));
        line(p, 0, row * rh, kWidth, row * rh);
        if (row < teams)
            print(p, row < 9 ? 120 : 30, row * rh + 15, printForm(row + 1));
    }
    const double w10 = textWidth(QStringLiteral("10"));
    for (int d = 0; d < MatchDayCount(league); ++d) {
        p.setPen(QPen(kGridGrey, 0));
        const double x = d * dw + 390 - w10 / 2;
        line(p, x, 0, x, kHeight);
        const double w = textWidth(QString::number(d + 1));
        print(p, d * dw + 390 - w / 2, kHeight - 210, printForm(d + 1));
    }
    p.setPen(QPen(kRed, 0));
    const double red = lastBegunDay * dw + 315;
    line(p, red, 0, red, kHeight);
    update();
}

void PositionChart::DrawPositionCurve(const PositionHistory &history, int league, int slot,
                                      qint16 currentDay)
{
    if (!IsLeague(league))
        return;
    const int dw = DayWidth(league), rh = RowHeight(league);
    QPainter p(&m_canvas);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPoint previous;
    const int days = std::min<int>(currentDay, MatchDayCount(league));
    for (int d = 0; d < days; ++d) {
        const int r = history.at(d + 1, slot, league);
        const QPoint here(ToPixels(d * dw + 420), ToPixels(r * rh - rh / 2.0));
        if (d == 0)
            p.drawPoint(here);
        else
            p.drawLine(previous, here);
        previous = here;
    }
    update();
}

void PositionChart::DrawPossiblePlacements(const LeagueTable &table, const PositionColours &colours,
                                           int league, int slot, qint16 currentDay)
{
    if (!IsLeague(league))
        return;
    const int dw = DayWidth(league), rh = RowHeight(league);
    QPainter p(&m_canvas);
    for (int d = currentDay; d < MatchDayCount(league); ++d) {
        const PlacementRange range = PossiblePlacementRange(table, league, slot, currentDay, d);
        for (int q = range.best; q <= range.worst; ++q)
            fill(p, d * dw + 345, q * rh + 30, d * dw + dw + 300, q * rh + rh - 15,
                 DarkenColourString(colours.colour(q + 1, league)));
    }
    update();
}

// A filled box between two corners, both inside it. An unreadable colour
// leaves the box out, and the rest of the chart is drawn.
void PositionChart::fill(QPainter &p, double x1, double y1, double x2, double y2, const Text &colour)
{
    std::uint32_t rgb = 0;
    if (!ReadColourLiteral(colour, rgb))
        return;
    p.fillRect(QRect(QPoint(ToPixels(x1), ToPixels(y1)), QPoint(ToPixels(x2), ToPixels(y2))),
               QColor::fromRgb(rgb));
}

void PositionChart::line(QPainter &p, double x1, double y1, double x2, double y2)
{
    p.drawLine(ToPixels(x1), ToPixels(y1), ToPixels(x2), ToPixels(y2));
}

// Text with its top left corner at (x, y), over what is drawn below it.
void PositionChart::print(QPainter &p, double x, double y, const QString &text)
{
    p.setPen(kInk);
    p.drawText(QPoint(ToPixels(x), ToPixels(y) + p.fontMetrics().ascent()), text);
}

double PositionChart::textWidth(const QString &text) const
{
    return PxToTw(fontMetrics().horizontalAdvance(text));
}

void PositionChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_canvas);
}

} // namespace ktf
