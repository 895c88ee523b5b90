#include "TableRowControls.h"

#include "TableLineAccessible.h"

#include "core/cp1252.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "ui/common/twips.h"

#include <QAccessible>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QGlyphRun>
#include <QPixmap>
#include <QRawFont>
#include <QToolTip>

namespace ktf {
namespace {

struct Column {
    const char *name;
    int left;
    int width;
    Qt::Alignment align;
};

// Cell columns in the order of TableLine::Cell, in twips from the window's edge.
constexpr Column kColumns[TableLine::CellCount] = {
    {"lblTRank", 300, 240, Qt::AlignRight},
    {"lblTeam", 1080, 2700, Qt::AlignLeft},
    {"lblTDays", 3240, 375, Qt::AlignRight},
    {"lblTWon", 3840, 240, Qt::AlignHCenter},
    {"lblTDraw", 4140, 255, Qt::AlignHCenter},
    {"lblTLost", 4440, 255, Qt::AlignHCenter},
    {"lblTGoalPlus", 4800, 360, Qt::AlignRight},
    {"Label14", 5160, 45, Qt::AlignHCenter},
    {"lblTGoalMinus", 5205, 360, Qt::AlignLeft},
    {"lblTGoalDiff", 5520, 495, Qt::AlignRight},
    {"lblTPoints", 6000, 495, Qt::AlignRight},
};

// The glyphs of the characters numbers are written with, in one font. A
// number cell is drawn from them directly instead of being laid out anew:
// twenty rows of ten numbers are most of the table's text, and laying each
// out costs more than drawing it.
class NumberGlyphs {
public:
    static const NumberGlyphs &of(const QFont &font)
    {
        static NumberGlyphs last; // the table draws on the window's thread only
        if (last.m_key != font.key())
            last = NumberGlyphs(font);
        return last;
    }

    // Draws `text` aligned in `cell` as QPainter::drawText would; false
    // (nothing drawn) when it holds a character that is not a number's.
    bool draw(QPainter &painter, const QRect &cell, Qt::Alignment align, const QString &text) const
    {
        if (!m_ok)
            return false;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        qreal width = 0;
        for (const QChar c : text) {
            const qsizetype i = kCharacters.indexOf(c);
            if (i < 0)
                return false;
            glyphs.append(m_glyphs[i]);
            positions.append(QPointF(width, 0));
            width += m_advances[i];
        }
        qreal left = cell.left();
        if (align & Qt::AlignRight)
            left += cell.width() - width;
        else if (align & Qt::AlignHCenter)
            left += (cell.width() - width) / 2;
        const qreal baseline = cell.top() + (cell.height() - (m_raw.ascent() + m_raw.descent())) / 2 +
                               m_raw.ascent();
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(left, baseline), run);
        return true;
    }

private:
    static inline const QString kCharacters = QStringLiteral("0123456789-:");

    NumberGlyphs() = default;
    explicit NumberGlyphs(const QFont &font) : m_key(font.key()), m_raw(QRawFont::fromFont(font))
    {
        if (!m_raw.isValid())
            return;
        m_glyphs = m_raw.glyphIndexesForString(kCharacters);
        if (m_glyphs.size() != kCharacters.size() || m_glyphs.contains(0))
            return;
        for (const QPointF &advance : m_raw.advancesForGlyphIndexes(m_glyphs))
            m_advances.append(advance.x());
        m_ok = true;
    }

    QString m_key;
    QRawFont m_raw;
    QList<quint32> m_glyphs;
    QList<qreal> m_advances;
    bool m_ok = false;
};

} // namespace

TableLine::TableLine(QWidget *parent) : QWidget(parent)
{
    TableLineAccessible::Register(); // a screen reader hears the row's cells
    setAutoFillBackground(true);
    setFont(SansFont());
}

void TableLine::setText(Cell c, const QString &text)
{
    if (m_texts[c] == text)
        return;
    m_texts[c] = text;
    update(cellRect(c));
    if (QAccessible::isActive()) { // a screen reader follows the row's new values
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QRect TableLine::cellRect(Cell c)
{
    // The same pixels as a control placed at the column's own twips.
    return {Tw(kColumns[c].left) - Tw(TableRowControls::kBackLeft), 0, Tw(kColumns[c].width),
            Tw(TableRowControls::kCellHeight)};
}

Qt::Alignment TableLine::alignment(Cell c) { return kColumns[c].align | Qt::AlignVCenter; }

const char *TableLine::cellName(Cell c) { return kColumns[c].name; }

TableLine::Cell TableLine::cellAt(int x)
{
    // Where cells overlap, the later one lies on top.
    for (int c = CellCount - 1; c >= 0; --c) {
        const QRect r = cellRect(Cell(c));
        if (x >= r.left() && x <= r.right())
            return Cell(c);
    }
    return CellCount;
}

bool TableLine::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    if (m_rankTip.isEmpty() || cellAt(help->pos().x()) != Rank) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), m_rankTip, this, cellRect(Rank));
    return true;
}

void TableLine::paintEvent(QPaintEvent *event)
{
    // The background is filled by the widget; a cell's text is clipped to its cell.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const NumberGlyphs &numbers = NumberGlyphs::of(font());
    for (int c = 0; c < CellCount; ++c) {
        const QRect r = cellRect(Cell(c));
        if (m_texts[c].isEmpty() || !event->rect().intersects(r))
            continue;
        if (!numbers.draw(painter, r, alignment(Cell(c)), m_texts[c]))
            painter.drawText(r, alignment(Cell(c)), m_texts[c]);
    }
}

TableRowControls::TableRowControls(QWidget *parent, int row)
    : m_line(new TableLine(parent)), m_imgDiff(new QLabel(parent))
{
    m_line->setObjectName(IndexedName("lblLineBack", row));
    PlaceTw(m_line, kBackLeft, kRowTop + kRowPitch * row, kBackWidth, kCellHeight);
    m_line->setText(TableLine::Colon, QStringLiteral(":"));

    m_imgDiff->setObjectName(IndexedName("imgDiff", row));
    PlaceTw(m_imgDiff, kTrendLeft, kTrendTop + kRowPitch * row, kTrendSize, kTrendSize);
    SetTextColour(QColor(0, 0, 0));
}

void TableRowControls::SetShown(bool shown)
{
    m_line->setVisible(shown);
    m_imgDiff->setVisible(shown);
}

// Colours are only handed to the row when they change: a redraw sets the
// same colours again and again, and a palette change costs a style update.
void TableRowControls::SetBackground(const QColor &colour)
{
    if (colour == m_background)
        return;
    m_background = colour;
    QPalette pal = m_line->palette();
    pal.setColor(QPalette::Window, colour);
    m_line->setPalette(pal);
}

void TableRowControls::SetTextColour(const QColor &colour)
{
    if (colour == m_text)
        return;
    m_text = colour;
    QPalette pal = m_line->palette();
    pal.setColor(QPalette::WindowText, colour);
    m_line->setPalette(pal);
}

void TableRowControls::SetValues(const TableRow &values)
{
    const auto number = [this](Cell c, qint16 value) { m_line->setText(c, QString::number(value)); };
    number(TableLine::Rank, values.Rank);
    m_line->setText(TableLine::Team, fromCp1252(values.Team));
    number(TableLine::Days, values.Games);
    number(TableLine::Won, values.Won);
    number(TableLine::Drawn, values.Drawn);
    number(TableLine::Lost, values.Lost);
    number(TableLine::GoalPlus, values.GoalsFor);
    number(TableLine::GoalMinus, values.GoalsAgainst);
    number(TableLine::GoalDiff, values.GoalDiff);
    number(TableLine::Points, values.Points);
}

void TableRowControls::SetTrend(const QPixmap &picture)
{
    if (picture.cacheKey() == m_trendKey)
        return;
    m_trendKey = picture.cacheKey();
    m_imgDiff->setPixmap(picture);
}

QList<QWidget *> TableRowControls::hoverControls() const { return {m_line, m_imgDiff}; }

} // namespace ktf
