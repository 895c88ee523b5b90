#include "frmForecast.h"

#include "ForecastGrid.h"
#include "ForecastJob.h"
#include "core/cp1252.h"
#include "ui/common/centre_window.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "ui/common/title_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace ktf {

frmForecast::frmForecast(const SeasonState &season, const Clock &clock, int league, int day,
                         QWidget *parent, quint64 runs, quint64 seed)
    : QDialog(parent), m_season(season), m_clock(clock), m_league(league), m_day(day),
      m_runs(std::min(runs, kForecastMaxRuns)),
      m_seed(seed ? seed : QRandomGenerator::global()->generate64())
{
    setObjectName(QStringLiteral("frmForecast"));
    setWindowTitle(WindowCaption(QStringLiteral("Prognose")));
    setFont(SansFont());

    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setFont(SansFont(13, true));
    m_grid = new ForecastGrid(this);
    m_lblStatements = new QLabel(this);
    m_lblStatements->setObjectName(QStringLiteral("lblStatements"));
    m_lblStatements->setWordWrap(true);
    m_lblStatements->setMinimumHeight(44);
    m_lblStatements->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblBounds = new QLabel(this);
    m_lblBounds->setObjectName(QStringLiteral("lblBounds"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgRuns"));
    m_progress->setAccessibleName(QStringLiteral("Fortschritt der Simulation"));
    m_progress->setRange(0, 10000);
    m_cmdClose = new QPushButton(QStringLiteral("Schließen"), this);
    m_cmdClose->setObjectName(QStringLiteral("cmdClose"));
    m_cmdClose->setDefault(true);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_grid, &ForecastGrid::CurrentRowChanged, this, [this] { showStatements(); });

    auto *legend = new QLabel(Utf8(u8"Felder: Chance des Platzes in Prozent (Simulation). "
                                   u8"Umrahmt: die noch möglichen Plätze (exakt); durchgestrichen: "
                                   u8"nicht mehr erreichbar. Pfeiltasten wählen einen Verein."),
                              this);
    legend->setObjectName(QStringLiteral("lblLegend"));
    legend->setWordWrap(true);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_grid);
    layout->addWidget(legend);
    layout->addWidget(m_lblStatements);
    layout->addWidget(m_lblBounds);
    layout->addLayout(bottom);
    setTabOrder(m_grid, m_cmdClose);

    start();
    CentreOver(this, parent, CentreBy::OuterSize);
}

frmForecast::~frmForecast() = default;

void frmForecast::done(int result)
{
    m_job.reset(); // cancels and waits for the workers
    QDialog::done(result);
}

void frmForecast::SetLeagueAndDay(int league, int day)
{
    if (league == m_league && day == m_day && m_job)
        return;
    m_league = league;
    m_day = day;
    start();
}

void frmForecast::start()
{
    m_job.reset();
    ++m_generation;
    qint16 day = static_cast<qint16>(m_day);
    m_state = MakeForecastState(m_season.Grid, m_season.MainTable, m_league, day, m_clock);
    m_day = day;
    m_zones = PlaceZones(m_season.Colours, m_league);
    m_haveBounds = false;
    m_counts = ForecastCounts();

    QList<ForecastGrid::Club> clubs;
    for (int rank = 1; rank <= kTeamSlots; ++rank)
        for (int s = 0; s < kTeamSlots; ++s)
            if (m_state.isClub(s) && m_state.rows[s].Rank == rank)
                clubs.append({s, fromCp1252(m_state.rows[s].Team)});
    m_grid->SetClubs(clubs, TeamCount(m_league));
    m_lblTitle->setText(fromCp1252(LeagueName(m_league, false)) +
                        QStringLiteral(" – Stand nach dem %1. Spieltag").arg(m_day));
    m_progress->setValue(0);
    adjustSize();
    if (!m_state.complete || clubs.isEmpty()) {
        m_lblBounds->setText(Utf8(u8"Spielplan unvollständig"));
        m_lblStatements->clear();
        m_progress->setEnabled(false);
        return;
    }
    m_progress->setEnabled(true);
    m_lblBounds->setText(Utf8(u8"Beste und schlechteste mögliche Plätze werden berechnet..."));
    showStatements();
    const quint64 generation = m_generation;
    m_job = std::make_unique<ForecastJob>(
        m_state, m_runs, m_seed, this,
        [this, generation](const std::array<PlaceBounds, kTeamSlots> &b) {
            if (generation == m_generation)
                showBounds(b);
        },
        [this, generation](const ForecastCounts &c) {
            if (generation == m_generation)
                showCounts(c);
        });
}

void frmForecast::showBounds(const std::array<PlaceBounds, kTeamSlots> &bounds)
{
    m_bounds = bounds;
    m_haveBounds = true;
    m_grid->SetBounds(bounds);
    m_lblBounds->setText(Utf8(u8"Beste und schlechteste Plätze: exakt über die offenen Spiele."));
    showStatements();
    Q_EMIT BoundsShown();
}

void frmForecast::showCounts(const ForecastCounts &counts)
{
    if (counts.runs <= m_counts.runs)
        return; // an older snapshot overtaken in the queue
    m_counts = counts;
    m_grid->SetCounts(counts);
    m_progress->setValue(int(counts.runs * 10000 / std::max<quint64>(m_runs, 1)));
    m_progress->setFormat(QStringLiteral("%1 von %2 Läufen").arg(counts.runs).arg(m_runs));
    showStatements();
    Q_EMIT RunsShown(counts.runs);
}

void frmForecast::showStatements()
{
    const QList<ForecastGrid::Club> &clubs = m_grid->Clubs();
    const int row = m_grid->CurrentRow();
    if (row < 0 || row >= clubs.size())
        return;
    const ForecastGrid::Club &club = clubs[row];
    QString text = club.name + QStringLiteral(": ");
    if (m_counts.runs)
        text += QStringLiteral("im Mittel %1 Punkte. ").arg(m_counts.meanPoints(club.slot), 0, 'f', 2);
    if (m_haveBounds) {
        const PlaceBounds b = m_bounds[club.slot];
        text += QStringLiteral("Platz %1 bis %2 möglich.").arg(b.best).arg(b.worst);
        for (const Text &s : BoundStatements(b, m_zones, TeamCount(m_league)))
            text += QStringLiteral(" ") + fromCp1252(s) + QStringLiteral(".");
    }
    m_lblStatements->setText(text);
    m_grid->setAccessibleDescription(text);
}

frmForecast *OpenForecast(QWidget *parent, const SeasonState &season, const Clock &clock,
                          int league, int day)
{
    frmForecast *window = parent ? parent->findChild<frmForecast *>(QString(), Qt::FindDirectChildrenOnly)
                                 : nullptr;
    if (window) {
        window->SetLeagueAndDay(league, day);
    } else {
        window = new frmForecast(season, clock, league, day, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace ktf
