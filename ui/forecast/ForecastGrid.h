#pragma once
// The forecast's grid: one row per club in table order, one column per final
// place. Each cell is shaded by the chance of that place and shows it in
// percent; places outside the club's exact bounds are crossed out and the
// bounds framed. Up and Down (Home, End) choose a club.
#include "core/forecast_bounds.h"
#include "core/forecast_simulation.h"

#include <QWidget>

namespace ktf {

class ForecastGrid : public QWidget {
    Q_OBJECT
public:
    explicit ForecastGrid(QWidget *parent = nullptr);

    struct Club {
        int slot = 0;
        QString name;
    };
    // Clubs in table order, and the number of places.
    void SetClubs(const QList<Club> &clubs, int places);
    void SetBounds(const std::array<PlaceBounds, kTeamSlots> &bounds);
    void SetCounts(const ForecastCounts &counts);
    int CurrentRow() const { return m_current; }
    void SetCurrentRow(int row);
    const QList<Club> &Clubs() const { return m_clubs; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void CurrentRowChanged(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRect cell(int row, int place) const;

    QList<Club> m_clubs;
    int m_places = 0;
    bool m_haveBounds = false;
    std::array<PlaceBounds, kTeamSlots> m_bounds{};
    ForecastCounts m_counts;
    int m_current = 0;
};

} // namespace ktf
