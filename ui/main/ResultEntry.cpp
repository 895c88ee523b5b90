#include "ResultEntry.h"

#include "DayPanel.h"
#include "core/league_model.h"
#include "ui/common/WrapButton.h"
#include "ui/common/control_helpers.h"
#include "ui/common/KeepFocus.h"
#include "pictures/program_colours.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace ktf {

ResultEntry::ResultEntry(DayPanel &panel, SeasonState &season, ShowDay show, SaveLeague save,
                         Busy busy)
    : QObject(&panel), m_panel(panel), m_season(season), m_show(std::move(show)),
      m_save(std::move(save)), m_busy(std::move(busy))
{
    if (m_panel.HasFixtureFrame())
        watchGoalBoxes();
    else
        connect(&m_panel, &DayPanel::FixtureFrameMade, this, &ResultEntry::watchGoalBoxes);
    connect(m_panel.cmdUpdateTable(), &QPushButton::clicked, this, &ResultEntry::Apply);
}

void ResultEntry::watchGoalBoxes()
{
    for (int i = 0; i < 2 * kMatchSlots; ++i) {
        QLineEdit *box = m_panel.txtResults(i);
        box->installEventFilter(this);
        // Only the user's edits count as changes; the redraw's own do not.
        connect(box, &QLineEdit::textEdited, &m_panel, &DayPanel::SetPendingMarker);
    }
}

bool ResultEntry::IsGoalBox(const QObject *w) const { return m_panel.GoalBoxIndex(w) >= 0; }

std::optional<qint16> ResultEntry::Goals(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > 32767)
            return std::nullopt;
    }
    return qint16(value);
}

void ResultEntry::Apply()
{
    const int d = m_panel.cmbDays()->currentIndex();
    const qint16 league = m_season.CurrentLeague;
    // Without the fixture frame nothing can have been typed.
    if (d < 0 || d >= kMatchDays || !IsLeague(league) || (m_busy && m_busy()) ||
        !m_panel.HasFixtureFrame())
        return;
    const KeepFocus keep; // a message of the store may take it meanwhile
    DayRecords typed = DayRecordsOf(m_season.Grid, league, d);
    for (int m = 0; m < MatchesPerDay(league); ++m) {
        MatchRecord *r = &typed[m];
        const QString home = m_panel.txtResults(2 * m)->text();
        const QString away = m_panel.txtResults(2 * m + 1)->text();
        if (!home.isEmpty() && !away.isEmpty()) {
            const auto h = Goals(home), a = Goals(away);
            if (!h || !a)
                continue; // pasted text that is no number: the fixture stays as it was
            r->HomeGoals = *h;
            r->AwayGoals = *a;
            r->Played = true;
        } else {
            r->HomeGoals = -1;
            r->AwayGoals = -1;
            r->Played = false;
        }
    }
    // Stored first: the redraw shows which results are the user's own.
    m_save(league, d, typed);
    m_show(league, qint16(d + 1));
    m_panel.ClearPendingMarker();
}

bool ResultEntry::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        SetColours(box, colours::MarkRed, m_panel.GoalTextColour(m_panel.GoalBoxIndex(box)));
        box->selectAll();
        break;
    case QEvent::MouseButtonPress:
        // A click places the cursor; select once it has, so that the digit
        // typed next replaces the box's text. This also holds for the box
        // that already had the focus (the first, when the panel opens).
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        SetColours(box, colours::White, m_panel.GoalTextColour(m_panel.GoalBoxIndex(box)));
        break;
    case QEvent::KeyPress:
        return keyPress(box, static_cast<QKeyEvent *>(event));
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// True when the key is used up here. Keys without a character (arrows,
// Delete, Tab) and control combinations (copy, paste) pass unchanged.
bool ResultEntry::keyPress(QLineEdit *, QKeyEvent *key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        Apply();
        return true;
    }
    if (key->key() == Qt::Key_Backspace)
        return false;
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & Qt::ControlModifier))
        return false;
    const QChar c = text.front();
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return false;
    return c.isPrint(); // letters, signs and blanks never reach the box
}

} // namespace ktf
