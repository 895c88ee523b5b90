#pragma once
// Typing results into the match-day panel: the goal boxes take digits and
// Backspace only, light up while focused and mark the apply button when their
// text changes; applying writes the boxes of the edited day into the season
// data, redraws the day and stores the league.
#include "core/own_results.h"

#include <QObject>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QString;

namespace ktf {

class DayPanel;
struct SeasonState;

class ResultEntry : public QObject {
    Q_OBJECT
public:
    // Draws the league at a match day (1..38).
    using ShowDay = std::function<void(qint16 league, qint16 day)>;
    // Takes the day's results as typed (`typed`: the day's records with the
    // boxes' values) into the league's season data and stores it.
    using SaveLeague = std::function<void(qint16 league, int dayIndex, const DayRecords &typed)>;
    // True while a download rewrites the season data: applying waits for it.
    using Busy = std::function<bool()>;

    ResultEntry(DayPanel &panel, SeasonState &season, ShowDay show, SaveLeague save, Busy busy);

    // Hands the boxes of the day chosen in the panel's match-day list to be
    // stored with the league, then redraws that day. Nothing happens while a
    // download runs; the typed text stays in the boxes.
    void Apply();
    // True when `w` is one of the goal boxes.
    bool IsGoalBox(const QObject *w) const;

    // A box's goals: digits only (blanks around them allowed), within 16 bits.
    // Anything else is no number, and its fixture is left as it was.
    static std::optional<qint16> Goals(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Watches the goal boxes, which the panel makes when it first opens.
    void watchGoalBoxes();
    bool keyPress(QLineEdit *box, QKeyEvent *key);

    DayPanel &m_panel;
    SeasonState &m_season;
    ShowDay m_show;
    SaveLeague m_save;
    Busy m_busy;
};

} // namespace ktf
