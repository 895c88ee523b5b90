#pragma once
// "Prognose": for the league and match day of the main window, every club's
// chance of every final place (simulated), its exact best and worst place and
// what they mean for the table's zones. The work runs off the window's
// thread: a first estimate shows within a fraction of a second and refines
// as runs finish; closing the window or choosing another league or day
// cancels it.
#include "core/forecast.h"

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ktf {

class Clock;
class ForecastGrid;
class ForecastJob;

class frmForecast : public QDialog {
    Q_OBJECT
public:
    frmForecast(const SeasonState &season, const Clock &clock, int league, int day,
                QWidget *parent = nullptr, quint64 runs = 100000, quint64 seed = 0);
    ~frmForecast() override;

    // Starts afresh for another league or day (the same ones change nothing).
    void SetLeagueAndDay(int league, int day);
    int League() const { return m_league; }
    int Day() const { return m_day; }
    const ForecastCounts &Counts() const { return m_forecast.counts; }
    bool HasBounds() const { return m_forecast.haveBounds; }

Q_SIGNALS:
    void BoundsShown();
    void RunsShown(quint64 runs);

protected:
    void done(int result) override;

private:
    void start();
    void showBounds(const std::array<PlaceBounds, kTeamSlots> &bounds);
    void showCounts(const ForecastCounts &counts);
    void showStatements();

    const SeasonState &m_season;
    const Clock &m_clock;
    int m_league;
    int m_day;
    quint64 m_runs;
    quint64 m_seed;
    quint64 m_generation = 0;
    LeagueForecast m_forecast;
    std::unique_ptr<ForecastJob> m_job;

    QLabel *m_lblTitle;
    ForecastGrid *m_grid;
    QLabel *m_lblLegend;
    QLabel *m_lblStatements;
    QLabel *m_lblBounds;
    QProgressBar *m_progress;
    QPushButton *m_cmdClose;
};

// Opens the forecast window over `parent` for `league` after match day `day`
// (modeless, destroyed when closed). An open one is brought forward and
// switched to that league and day.
frmForecast *OpenForecast(QWidget *parent, const SeasonState &season, const Clock &clock,
                          int league, int day);

} // namespace ktf
