/*
 * Paints a grid with one row per club and one column per table place. Each cell is shaded by the
 * club's share for that place, with its percentage printed once runs exist. SetClubs resets
 * bounds, counts and the current row, so SetBounds and SetCounts must follow it. With bounds,
 * unreachable places are crossed out and the reachable range is framed. Arrow, Home and End keys
 * and mouse clicks move the current row through SetCurrentRow, which emits CurrentRowChanged only
 * on a real change.
 */
#include "ForecastGrid.h"

#include "pictures/fonts.h"

#include <QKeyEvent>
#include <QPainter>

namespace ktf {
namespace {

// Sizes are in pixels: a 190-wide name column, then cells 34 wide, with every row 20 high.
constexpr int kNameWidth = 190;
constexpr int kCellWidth = 34;
constexpr int kRowHeight = 20;

// A shade that mixes `over` into `base` by `share` (0..1).
QColor mix(const QColor &base, const QColor &over, double share)
{
    // Rounds to the nearest value. Share 0 gives base and 1 gives over; red 0 toward 255 at 0.25
    // gives 63.75 + 0.5, which is 64.
    auto m = [&](int a, int b) { return int(a + (b - a) * share + 0.5); };
    return QColor(m(base.red(), over.red()), m(base.green(), over.green()), m(base.blue(), over.blue()));
}

QColor readableOn(const QColor &background)
{
    // White text on dark backgrounds, black on light ones, judged by lightness.
    return background.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

ForecastGrid::ForecastGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ForecastGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setFont(SansFont(11));
    setAccessibleName(QStringLiteral("Chancen je Platz"));
}

void ForecastGrid::SetClubs(const QList<Club> &clubs, int places)
{
    m_clubs = clubs;
    m_places = places;
    m_haveBounds = false;
    m_counts = ForecastCounts();
    // The row is set directly, so no CurrentRowChanged is emitted for this reset.
    m_current = 0;
    updateGeometry();
    update();
}

void ForecastGrid::SetBounds(const std::array<PlaceBounds, kTeamSlots> &bounds)
{
    m_bounds = bounds;
    m_haveBounds = true;
    update();
}

void ForecastGrid::SetCounts(const ForecastCounts &counts)
{
    m_counts = counts;
    update();
}

void ForecastGrid::SetCurrentRow(int row)
{
    // The row is kept in range. With 5 clubs, 7 becomes 4 and -1 becomes 0; with no clubs, every
    // row becomes 0.
    row = std::clamp(row, 0, std::max(0, int(m_clubs.size()) - 1));
    if (row == m_current)
        return;
    m_current = row;
    update();
    Q_EMIT CurrentRowChanged(row);
}

QSize ForecastGrid::sizeHint() const
{
    // There is one header row plus one row per club, at least one place column, and 2 extra pixels
    // each way. Eighteen clubs and places give 190 + 612 + 2 = 804 by 19 × 20 + 2 = 382.
    return {kNameWidth + std::max(m_places, 1) * kCellWidth + 2,
            (int(m_clubs.size()) + 1) * kRowHeight + 2};
}

QRect ForecastGrid::cell(int row, int place) const
{
    // Places count from 1, and row 0 lies below the header row.
    return {kNameWidth + (place - 1) * kCellWidth, (row + 1) * kRowHeight, kCellWidth, kRowHeight};
}

void ForecastGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const QColor base = pal.color(QPalette::Base), text = pal.color(QPalette::Text);
    const QColor shade = pal.color(QPalette::Highlight);
    const QColor line = mix(base, text, 0.25);
    p.fillRect(rect(), base);
    p.setPen(text);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.drawText(QRect(4, 0, kNameWidth - 8, kRowHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Verein / Platz"));
    for (int place = 1; place <= m_places; ++place)
        p.drawText(QRect(kNameWidth + (place - 1) * kCellWidth, 0, kCellWidth, kRowHeight),
                   Qt::AlignCenter, QString::number(place));
    p.setFont(font());
    for (int row = 0; row < m_clubs.size(); ++row) {
        const Club &club = m_clubs[row];
        const QRect nameRect(0, (row + 1) * kRowHeight, kNameWidth, kRowHeight);
        if (row == m_current) {
            p.fillRect(nameRect, shade);
            p.setPen(pal.color(QPalette::HighlightedText));
        } else {
            p.setPen(text);
        }
        p.drawText(nameRect.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::number(row + 1) + QStringLiteral(". ") + club.name);
        // Bounds are indexed by the club's slot. They are read even before SetBounds, but they are
        // used only once bounds are present.
        const PlaceBounds b = m_bounds[club.slot];
        for (int place = 1; place <= m_places; ++place) {
            const QRect r = cell(row, place);
            const bool outside = m_haveBounds && (place < b.best || place > b.worst);
            const double share = m_counts.share(club.slot, place);
            // The square root lifts small shares: 0.04 gives 0.2 of the highlight and 0.25 gives
            // 0.5. Unreachable cells keep the plain base colour.
            const QColor fill = mix(base, shade, outside ? 0.0 : std::sqrt(share));
            p.fillRect(r, fill);
            if (outside) {
                // Out of reach whatever happens: crossed out.
                p.setPen(line);
                p.drawLine(r.topLeft() + QPoint(3, 3), r.bottomRight() - QPoint(3, 3));
                p.drawLine(r.bottomLeft() + QPoint(3, -3), r.topRight() + QPoint(-3, 3));
                continue;
            }
            // Before any run, cells are shaded but carry no number.
            if (m_counts.runs == 0)
                continue;
            const double percent = share * 100;
            // Zero leaves the cell empty, anything below 0.5 % shows "<1", and the rest shows the
            // whole percent: 0.126 shows "13".
            const QString number = share == 0     ? QString()
                                   : percent < 0.5 ? QStringLiteral("<1")
                                                   : QString::number(percent, 'f', 0);
            p.setPen(readableOn(fill));
            p.drawText(r, Qt::AlignCenter, number);
        }
        // The frame is drawn only for a valid range, with best at least 1 and worst not before it.
        if (m_haveBounds && b.best >= 1 && b.worst >= b.best) {
            // The exact bounds framed.
            QPen frame(text, 2);
            p.setPen(frame);
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell(row, b.best).united(cell(row, b.worst)).adjusted(1, 1, -1, -1));
        }
    }
    p.setPen(line);
    // The horizontal lines are the top, each row boundary and the bottom, which makes clubs + 2
    // lines.
    for (int row = 0; row <= m_clubs.size() + 1; ++row)
        p.drawLine(0, row * kRowHeight, kNameWidth + m_places * kCellWidth, row * kRowHeight);
    for (int place = 0; place <= m_places; ++place)
        p.drawLine(kNameWidth + place * kCellWidth, 0, kNameWidth + place * kCellWidth,
                   (int(m_clubs.size()) + 1) * kRowHeight);
    // The dashed focus frame marks the current row only while the grid has focus and has clubs.
    if (hasFocus() && !m_clubs.isEmpty()) {
        QPen focus(pal.color(QPalette::Highlight), 2, Qt::DashLine);
        p.setPen(focus);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(1, (m_current + 1) * kRowHeight + 1, kNameWidth + m_places * kCellWidth - 2,
                         kRowHeight - 2));
    }
}

void ForecastGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        SetCurrentRow(m_current - 1);
        break;
    case Qt::Key_Down:
        SetCurrentRow(m_current + 1);
        break;
    case Qt::Key_Home:
        SetCurrentRow(0);
        break;
    case Qt::Key_End:
        // With no clubs, -1 clamps to 0.
        SetCurrentRow(int(m_clubs.size()) - 1);
        break;
    default:
        // Other keys go to the base class unaccepted.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ForecastGrid::mousePressEvent(QMouseEvent *event)
{
    // Integer division maps y to a row: 45 gives 45 / 20 - 1 = 1, the second club. The header
    // gives -1, which is ignored.
    const int row = int(event->position().y()) / kRowHeight - 1;
    if (row >= 0 && row < m_clubs.size())
        SetCurrentRow(row);
    // Focus is taken on any click, including one on the header.
    setFocus(Qt::MouseFocusReason);
}

} // namespace ktf
