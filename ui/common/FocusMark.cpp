#include "FocusMark.h"

#include "WrapButton.h"
#include "control_helpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QChildEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>

namespace ktf {
namespace {

// What the ring lies on: the control's own face.
QColor faceOf(const QWidget *control)
{
    const auto *button = qobject_cast<const WrapButton *>(control);
    if (button && button->BackColour().isValid())
        return button->BackColour();
    const QPalette &pal = control->palette();
    if (qobject_cast<const QCheckBox *>(control) || qobject_cast<const QRadioButton *>(control))
        return pal.color(QPalette::Window);
    if (qobject_cast<const QAbstractButton *>(control))
        return pal.color(QPalette::Button);
    if (const auto *box = qobject_cast<const QComboBox *>(control))
        return box->isEditable() ? pal.color(QPalette::Base) : pal.color(QPalette::Button);
    if (qobject_cast<const QLineEdit *>(control) ||
        qobject_cast<const QAbstractItemView *>(control) || qobject_cast<const QTextEdit *>(control))
        return pal.color(control->backgroundRole() == QPalette::Window ? QPalette::Window
                                                                        : QPalette::Base);
    return pal.color(control->backgroundRole());
}

// What lies around the control: the nearest control below it that fills its
// background and covers it (a coloured band it stands on, or its parent).
QColor surroundingsOf(const QWidget *control)
{
    const QWidget *above = control;
    for (const QWidget *parent = control->parentWidget(); parent; parent = parent->parentWidget()) {
        const QPoint centre = above->geometry().center();
        const QWidget *below = nullptr;
        for (const QObject *sibling : parent->children()) { // bottom to top
            if (sibling == above)
                break;
            const auto *w = qobject_cast<const QWidget *>(sibling);
            if (w && !w->isWindow() && w->isVisible() && w->autoFillBackground() &&
                w->geometry().contains(centre))
                below = w;
        }
        if (below)
            return below->palette().color(below->backgroundRole());
        if (parent->autoFillBackground() || parent->isWindow())
            return parent->palette().color(parent->backgroundRole());
        above = parent;
    }
    return control->palette().color(QPalette::Window);
}

// The ring itself: transparent but for its edge, deaf to the mouse.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget *control) : QWidget(control)
    {
        setObjectName(QStringLiteral("focusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int width = FocusMark::RingWidth(parentWidget());
        QPen pen(FocusMark::RingColour(parentWidget()), width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // Inside the control's own frame, whose colour may be close to the ring's.
        const qreal inset = 1 + width / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
};

} // namespace

FocusMark::FocusMark(QObject *application) : QObject(application)
{
    setObjectName(QStringLiteral("focusMarkFollower"));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

void FocusMark::Install()
{
    QCoreApplication *application = QCoreApplication::instance();
    const QString name = QStringLiteral("focusMarkFollower");
    if (!application->findChild<FocusMark *>(name, Qt::FindDirectChildrenOnly))
        new FocusMark(application);
}

QColor FocusMark::RingColour(const QWidget *control)
{
    const QColor face = faceOf(control), around = surroundingsOf(control);
    const auto worst = [&](const QColor &c) {
        return std::min(ContrastRatio(c, face), ContrastRatio(c, around));
    };
    // The palette's highlight, or a darker or lighter shade of it, where one
    // reads well on both; else black or white, whichever reads better.
    const QColor highlight = control->palette().color(QPalette::Active, QPalette::Highlight);
    for (const QColor &c : {highlight, highlight.darker(160), highlight.lighter(160)})
        if (worst(c) >= 4.5)
            return c;
    const QColor black(Qt::black), white(Qt::white);
    return worst(black) >= worst(white) ? black : white;
}

int FocusMark::RingWidth(const QWidget *control)
{
    // Small boxes keep room for their text.
    return control->height() < 18 ? 1 : 2;
}

void FocusMark::follow(QWidget *focused)
{
    if (m_control)
        m_control->removeEventFilter(this);
    delete m_ring;
    m_control = focused;
    // Windows themselves get none, nor what takes no focus from the keyboard.
    if (!focused || focused->isWindow() || !(focused->focusPolicy() & Qt::TabFocus))
        return;
    m_ring = new FocusRing(focused);
    focused->installEventFilter(this);
    place();
}

void FocusMark::place()
{
    if (!m_control || !m_ring)
        return;
    m_ring->setGeometry(m_control->rect());
    m_ring->raise();
    m_ring->show();
    m_ring->update();
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    const QEvent::Type type = event->type();
    // Stays as large as the control, and above its own children.
    if (type == QEvent::Resize || type == QEvent::PaletteChange ||
        (type == QEvent::ChildAdded && static_cast<QChildEvent *>(event)->child() != m_ring))
        place();
    return false;
}

} // namespace ktf
