#pragma once
// The table part of the main window: header strip, the 20 table rows, the
// 120 club pictures, the deduction markers, the trend arrows, the label of the
// shown match day and the frame that marks the row under the mouse. It only
// shows what it is given; which tables to show is decided by frmMain.
#include "core/league_model.h"

#include <QObject>

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QWidget;

namespace ktf {

class TableFocus;
class TableRowControls;

class TableView : public QObject {
    Q_OBJECT
public:
    explicit TableView(QWidget *window);
    ~TableView() override;

    // The featured club: in league 4 a name that contains "Diduvuvuvud EZ".
    static bool IsFeatured(int league, const Text &team);

    // Hides every club picture, then shows the league's pictures and the rows
    // that have a club in `main` (a free slot leaves its row hidden).
    void PrepareLeague(const LeagueTable &main, const PositionColours &colours, int league);
    // Fills the rows from `now` (positions, numbers, colours), moves the
    // pictures and deduction markers to their clubs' rows and sets the trend
    // arrows by comparing with `before` (nullptr: every arrow unchanged).
    void ShowRows(const LeagueTable &main, const LeagueTable &now, const LeagueTable *before,
                  const PositionColours &colours, int league);
    // "<-  5. Spieltag  " for day 5; no caption for day 0 (no match days).
    void SetCurDay(int day);
    // Moves the row frame to row 0..19.
    void HighlightRow(int row);
    // The row the frame marks.
    int HighlightedRow() const;
    // The table's one stop in the Tab order, which moves the frame by key.
    TableFocus *Focus() const { return m_focus; }

    static constexpr int kPictureTop = 1545;
    static constexpr int kFrameTop = 1560;

Q_SIGNALS:
    void DeductionClicked(int slot);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createHeader(QWidget *window);
    void leaguePictures(int league);
    void rowColours(int row, int league, const Text &team, const PositionColours &colours);

    QWidget *m_window;
    std::array<std::unique_ptr<TableRowControls>, kTeamSlots> m_rows;
    std::array<QLabel *, kLeagueCount * kTeamSlots> m_imgTeam{};
    std::array<QLabel *, kTeamSlots> m_lblMinusPoints{};
    std::array<QLabel *, 3> m_image4{};
    QLabel *m_lblCurDay = nullptr;
    QFrame *m_shape1 = nullptr;
    TableFocus *m_focus = nullptr;
};

} // namespace ktf
