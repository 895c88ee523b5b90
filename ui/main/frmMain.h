#pragma once
// The main window. It owns the program's life: closing it ends the program.
// It shows one league at a time: the ranked table after the chosen match day
// with colours, club pictures, trend arrows and deduction markers, and that
// day's fixtures in the match-day panel. The season data, the settings store
// and the clock are the application's and are handed in.
#include "core/league_model.h"
#include "core/own_results.h"

#include <QWidget>

#include <array>
#include <memory>

class QCloseEvent;
class QComboBox;
class QKeyEvent;
class QLabel;
class QWidget;

namespace ktf {

class Clock;
class DayMenuSlider;
class DayPanel;
class OwnResultsControls;
class ResultEntry;
class SeasonStore;
class SettingsStore;
class TableView;
class ctrStatusProgressBar;
struct CommandColumn;

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain(SeasonState &season, SettingsStore &settings, const Clock &clock,
            QWidget *parent = nullptr);
    ~frmMain() override;

    // Fills the league lists when needed, makes `league` the shown league and
    // shows it at its current match day (after the season data is loaded).
    void ShowLeague(qint16 league);

    // The season store that downloads and stores leagues (set once by the
    // program; without it nothing is downloaded or stored). It tells the user
    // itself when a league cannot be saved.
    void SetSeasonStore(SeasonStore *store) { m_store = store; }
    // Downloads the league (the stored copy is the fallback) and, when it now
    // holds usable data and `reshow` is set, shows it at its current match day.
    bool DownloadLeague(qint16 league, bool reshow, qint32 version);
    // Writes the typed results of the panel's day into the season data.
    void ApplyResults();
    // Starts sliding the match-day panel open or closed.
    void ToggleDayMenu();
    // Opens the forecast of the shown league and day (or brings it forward);
    // it follows the table while open.
    void ShowForecast();
    const DayMenuSlider &Slider() const { return *m_slider; }

    // The start-up's steps on the window.
    void ClearLeagueLists();
    void AppendLeague(qint16 league);   // to both league lists, with its index as item data
    void SelectLeagueItem(qint16 league); // in both lists; their events find it unchanged
    void SetNewsLine(const QByteArray &text);
    void ShowWaitNotice();
    // While the start-up runs, the download buttons and applying are blocked
    // as during a download, and closing the window ends the program.
    void SetStarting(bool starting);
    // True when the window was closed while the start-up ran.
    bool ClosedDuringStart() const { return m_closedDuringStart; }

    // Shows the league afresh at its current match day; always true.
    bool UpdateData(qint16 &league);
    // Shows the league at `day`; -1 asks for the current match day, and the
    // day chosen is written back.
    void ShowTable(qint16 league, qint16 &day);
    // Rebuilds both match-day lists from the league's fixtures.
    void FillMatchDayLists(qint16 league);
    // Makes `league` the shown league when it is not already; `result` is
    // UpdateData's result, false when nothing changed.
    void SelectLeague(qint16 league, bool &result);
    // Moves the frame that marks a table row to row 0..19.
    void HighlightRow(int row);

    // The status text and progress bar, handed to whoever loads season data.
    ctrStatusProgressBar &StatusBar() const { return *m_ctrStatusProgress; }

    // The designed size of the window, in twips, frame and caption included,
    // and the inner area that leaves for the controls.
    static constexpr int kWindowWidth = 8850;
    static constexpr int kWindowHeight = 9880;
    static constexpr int kInnerWidth = kWindowWidth - 2 * 60;
    static constexpr int kInnerHeight = kWindowHeight - 2 * 60 - 330;

Q_SIGNALS:
    // A table has been drawn (once per completed ShowTable).
    void TableShown(int league, int day);
    // One of the print buttons: the league after `day`, its table and/or
    // its fixtures. The day is the one chosen in the panel's list.
    void PrintRequested(qint16 day, qint16 league, bool table, bool matchDay);
    // The window was closed while the start-up ran: its requests are to end.
    void StartAbandoned();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Typed results that wait to be applied: "Änderungen übernehmen?"
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdDownloadDaysClick(int index);
    // Blocks or frees both download buttons and applying; freed, the button
    // of the panel's state is usable.
    void blockDownloads(bool blocked);
    // The league without match days: its clubs with every figure 0, no
    // fixtures, no day, and the status text says so.
    void showEmptyLeague(qint16 league);
    bool keyPreview(QKeyEvent *key);
    void createBackground();
    void createBottom();
    void connectEvents();
    void cmbLigaClick(int list);
    void cmbDaysClick(int list);
    void lblMinusPointsClick(int slot);
    LeagueTable tableAt(int league, qint16 day) const;
    // "Fertig", or how many own results the league's table holds.
    void showDone(qint16 league, const OwnResults &records);
    void restoreOfficial(int homeSlot, int awaySlot);
    // The applied day's results as typed go into the league as stored now.
    void saveTyped(qint16 league, int dayIndex, const DayRecords &typed);
    // Reads the league again when another program stored it since this
    // window read or wrote it; its match days are then listed afresh.
    bool reloadIfStoredElsewhere(qint16 league);

    SeasonState &m_season;
    SettingsStore &m_settings;
    const Clock &m_clock;
    SeasonStore *m_store = nullptr;
    bool m_downloading = false;
    bool m_starting = false;
    bool m_closedDuringStart = false;

    TableView *m_table = nullptr;
    std::unique_ptr<CommandColumn> m_column;
    DayPanel *m_picDays = nullptr;
    QWidget *m_picHideDay = nullptr;
    ctrStatusProgressBar *m_ctrStatusProgress = nullptr;
    QLabel *m_lblNewsLine = nullptr;
    QLabel *m_imgTeamLogo = nullptr;
    DayMenuSlider *m_slider = nullptr;
    ResultEntry *m_results = nullptr;
    OwnResultsControls *m_own = nullptr;
    std::array<QComboBox *, 2> m_cmbLiga{};
    std::array<QComboBox *, 2> m_cmbDays{};
};

} // namespace ktf
