#include "TableRowControls.h"

#include "core/cp1252.h"
#include "ui/common/control_helpers.h"
#include "ui/common/fonts.h"
#include "ui/common/twips.h"

#include <QLabel>
#include <QPixmap>

namespace ktf {
namespace {

struct Column {
    const char *name;
    int left;
    int width;
    Qt::Alignment align;
};

// Cell columns in the order of TableRowControls::Cell.
constexpr Column kColumns[TableRowControls::CellCount] = {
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


void setNumber(QLabel *label, qint16 value)
{
    const QString text = QString::number(value);
    if (label->text() != text)
        label->setText(text);
}

} // namespace

TableRowControls::TableRowControls(QWidget *parent, int row)
    : m_lineBack(new QLabel(parent)), m_imgDiff(new QLabel(parent))
{
    const int top = kRowTop + kRowPitch * row;
    m_lineBack->setObjectName(IndexedName("lblLineBack", row));
    m_lineBack->setAutoFillBackground(true);
    PlaceTw(m_lineBack, kBackLeft, top, kBackWidth, kCellHeight);

    const QFont font = SansFont();
    for (int c = 0; c < CellCount; ++c) {
        auto *label = new QLabel(parent);
        label->setObjectName(IndexedName(kColumns[c].name, row));
        label->setFont(font);
        label->setAlignment(kColumns[c].align | Qt::AlignVCenter);
        PlaceTw(label, kColumns[c].left, top, kColumns[c].width, kCellHeight);
        m_cells[c] = label;
    }
    m_cells[Colon]->setText(QStringLiteral(":"));

    m_imgDiff->setObjectName(IndexedName("imgDiff", row));
    PlaceTw(m_imgDiff, kTrendLeft, kTrendTop + kRowPitch * row, kTrendSize, kTrendSize);
    SetTextColour(QColor(0, 0, 0));
}

void TableRowControls::SetShown(bool shown)
{
    m_lineBack->setVisible(shown);
    for (QLabel *label : m_cells)
        label->setVisible(shown);
    m_imgDiff->setVisible(shown);
}

// Colours are only handed to the labels when they change: a redraw sets the
// same colours again and again, and a palette change costs a style update.
void TableRowControls::SetBackground(const QColor &colour)
{
    if (colour == m_background)
        return;
    m_background = colour;
    QPalette pal = m_lineBack->palette();
    pal.setColor(QPalette::Window, colour);
    m_lineBack->setPalette(pal);
}

void TableRowControls::SetTextColour(const QColor &colour)
{
    if (colour == m_text)
        return;
    m_text = colour;
    for (QLabel *label : m_cells) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
    }
}

void TableRowControls::SetValues(const TableRow &values)
{
    setNumber(m_cells[Rank], values.Rank);
    const QString team = fromCp1252(values.Team);
    if (m_cells[Team]->text() != team)
        m_cells[Team]->setText(team);
    setNumber(m_cells[Days], values.Games);
    setNumber(m_cells[Won], values.Won);
    setNumber(m_cells[Drawn], values.Drawn);
    setNumber(m_cells[Lost], values.Lost);
    setNumber(m_cells[GoalPlus], values.GoalsFor);
    setNumber(m_cells[GoalMinus], values.GoalsAgainst);
    setNumber(m_cells[GoalDiff], values.GoalDiff);
    setNumber(m_cells[Points], values.Points);
}

void TableRowControls::SetTrend(const QPixmap &picture)
{
    if (picture.cacheKey() == m_trendKey)
        return;
    m_trendKey = picture.cacheKey();
    m_imgDiff->setPixmap(picture);
}

QList<QWidget *> TableRowControls::hoverControls() const
{
    QList<QWidget *> controls{m_lineBack, m_imgDiff};
    for (int c = 0; c < CellCount; ++c)
        if (c != Colon)
            controls.append(m_cells[c]);
    return controls;
}

} // namespace ktf
