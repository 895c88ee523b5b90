#include "ctrStatusProgressBar.h"

#include "core/cp1252.h"
#include "pictures/fonts.h"
#include "twips.h"

#include <QLabel>
#include <QPainter>

namespace ktf {
namespace {

const QColor kFrameGrey(128, 128, 128);
const QColor kFrameWhite(255, 255, 255);
const QColor kBarColour(0, 64, 128);

} // namespace

ctrStatusProgressBar::ctrStatusProgressBar(QWidget *parent)
    : QWidget(parent), m_lblStatus(new QLabel(this)), m_picProgress(new QLabel(this))
{
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setFont(SansFont());
    m_lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_picProgress->setObjectName(QStringLiteral("picProgress"));
    m_picProgress->setAccessibleName(QStringLiteral("Fortschritt"));
    m_picProgress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTw(m_lblStatus, 60, 30, 1455, 255);
    PlaceTw(m_picProgress, 0, 15, 0, 255);
    layoutControl();
}

QString ctrStatusProgressBar::Text() const { return m_lblStatus->text(); }

void ctrStatusProgressBar::SetText(const QString &text) { m_lblStatus->setText(text); }

void ctrStatusProgressBar::SetText(const QByteArray &text) { SetText(fromCp1252(text)); }

void ctrStatusProgressBar::SetStatusWidth(float twips)
{
    m_statusWidth = twips;
    layoutControl();
}

void ctrStatusProgressBar::SetMaxProgress(qint16 value) { m_maxProgress = value; }

void ctrStatusProgressBar::SetCurProgress(qint16 value)
{
    const bool smaller = value < m_curProgress;
    m_curProgress = value;
    DrawProgress(smaller);
}

void ctrStatusProgressBar::DrawProgress(bool clearFirst)
{
    if (clearFirst)
        clearProgress();
    // A maximum of 0 (or below) has no meaningful share to draw: draw nothing
    // rather than divide by it.
    if (m_curProgress <= 0 || m_maxProgress <= 0 || m_canvas.isNull()) {
        m_picProgress->setPixmap(m_canvas);
        return;
    }
    const double fill = double(m_canvas.width()) / m_maxProgress * m_curProgress;
    {
        QPainter p(&m_canvas);
        // The far edge is rounded to whole pixels; beyond the width it is clipped.
        p.fillRect(QRect(0, 0, qRound(qMin(fill, double(m_canvas.width()))), m_canvas.height()),
                   kBarColour);
    }
    m_picProgress->setPixmap(m_canvas);
}

void ctrStatusProgressBar::clearProgress()
{
    m_canvas.fill(palette().color(QPalette::Window));
}

void ctrStatusProgressBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControl();
}

// Positions of the child controls; the frame lines are drawn in paintEvent
// from the same numbers. A size that makes a child's width negative leaves
// that child at zero width and lays out the rest.
void ctrStatusProgressBar::layoutControl()
{
    const int p = qRound(m_statusWidth);
    const int w = PxToTw(width()), h = PxToTw(height());
    m_picProgress->setGeometry(TwRect(p + 45, 15, qMax(0, w - p - 60), qMax(0, h - 30)));
    m_lblStatus->setGeometry(TwRect(60, 30, qMax(0, p), 255));

    // The picture keeps what was drawn when it grows or shrinks.
    const QSize size = m_picProgress->size();
    if (size != m_canvas.size()) {
        QPixmap grown(size.isEmpty() ? QSize(0, 0) : size);
        if (!grown.isNull()) {
            grown.fill(palette().color(QPalette::Window));
            if (!m_canvas.isNull()) {
                QPainter painter(&grown);
                painter.drawPixmap(0, 0, m_canvas);
            }
        }
        m_canvas = grown;
        m_picProgress->setPixmap(m_canvas);
    }
    update();
}

void ctrStatusProgressBar::paintEvent(QPaintEvent *)
{
    const int p = qRound(m_statusWidth);
    const int w = PxToTw(width()), h = PxToTw(height());
    struct Line { int x1, y1, x2, y2; const QColor &colour; };
    // Element 0 frames the status panel, element 1 the progress panel: grey
    // top and left edges, white bottom and right edges (a sunken look).
    const Line lines[] = {
        {0, 0, p - 15, 0, kFrameGrey},              // linTop(0)
        {0, 0, 0, h, kFrameGrey},                   // linLeft(0)
        {0, h - 15, p - 15, h - 15, kFrameWhite},   // linBottom(0)
        {p - 15, 0, p - 15, h, kFrameWhite},        // linRight(0)
        {p + 30, 0, w, 0, kFrameGrey},              // linTop(1)
        {p + 30, 0, p + 30, h, kFrameGrey},         // linLeft(1)
        {p + 30, h - 15, w, h - 15, kFrameWhite},   // linBottom(1)
        {w - 15, 0, w - 15, h, kFrameWhite},        // linRight(1)
    };
    QPainter painter(this);
    for (const Line &l : lines) {
        painter.setPen(l.colour);
        painter.drawLine(Tw(l.x1), Tw(l.y1), Tw(l.x2), Tw(l.y2));
    }
}

} // namespace ktf
