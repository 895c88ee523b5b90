#pragma once
// The match-day panel `picDays` at the bottom of the main window: the fixture
// list of the shown day with its goal boxes, the panel's own league and
// match-day lists and its commands. Closed, only its top strip with the
// "Spieltag-Menü" label shows. It is built here in its closed state; typing
// results (ResultEntry) and sliding the panel (DayMenuSlider) are done by
// classes of their own.
#include "core/league_model.h"

#include <QDate>
#include <QWidget>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace ktf {

class WrapButton;

class DayPanel : public QWidget {
    Q_OBJECT
public:
    explicit DayPanel(QWidget *parent);

    // The fixture lines and result boxes of one match day (day index 0..37).
    void ShowFixtures(const MatchGrid &grid, int league, int dayIndex);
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
    QTextEdit *txtDays() const { return m_txtDays; }
    QLineEdit *txtResults(int index) const { return m_txtResults[index]; }
    QFrame *fraDays() const { return m_fraDays; }
    WrapButton *cmdUpdateTable() const { return m_cmdUpdateTable; }
    QPushButton *cmdPrintDay() const { return m_cmdPrintDay; }
    QPushButton *cmdPrintTableDay() const { return m_cmdPrintTableDay; }
    QLabel *lblDayMenu() const { return m_lblDayMenu; }
    QLabel *Label20() const { return m_label20; }
    QLabel *imgOpenDay(int index) const { return m_imgOpenDay[index]; }

    // Tops of the panel in the window, in twips.
    static constexpr int kClosedTop = 8780;
    static constexpr int kOpenTop = 5695;
    static constexpr int kStripHeight = 255;
    // The strip below the closed panel's top edge (picHideDay) covers the
    // panel from here down. The panel ends there, so the covered part of its
    // body is neither laid out on screen nor painted.
    static constexpr int kCoverTop = kClosedTop + kStripHeight;

private:
    void createFixtureFrame();
    void createCommands();

    QLabel *m_lblDayMenu = nullptr;
    QLabel *m_label20 = nullptr;
    std::array<QLabel *, 2> m_imgOpenDay{};
    QFrame *m_fraDays = nullptr;
    QTextEdit *m_txtDays = nullptr;
    std::array<QLineEdit *, 2 * kMatchSlots> m_txtResults{};
    std::array<QLabel *, kMatchSlots> m_label4{};
    QComboBox *m_cmbLiga = nullptr;
    QComboBox *m_cmbDays = nullptr;
    WrapButton *m_cmdUpdateTable = nullptr;
    QPushButton *m_cmdDownloadDays = nullptr;
    QPushButton *m_cmdPrintDay = nullptr;
    QPushButton *m_cmdPrintTableDay = nullptr;
};

} // namespace ktf
