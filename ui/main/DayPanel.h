#pragma once
// The match-day panel `picDays` at the bottom of the main window: the fixture
// list of the shown day with its goal boxes, the panel's own league and
// match-day lists and its commands. Closed, only its top strip with the
// "Spieltag-Menü" label shows. It is built here in its closed state; typing
// results and sliding the panel open belong to the window that holds it.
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

class DayPanel : public QWidget {
    Q_OBJECT
public:
    explicit DayPanel(QWidget *parent);

    // The fixture lines and result boxes of one match day (day index 0..37).
    void ShowFixtures(const MatchGrid &grid, int league, int dayIndex);
    // Back to the button face: no typed changes are waiting to be applied.
    void ClearPendingMarker();

    // "Sa" for a Saturday: the German weekday abbreviations, Monday first.
    static QString WeekdayAbbreviation(const QDate &date);

    QComboBox *cmbLiga() const { return m_cmbLiga; }
    QComboBox *cmbDays() const { return m_cmbDays; }
    QPushButton *cmdDownloadDays() const { return m_cmdDownloadDays; }
    QTextEdit *txtDays() const { return m_txtDays; }
    QLineEdit *txtResults(int index) const { return m_txtResults[index]; }

    // Tops of the panel in the window, in twips.
    static constexpr int kClosedTop = 8780;
    static constexpr int kOpenTop = 5695;
    static constexpr int kStripHeight = 255;

private:
    void createFixtureFrame();
    void createCommands();

    QFrame *m_fraDays = nullptr;
    QTextEdit *m_txtDays = nullptr;
    std::array<QLineEdit *, 2 * kMatchSlots> m_txtResults{};
    std::array<QLabel *, kMatchSlots> m_label4{};
    QComboBox *m_cmbLiga = nullptr;
    QComboBox *m_cmbDays = nullptr;
    QPushButton *m_cmdUpdateTable = nullptr;
    QPushButton *m_cmdDownloadDays = nullptr;
    QPushButton *m_cmdPrintDay = nullptr;
    QPushButton *m_cmdPrintTableDay = nullptr;
};

} // namespace ktf
