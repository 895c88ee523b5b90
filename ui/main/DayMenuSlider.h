#pragma once
// Slides the match-day panel open and closed. Each tick of its timer moves the
// panel by the step rule below; at either end the window's duplicated
// controls (league and match-day lists, download buttons, print buttons) switch
// over, and so does the button that answers Enter. The direction is decided
// on each tick by the open picture's visibility, which changes only at the
// ends: asking for a toggle while the panel moves merely keeps it moving.
#include <QObject>

class QTimer;
class QWidget;

namespace ktf {

class DayPanel;
struct CommandColumn;

class DayMenuSlider : public QObject {
    Q_OBJECT
public:
    // `window` and `picHideDay` take part in the hover colours only.
    DayMenuSlider(QWidget *window, DayPanel &panel, CommandColumn &column, QWidget *picHideDay);

    // Starts the timer; the next tick decides whether the panel opens or closes.
    void ToggleDayMenu();
    // One tick of the animation (the timer's slot, public for tests).
    void Tick();

    // The top a tick moves the panel to, before the snap to the end position:
    // `step` is the tick counter after it was counted up for this tick.
    static double NextTop(double top, int step, bool opening);

    // While a download runs, neither end of the slide frees a download button.
    void SetDownloadsBlocked(bool blocked) { m_downloadsBlocked = blocked; }

    bool IsOpen() const;    // at rest open or closing
    bool IsMoving() const;  // the timer runs
    int DayMenuStep() const { return m_step; }
    double TopTwips() const { return m_top; }

    // The time between ticks: the display's rate rather than 1 ms, so that
    // the slide can be seen; every tick still applies the whole step rule.
    static constexpr int kTickMs = 16;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveTo(double top);
    void switchToOpen();
    void switchToClosed();

    QWidget *m_window;
    DayPanel &m_panel;
    CommandColumn &m_column;
    QWidget *m_picHideDay;
    QTimer *m_tmrOpenDay;
    int m_step = 0;
    bool m_downloadsBlocked = false;
    double m_top;
};

} // namespace ktf
