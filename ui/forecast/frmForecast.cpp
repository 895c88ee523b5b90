/*
 * Shows one league's forecast. start() builds the forecast state for the chosen league and day,
 * fills the grid with its clubs and, when the schedule is complete, launches a ForecastJob. The
 * job's bounds and run snapshots come back as queued calls to showBounds() and showCounts(), which
 * store them in m_forecast, update the grid and progress bar, and refresh the selected club's
 * statements. A generation counter, raised by each start(), lets late results of a replaced job
 * fall through. OpenForecast reuses a window that is already a direct child of the parent.
 */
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
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace ktf {
namespace {

// "100.000", as a German reader groups the digits.
QString grouped(quint64 n) { return QLocale(QLocale::German, QLocale::Germany).toString(n); }

} // namespace

// Runs are capped at kForecastMaxRuns; a zero seed draws a random one, and every later start() of
// this window reuses that same seed.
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
    // Room for three lines, so that the window keeps its size from club to club.
    m_lblStatements->setMinimumHeight(3 * m_lblStatements->fontMetrics().lineSpacing() + 4);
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

    m_lblLegend = new QLabel(Utf8(u8"Felder: Chance des Platzes in Prozent (Simulation). "
                                  u8"Umrahmt: die noch möglichen Plätze (exakt); durchgestrichen: "
                                  u8"nicht mehr erreichbar. Pfeiltasten wählen einen Verein.\n"
                                  u8"Die Statistiken zeigen teils mehr Plätze: Dort zählen nur Punkte "
                                  u8"und jeder Verein gewinnt gleich viel dazu; hier werden die "
                                  u8"echten offenen Spiele gespielt."),
                             this);
    m_lblLegend->setObjectName(QStringLiteral("lblLegend"));
    m_lblLegend->setWordWrap(true);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_progress, 1);
    bottom->addWidget(m_cmdClose);
    auto *layout = new QVBoxLayout(this);
    // Never smaller than the whole grid and the texts under it.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addWidget(m_lblTitle);
    layout->addWidget(m_grid);
    layout->addWidget(m_lblLegend);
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
    // Happens before the base class closes the window, which OpenForecast marks for deletion on
    // close, so no worker is still running when the window goes.
    m_job.reset(); // cancels and waits for the workers
    QDialog::done(result);
}

void frmForecast::SetLeagueAndDay(int league, int day)
{
    // m_job is empty when no job was started (no data, incomplete schedule) or after done(); in
    // that case even the same league and day start again.
    if (league == m_league && day == m_day && m_job)
        return;
    m_league = league;
    m_day = day;
    start();
}

void frmForecast::start()
{
    // Resetting first cancels and joins the old workers. The generation bump then makes the
    // lambdas below ignore any of their results already queued to this window.
    m_job.reset();
    ++m_generation;
    qint16 day = static_cast<qint16>(m_day);
    m_forecast = LeagueForecast();
    m_forecast.state = MakeForecastState(m_season.Grid, m_season.MainTable, m_league, day, m_clock);
    // Day() reports the qint16 value the state was made for.
    m_day = day;
    const ForecastState &state = m_forecast.state;

    QList<ForecastGrid::Club> clubs;
    // Rows follow the rank order. Each keeps its slot, which indexes state.rows here and
    // m_forecast.clubText() in showStatements().
    for (const int s : m_forecast.slotsByRank())
        clubs.append({s, fromCp1252(state.rows[s].Team)});
    m_grid->SetClubs(clubs, TeamCount(m_league));
    // The layout counts a wrapped label by a guess at its width; at the
    // grid's width it needs this many lines, and the grid keeps all its rows.
    m_lblLegend->setMinimumHeight(m_lblLegend->heightForWidth(m_grid->sizeHint().width()));
    m_progress->setValue(0);
    m_progress->resetFormat();
    m_lblStatements->clear();
    m_lblBounds->clear();
    // A league without data shows that and nothing else.
    const bool hasData = m_forecast.hasData();
    for (QWidget *w : {static_cast<QWidget *>(m_grid), static_cast<QWidget *>(m_lblLegend),
                       static_cast<QWidget *>(m_lblStatements), static_cast<QWidget *>(m_progress)})
        w->setVisible(hasData);
    if (!hasData) {
        m_lblTitle->setText(fromCp1252(NoDataText(m_league)));
        m_lblBounds->hide();
        adjustSize();
        return;
    }
    m_lblBounds->show();
    m_lblTitle->setText(fromCp1252(LeagueName(m_league, false)) +
                        (m_day > 0 ? QStringLiteral(" – Stand nach dem %1. Spieltag").arg(m_day)
                                   : QStringLiteral(" – Stand vor dem 1. Spieltag")));
    adjustSize();
    // With an incomplete schedule the grid lists the clubs but gets no bounds or counts, and the
    // progress bar stays disabled at zero.
    if (!state.complete) {
        m_lblBounds->setText(Utf8(u8"Spielplan unvollständig"));
        m_progress->setEnabled(false);
        return;
    }
    m_progress->setEnabled(true);
    m_lblBounds->setText(Utf8(u8"Beste und schlechteste mögliche Plätze werden berechnet..."));
    showStatements();
    // Copied by value into both callbacks, which run later in this thread and compare it with the
    // m_generation current at that time.
    const quint64 generation = m_generation;
    m_job = std::make_unique<ForecastJob>(
        state, m_runs, m_seed, this,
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
    m_forecast.bounds = bounds;
    m_forecast.haveBounds = true;
    m_grid->SetBounds(bounds);
    m_lblBounds->setText(Utf8(u8"Beste und schlechteste Plätze: exakt über die offenen Spiele."));
    showStatements();
    Q_EMIT BoundsShown();
}

void frmForecast::showCounts(const ForecastCounts &counts)
{
    // Snapshots can arrive out of order: after one of 40000 runs, one of 30000 is dropped. Because
    // start() clears m_forecast, a snapshot of 0 runs is dropped too.
    if (counts.runs <= m_forecast.counts.runs)
        return; // an older snapshot overtaken in the queue
    m_forecast.counts = counts;
    m_grid->SetCounts(counts);
    // The bar runs from 0 to 10000, hundredths of a percent: 25000 of 100000 runs give 2500. The
    // max guards against zero runs.
    m_progress->setValue(int(counts.runs * 10000 / std::max<quint64>(m_runs, 1)));
    m_progress->setFormat(QStringLiteral("%1 von %2 Läufen").arg(grouped(counts.runs), grouped(m_runs)));
    showStatements();
    Q_EMIT RunsShown(counts.runs);
}

void frmForecast::showStatements()
{
    const QList<ForecastGrid::Club> &clubs = m_grid->Clubs();
    const int row = m_grid->CurrentRow();
    // No clubs, or a row outside them, leaves the text as it is.
    if (row < 0 || row >= clubs.size())
        return;
    const QString text = fromCp1252(m_forecast.clubText(clubs[row].slot));
    // Also given to the grid as its accessible description, so a screen reader hears the selected
    // club's statements.
    m_lblStatements->setText(text);
    m_grid->setAccessibleDescription(text);
}

frmForecast *OpenForecast(QWidget *parent, const SeasonState &season, const Clock &clock,
                          int league, int day)
{
    // Only a direct child of parent is reused; without a parent, every call makes a new window.
    frmForecast *window = parent ? parent->findChild<frmForecast *>(QString(), Qt::FindDirectChildrenOnly)
                                 : nullptr;
    if (window) {
        window->SetLeagueAndDay(league, day);
    } else {
        window = new frmForecast(season, clock, league, day, parent);
        // Deleted on close, so the next call after closing finds no child and builds a new window.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace ktf
