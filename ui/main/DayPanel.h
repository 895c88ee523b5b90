#pragma once
// The match-day panel `picDays` at the bottom of the main window: the fixture
// list of the shown day with its goal boxes, the panel's own league and
// match-day lists and its commands. Closed, only its top strip with the
// "Spieltag-Menü" label shows. It is built here in its closed state; typing
// results (ResultEntry) and sliding the panel (DayMenuSlider) are done by
// classes of their own. The fixture frame lies below the closed panel's
// strip, where nothing of it shows: it is made when the panel first grows
// taller than the strip, or when it is asked for.
#include "core/league_model.h"
#include "core/own_results.h"

#include <QDate>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace ktf {

class LinkLabel;
class WrapButton;

class DayPanel : public QWidget {
    Q_OBJECT
public:
    explicit DayPanel(QWidget *parent);
    ~DayPanel() override;

    // The fixture lines and result boxes of one match day (day index 0..37;
    // -1 for none).
    // Before the fixture frame exists, the day is drawn from `grid` when the
    // frame is made; `grid` must outlive the panel.
    // `own` are the league's own results: boxes showing one are drawn in
    // their own colour, with the official value as tool tip.
    void ShowFixtures(const MatchGrid &grid, int league, int dayIndex, const OwnResults &own = {});
    // The text colour of a goal box (0..19): own results stand apart.
    QColor GoalTextColour(int index) const;
    // The own result that match slot m (0..9) of the shown day shows, or nullptr.
    const OwnResult *ShownOwnResult(int slot) const;
    // The own results of the shown league.
    const OwnResults &OwnResultsShown() const { return m_shown.own; }
    // Back to the button face: no typed changes are waiting to be applied.
    void ClearPendingMarker();
    // The apply button's colour while typed changes wait to be applied.
    void SetPendingMarker();
    bool HasPendingMarker() const;

    // "Sa" for a Saturday: the German weekday abbreviations, Monday first.
    static QString WeekdayAbbreviation(const QDate &date);

    QComboBox *cmbLiga() const { return m_cmbLiga; }
    QComboBox *cmbDays() const { return m_cmbDays; }
    QPushButton *cmdDownloadDays() const { return m_cmdDownloadDays; }
    // The fixture frame and its controls; asking for them makes the frame.
    QTextEdit *txtDays() { return FixtureFrame().txtDays; }
    QLineEdit *txtResults(int index) { return FixtureFrame().txtResults[index]; }
    QFrame *fraDays() { return FixtureFrame().fraDays; }
    bool HasFixtureFrame() const { return m_frame != nullptr; }
    // The index (0..19) of a goal box, or -1 for anything else.
    int GoalBoxIndex(const QObject *w) const;
    WrapButton *cmdUpdateTable() const { return m_cmdUpdateTable; }
    QPushButton *cmdPrintDay() const { return m_cmdPrintDay; }
    QPushButton *cmdPrintTableDay() const { return m_cmdPrintTableDay; }
    LinkLabel *lblDayMenu() const { return m_lblDayMenu; }
    LinkLabel *Label20() const { return m_label20; }
    LinkLabel *imgOpenDay(int index) const { return m_imgOpenDay[index]; }

    // Tops of the panel in the window, in twips.
    static constexpr int kClosedTop = 8780;
    static constexpr int kOpenTop = 5695;
    static constexpr int kStripHeight = 255;
    // The strip below the closed panel's top edge (picHideDay) covers the
    // panel from here down. The panel ends there, so the covered part of its
    // body is neither laid out on screen nor painted.
    static constexpr int kCoverTop = kClosedTop + kStripHeight;

Q_SIGNALS:
    // The fixture frame has just been made: its goal boxes exist from now on.
    void FixtureFrameMade();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Fixtures {
        QFrame *fraDays = nullptr;
        QTextEdit *txtDays = nullptr;
        std::array<QLineEdit *, 2 * kMatchSlots> txtResults{};
        std::array<QLabel *, kMatchSlots> label4{};
    };
    // The day that ShowFixtures last asked for.
    struct ShownDay {
        const MatchGrid *grid = nullptr;
        int league = 0;
        int dayIndex = 0;
        OwnResults own;
    };

    Fixtures &FixtureFrame();
    void createFixtureFrame();
    void fillFixtures();
    void createCommands();

    LinkLabel *m_lblDayMenu = nullptr;
    LinkLabel *m_label20 = nullptr;
    std::array<LinkLabel *, 2> m_imgOpenDay{};
    std::unique_ptr<Fixtures> m_frame;
    ShownDay m_shown;
    QComboBox *m_cmbLiga = nullptr;
    QComboBox *m_cmbDays = nullptr;
    WrapButton *m_cmdUpdateTable = nullptr;
    QPushButton *m_cmdDownloadDays = nullptr;
    QPushButton *m_cmdPrintDay = nullptr;
    QPushButton *m_cmdPrintTableDay = nullptr;
};

} // namespace ktf
