/*
 * Animates the day panel between its closed and open tops on a 16 ms timer. At each end it moves
 * the enabled state, the Enter default, focus and Tab stops between the panel's controls and their
 * copies in the command column. Tick() reads the direction from the visibility of the panel's open
 * picture, steps m_top by NextTop() and snaps at kOpenTop or kClosedTop, where the timer stops and
 * the step count resets. An event filter on four widgets colours the menu label while the mouse is
 * over it.
 */
#include "DayMenuSlider.h"

#include "CommandColumn.h"
#include "DayPanel.h"
#include "ui/common/LinkLabel.h"
#include "ui/common/WrapButton.h"
#include "ui/common/control_helpers.h"
#include "pictures/program_colours.h"
#include "ui/common/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace ktf {
namespace {

// Above these tops (opening) or below them (closing) the panel moves by the
// full step; beyond them the step shrinks with the growing angle.
constexpr int kSlowOpeningBelow = 9880 - 2800;
constexpr int kSlowClosingAbove = 9880 - 2400;
constexpr double kFullStep = 137;

void setTabStop(QWidget *w, bool on) { w->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); }

// Every mouse move asks for a colour; only a change touches the palette.
void setBack(QLabel *label, const QColor &back)
{
    if (label->palette().color(QPalette::Window) != back)
        SetColours(label, back, colours::Black);
}

} // namespace

DayMenuSlider::DayMenuSlider(QWidget *window, DayPanel &panel, CommandColumn &column,
                             QWidget *picHideDay)
    : QObject(window), m_window(window), m_panel(panel), m_column(column),
      m_picHideDay(picHideDay), m_tmrOpenDay(new QTimer(this)), m_top(DayPanel::kClosedTop)
{
    m_tmrOpenDay->setObjectName(QStringLiteral("tmrOpenDay"));
    m_tmrOpenDay->setTimerType(Qt::PreciseTimer);
    m_tmrOpenDay->setInterval(kTickMs);
    connect(m_tmrOpenDay, &QTimer::timeout, this, &DayMenuSlider::Tick);

    for (LinkLabel *w : {m_panel.lblDayMenu(), m_panel.Label20(), m_panel.imgOpenDay(0),
                         m_panel.imgOpenDay(1)})
        connect(w, &LinkLabel::clicked, this, &DayMenuSlider::ToggleDayMenu);
    // Mouse tracking makes these widgets receive moves with no button held, which the filter needs
    // for the hover colours.
    for (QWidget *w : {static_cast<QWidget *>(m_panel.lblDayMenu()),
                       static_cast<QWidget *>(m_panel.imgOpenDay(0)), m_window, m_picHideDay}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void DayMenuSlider::ToggleDayMenu() { m_tmrOpenDay->start(); }

bool DayMenuSlider::IsOpen() const { return !m_panel.imgOpenDay(1)->isHidden(); }

bool DayMenuSlider::IsMoving() const { return m_tmrOpenDay->isActive(); }

double DayMenuSlider::NextTop(double top, int step, bool opening)
{
    // The slowdown uses the tick count since the slide began, taken as degrees: at step 30 the
    // sine is 0.5 and the step is 137 - 97.5 = 39.5 twips; at step 1 it is about 133.6.
    const double slowed = kFullStep - 195 * std::sin(step * std::numbers::pi / 180);
    // Opening lowers the top and slows once it is at or below 7080; closing raises it and slows
    // from 7480 on.
    if (opening)
        return top - (top <= kSlowOpeningBelow ? slowed : kFullStep);
    return top + (top >= kSlowClosingAbove ? slowed : kFullStep);
}

void DayMenuSlider::moveTo(double top)
{
    m_top = top;
    const int y = Tw(top);
    // The height is measured to kCoverTop, so the panel's bottom stays in place while its top
    // slides.
    m_panel.setGeometry(m_panel.x(), y, m_panel.width(), Tw(DayPanel::kCoverTop) - y);
}

void DayMenuSlider::Tick()
{
    // imgOpenDay(1) is shown only by switchToOpen() and hidden only by switchToClosed(), so the
    // direction stays the same for a whole slide.
    const bool opening = !IsOpen();
    if (opening) {
        m_panel.imgOpenDay(0)->hide();
        m_panel.lblDayMenu()->hide();
    }
    ++m_step;
    const double top = NextTop(m_top, m_step, opening);
    // The overshooting top is not used: the panel snaps to kOpenTop before the open state is set.
    if (opening && top <= DayPanel::kOpenTop) {
        m_step = 0;
        moveTo(DayPanel::kOpenTop);
        m_tmrOpenDay->stop();
        switchToOpen();
    } else if (!opening && top >= DayPanel::kClosedTop) {
        m_step = 0;
        switchToClosed();
    } else {
        moveTo(top);
    }
}

void DayMenuSlider::switchToOpen()
{
    CommandColumn &c = m_column;
    m_panel.fraDays()->setEnabled(true);
    m_panel.cmbDays()->setEnabled(true);
    c.cmbDays->setEnabled(false);
    m_panel.cmbLiga()->setEnabled(true);
    c.cmbLiga->setEnabled(false);
    c.cmdShowCurTable->setDefault(false);
    m_panel.cmdUpdateTable()->setDefault(true);
    m_panel.cmdUpdateTable()->setEnabled(true);
    m_panel.cmdPrintDay()->setEnabled(true);
    c.cmdDownloadDays->setEnabled(false);
    // Enabled only while no download runs; SetDownloadsBlocked sets the flag.
    m_panel.cmdDownloadDays()->setEnabled(!m_downloadsBlocked);
    m_panel.cmdPrintTableDay()->setEnabled(true);
    c.cmdShowCurTable->setEnabled(false);
    c.cmdPrintTable->setEnabled(false);
    // Focus goes to the panel's first results field, because the column buttons that held it are
    // now disabled.
    m_panel.txtResults(0)->setFocus(Qt::OtherFocusReason);
    m_panel.imgOpenDay(1)->show();
    // ClickFocus takes these out of the Tab chain while the panel is open, but they still work
    // with the mouse.
    for (QPushButton *b : {c.cmdInfo, c.cmdPreferences, c.cmdUpdateProgram})
        setTabStop(b, false);
    // The strip's link that is seen is the Tab stop: "Schließen" now.
    setTabStop(m_panel.lblDayMenu(), false);
    setTabStop(m_panel.Label20(), true);
    c.cmdStatistics->setEnabled(false);
}

void DayMenuSlider::switchToClosed()
{
    CommandColumn &c = m_column;
    m_panel.cmbDays()->setEnabled(false);
    c.cmbDays->setEnabled(true);
    m_panel.cmbLiga()->setEnabled(false);
    c.cmbLiga->setEnabled(true);
    m_panel.fraDays()->setEnabled(false);
    c.cmdDownloadDays->setEnabled(!m_downloadsBlocked);
    m_panel.cmdDownloadDays()->setEnabled(false);
    c.cmdPrintTable->setEnabled(true);
    m_panel.cmdUpdateTable()->setDefault(false);
    m_panel.cmdUpdateTable()->setEnabled(false);
    c.cmdShowCurTable->setDefault(true);
    c.cmdShowCurTable->setEnabled(true);
    c.cmdShowCurTable->setFocus(Qt::OtherFocusReason);
    moveTo(DayPanel::kClosedTop);
    m_tmrOpenDay->stop();
    m_panel.lblDayMenu()->show();
    m_panel.cmdPrintDay()->setEnabled(false);
    m_panel.cmdPrintTableDay()->setEnabled(false);
    m_panel.imgOpenDay(0)->show();
    m_panel.imgOpenDay(1)->hide();
    for (QPushButton *b : {c.cmdInfo, c.cmdPreferences, c.cmdUpdateProgram})
        setTabStop(b, true);
    setTabStop(m_panel.lblDayMenu(), true);
    setTabStop(m_panel.Label20(), false);
    c.cmdStatistics->setEnabled(true);
}

// Moving the mouse over the open label or its picture lights the label up,
// moving it over the window or the cover strip puts it back to grey.
bool DayMenuSlider::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == m_panel.lblDayMenu() || watched == m_panel.imgOpenDay(0))
            setBack(m_panel.lblDayMenu(), colours::MarkRed);
        else if (watched == m_window || watched == m_picHideDay)
            setBack(m_panel.lblDayMenu(), colours::MenuGrey);
    }
    // Returning the base result lets every event reach its widget; the filter only watches.
    return QObject::eventFilter(watched, event);
}

} // namespace ktf
