#include "frmStats.h"

#include "PositionChart.h"
#include "core/cp1252.h"
#include "core/favourite.h"
#include "core/settings.h"
#include "core/table_engine.h"
#include "ui/common/WidgetUiPort.h"
#include "ui/common/control_helpers.h"
#include "pictures/fonts.h"
#include "ui/common/title_line.h"
#include "ui/common/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <memory>

namespace ktf {
namespace {

QLabel *label(QWidget *parent, const char *name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QComboBox *list(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEnabled(false); // until the history is computed
    return c;
}

} // namespace

frmStats::frmStats(const SeasonState &season, SettingsStore &settings, const Clock &clock,
                   QWidget *parent)
    : QDialog(parent), m_season(season), m_settings(settings), m_clock(clock)
{
    setObjectName(QStringLiteral("frmStats"));
    setWindowTitle(WindowCaption(QStringLiteral("Statistiken")));
    setFixedSize(Tw(kClientWidth), Tw(kClientHeight));
    setFont(SansFont());
    if (parent) {
        const QRect main = parent->frameGeometry();
        move(main.left() + (main.width() - width()) / 2, main.top() + (main.height() - height()) / 2);
    }

    m_picture1 = new PositionChart(this);
    PlaceTw(m_picture1, 120, 120, PositionChart::kWidth, PositionChart::kHeight);
    PlaceTw(label(this, "Label1", QStringLiteral("Auswahl:")), 120, 4140, 690, 255);
    m_cmbLiga = list(this, "cmbLiga");
    PlaceTw(m_cmbLiga, 840, 4080, 1815, 315);
    m_cmbTeam = list(this, "cmbTeam");
    PlaceTw(m_cmbTeam, 2760, 4080, 2535, 315);
    m_cmbLiga->setAccessibleName(QStringLiteral("Liga"));
    m_cmbTeam->setAccessibleName(QStringLiteral("Verein"));
    m_picture1->setAccessibleName(QStringLiteral("Platzierungsverlauf"));
    m_picture1->setAccessibleDescription(
        Utf8(u8"Die Platzierung des Vereins nach jedem Spieltag; mögliche Platzierungen sind dunkel hinterlegt"));
    QLabel *hint = label(this, "Label2", Utf8(u8"Mögliche Platzierungen sind dunkel hinterlegt"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTw(hint, 5400, 4080, 3495, 390);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(1);
    connect(m_timer1, &QTimer::timeout, this, &frmStats::timer1Timer);

    {
        const QSignalBlocker quiet(m_cmbLiga);
        for (int l = 0; l < kLeagueCount; ++l)
            m_cmbLiga->addItem(fromCp1252(LeagueName(l, false)));
        m_cmbLiga->setCurrentIndex(-1);
    }
    fillTeams(m_season.CurrentLeague, true);
    m_picture1->Clear();

    connect(m_cmbLiga, &QComboBox::currentIndexChanged, this, &frmStats::cmbLigaClick);
    connect(m_cmbTeam, &QComboBox::currentIndexChanged, this, &frmStats::cmbTeamClick);
}

frmStats::~frmStats() = default;

// The computation waits for the window to be on screen, so that the notice
// over the chart is seen meanwhile.
void frmStats::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_picture1->LoadingNotice()->isHidden())
        m_timer1->start();
}

void frmStats::timer1Timer()
{
    // Events are processed during the computation, so the user may close the
    // window meanwhile, and a window that deletes itself on closing is then
    // gone: the computation uses nothing of the window, and what follows
    // runs only when the window still exists.
    const QPointer<frmStats> alive(this);
    const MatchGrid &grid = m_season.Grid;
    auto history = std::make_unique<PositionHistory>();
    WidgetUiPort events;
    ComputePositionHistory(*history, grid, m_season.MainTable, events);
    if (!alive)
        return;
    m_history = *history;
    m_cmbLiga->setCurrentIndex(m_season.CurrentLeague); // draws the remembered club
    m_cmbLiga->setEnabled(true);
    m_cmbTeam->setEnabled(true);
    // The arrow keys step through the clubs at once.
    m_cmbTeam->setFocus(Qt::OtherFocusReason);
    m_picture1->LoadingNotice()->hide();
    Q_EMIT DataLoaded();
}

// The league's club names from the main table, in slot order, each with its
// slot as item data; free slots only when asked for.
void frmStats::fillTeams(int league, bool withEmptyNames)
{
    const QSignalBlocker quiet(m_cmbTeam);
    m_cmbTeam->clear();
    for (int s = 0; s < TeamCount(league); ++s) {
        const Text &name = m_season.MainTable.row(league, s)->Team;
        if (withEmptyNames || !name.isEmpty())
            m_cmbTeam->addItem(fromCp1252(name), s);
    }
    m_cmbTeam->setCurrentIndex(-1);
}

void frmStats::cmbLigaClick(int league)
{
    if (!IsLeague(league))
        return;
    fillTeams(league, false);
    if (m_cmbTeam->count() == 0) {
        // No clubs (the league's data never loaded): the empty chart of the league.
        m_picture1->DrawChartGrid(league, m_season.Colours, LastBegunMatchDay(m_season.Grid, league, m_clock));
        return;
    }
    // A stored -1 ("no favourite") chooses no club and the chart stays as it
    // is; a position the list does not have chooses the first club.
    const int favourite = PreselectedFavourite(ReadFavourite(m_settings, league), m_cmbTeam->count());
    if (favourite >= 0)
        m_cmbTeam->setCurrentIndex(favourite);
}

void frmStats::cmbTeamClick(int index)
{
    const int league = m_cmbLiga->currentIndex();
    if (index < 0 || !IsLeague(league))
        return;
    const int slot = m_cmbTeam->itemData(index).toInt();
    const qint16 current = CurrentMatchDay(m_season.Grid, league, true, m_clock);
    m_picture1->DrawChartGrid(league, m_season.Colours, LastBegunMatchDay(m_season.Grid, league, m_clock));
    m_picture1->DrawPositionCurve(m_history, league, slot, current);
    qint16 upto = current;
    m_picture1->DrawPossiblePlacements(
        ComputeTableWithDeductions(m_season.Grid, m_season.MainTable, upto, league, m_clock),
        m_season.Colours, league, slot, current);

    if (ReadFavourite(m_settings, league, -2) != index) // unreadable counts as changed
        WriteFavourite(m_settings, league, index);
}

} // namespace ktf
