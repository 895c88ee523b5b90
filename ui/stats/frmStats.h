#pragma once
// The statistics window: the chart of one club's table positions over the
// season and the positions it can still reach, with the league and the club
// chosen from two lists. The last chosen club of each league is remembered in
// the settings store under the keys the HTML export uses, so both windows
// share it. Each opening computes the position history afresh, deferred until
// the window is on screen.
#include "core/league_model.h"
#include "core/position_history.h"

#include <QDialog>

class QComboBox;
class QTimer;

namespace ktf {

class Clock;
class PositionChart;
class SettingsStore;

class frmStats : public QDialog {
    Q_OBJECT
public:
    frmStats(const SeasonState &season, SettingsStore &settings, const Clock &clock,
             QWidget *parent = nullptr);
    ~frmStats() override;

    // The designed client area, in twips.
    static constexpr int kClientWidth = 9015;
    static constexpr int kClientHeight = 4500;

Q_SIGNALS:
    // The history is computed, the lists are usable and the chart is drawn.
    void DataLoaded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void timer1Timer();
    void cmbLigaClick(int index);
    void cmbTeamClick(int index);
    void fillTeams(int league, bool withEmptyNames);

    const SeasonState &m_season;
    SettingsStore &m_settings;
    const Clock &m_clock;
    PositionHistory m_history;

    PositionChart *m_picture1;
    QComboBox *m_cmbLiga;
    QComboBox *m_cmbTeam;
    QTimer *m_timer1;
};

} // namespace ktf
